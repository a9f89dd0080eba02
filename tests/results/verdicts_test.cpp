// The verdicts under the results window's buttons, the tolerance class they are judged
// by, and the rule that shares out the linear misclosure, through the real windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "core/angles.h"
#include "core/number_text.h"
#include "drawing/computation_summary.h"
#include "entry/data_entry_window.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/preferences.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

class Verdicts : public WindowsTest {
 protected:
  static void RunPass() {
    RunHandler([] { Windows().results->ComputationPass(); });
  }
  static QString Angular() { return Windows().results->angularVerdictLabel->text(); }
  static QString Relative() { return Windows().results->relativeVerdictLabel->text(); }
  static QColor ColorOf(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
  }
  static int MemoLineCount() {
    return static_cast<int>(
        Windows().results->summaryMemo->toPlainText().split(QLatin1Char('\n')).size());
  }
  // Moves a chooser one item down or up with the keyboard, as a user does.
  static void Choose(QComboBox* box, Qt::Key key) {
    box->setFocus();
    QTest::keyClick(box, key);
  }
};

TEST_F(Verdicts, TheSampleIsWithinBothTolerances) {
  // The sample entered and handed over as the user does it.
  Windows().dataEntry->show();
  QTest::mouseClick(Windows().dataEntry->sampleButton, Qt::LeftButton);
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  ASSERT_TRUE(Windows().results->isVisible());
  EXPECT_EQ(Angular(), "Угловая невязка 0°1’30” допустима (предельная 0°2’14”)");
  EXPECT_EQ(Relative(), "Относительная невязка 1/10357 допустима (допуск 1/2000)");
  EXPECT_EQ(ColorOf(Windows().results->angularVerdictLabel), kGreen);
  EXPECT_EQ(ColorOf(Windows().results->relativeVerdictLabel), kGreen);
  EXPECT_TRUE(Windows().results->angularVerdictLabel->font().bold());
  // The 25 summary lines are those of the sample, nothing added.
  EXPECT_EQ(MemoLineCount(), kSummaryLineCount);
  // The plot's area under the verdicts, in the window's text colour.
  EXPECT_EQ(Windows().results->areaLabel->text(), "Площадь полигона: 3 667,0 м² (0,3667 га)");
  EXPECT_EQ(ColorOf(Windows().results->areaLabel),
            Windows().results->palette().color(QPalette::WindowText));
  EXPECT_TRUE(Windows().results->areaLabel->isVisible());
}

// A linked or a hanging traverse has no plot to measure: no area line; the next closed
// traverse has one again.
TEST_F(Verdicts, AreaOfAClosedTraverseOnly) {
  PutSampleTraverse(Data().Store());
  Data().Store().Settings.Kind = TraverseKind::Hanging;
  RunPass();
  EXPECT_EQ(Angular(), "Висячий ход: контроля нет");
  EXPECT_EQ(Windows().results->areaLabel->text(), "");
  Data().Store().Settings.Kind = TraverseKind::Linked;
  Data().Store().Settings.End = GroundPoint{9619.14, 9076.78};
  Data().Store().Settings.EndOrientation = GroundPoint{9593.15, 8729.04};
  RunPass();
  EXPECT_NE(Angular(), "");
  EXPECT_EQ(Windows().results->areaLabel->text(), "");
  Data().Store().Settings.Kind = TraverseKind::Closed;
  RunPass();
  EXPECT_EQ(Windows().results->areaLabel->text(), "Площадь полигона: 3 667,0 м² (0,3667 га)");
  // A pass that fails takes it away with the verdicts.
  Data().Store().PointA = Data().Store().PointB;
  RunPass();
  EXPECT_EQ(Windows().results->areaLabel->text(), "");
}

TEST_F(Verdicts, BeyondATolerancePrintsRed) {
  // The sample with 46" more at vertex 1: 2'16" against 2'14".
  PutSampleTraverse(Data().Store());
  Data().Store().MeasuredAngles[0] = DmsToDegrees({85, 32, 30 + 46});
  RunPass();
  EXPECT_EQ(Angular(), "Угловая невязка 0°2’16” превышает допустимую (предельная 0°2’14”)");
  EXPECT_EQ(ColorOf(Windows().results->angularVerdictLabel), kRed);
  EXPECT_EQ(ColorOf(Windows().results->relativeVerdictLabel), kGreen);

  // A 10 m square with one side 0.02 m long: 40.02 / 0.02 = 1/2001 within 1/2000; with
  // 0.021 m, 40.021 / 0.021 = 1/1906 beyond it.
  PutSquareTraverse(Data().Store());
  Data().Store().Distances[2] = 10.02;
  RunPass();
  // 1'sqrt(4) = 2' is a hair less as a double, and still written 2'.
  EXPECT_EQ(Angular(), "Угловая невязка 0°0’0” допустима (предельная 0°2’0”)");
  EXPECT_EQ(Relative(), "Относительная невязка 1/2001 допустима (допуск 1/2000)");
  Data().Store().Distances[2] = 10.021;
  RunPass();
  EXPECT_EQ(Relative(), "Относительная невязка 1/1906 превышает допустимую (допуск 1/2000)");
  EXPECT_EQ(ColorOf(Windows().results->relativeVerdictLabel), kRed);

  // A closed square: no relative misclosure to judge, within any class.
  PutSquareTraverse(Data().Store());
  RunPass();
  EXPECT_EQ(Relative(), "Относительная невязка практически отсутствует (допуск 1/2000)");
  EXPECT_EQ(ColorOf(Windows().results->relativeVerdictLabel), kGreen);
}

TEST_F(Verdicts, NoneWithoutACompletedPass) {
  EXPECT_EQ(Angular(), "");
  EXPECT_EQ(Relative(), "");
  PutSampleTraverse(Data().Store());
  RunPass();
  ASSERT_NE(Angular(), "");
  // A pass that fails leaves no verdict of the data set before it.
  Data().Store().PointA = Data().Store().PointB;
  RunPass();
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(Angular(), "");
  EXPECT_EQ(Relative(), "");
  // Changing the class then judges nothing.
  Choose(Windows().results->toleranceCombo, Qt::Key_Down);
  EXPECT_EQ(Relative(), "");
}

// The class belongs to the data set: a step of its history, saved with it; the class
// chosen last is remembered for the next new data set, never for a file that has its own.
TEST_F(Verdicts, ToleranceClassIsTheDataSetsAndTheLastOneStartsNewOnes) {
  EXPECT_EQ(Windows().results->toleranceCombo->count(), 3);
  EXPECT_EQ(Windows().results->toleranceCombo->itemText(0), "1/1000");
  EXPECT_EQ(Windows().results->toleranceCombo->itemText(2), "1/3000");
  EXPECT_EQ(Windows().results->toleranceCombo->currentText(), "1/2000");
  EXPECT_EQ(Windows().results->toleranceLabel->text(), "Допуск:");

  // The square with a side 0.021 m long: 1/1906, within 1/1000 but not 1/2000 or 1/3000.
  PutSquareTraverse(Data().Store());
  Data().Store().Distances[2] = 10.021;
  RunPass();
  Choose(Windows().results->toleranceCombo, Qt::Key_Up);
  EXPECT_EQ(Windows().results->toleranceCombo->currentText(), "1/1000");
  EXPECT_EQ(Relative(), "Относительная невязка 1/1906 допустима (допуск 1/1000)");
  EXPECT_EQ(ColorOf(Windows().results->relativeVerdictLabel), kGreen);
  Choose(Windows().results->toleranceCombo, Qt::Key_End);
  EXPECT_EQ(Relative(), "Относительная невязка 1/1906 превышает допустимую (допуск 1/3000)");
  // The class judges; it does not run the pass again, nor make its results out of date.
  EXPECT_EQ(MemoLineCount(), kSummaryLineCount);
  EXPECT_EQ(Data().Settings().ToleranceClass, 3000);
  EXPECT_EQ(Data().UndoText(), "допуск 1/3000");
  EXPECT_FALSE(Windows().results->windowTitle().endsWith("устарели"));
  Data().Undo();
  EXPECT_EQ(Windows().results->toleranceCombo->currentText(), "1/1000");
  Data().Redo();
  EXPECT_EQ(Windows().results->toleranceCombo->currentText(), "1/3000");
  EXPECT_EQ(ReadIntPreference(QString::fromUtf8(kToleranceClassPreference), 0), 3000);

  // A new data set starts with the class chosen last; the sample has the default.
  Windows().dataEntry->StartNewDataSet();
  EXPECT_EQ(Data().Settings().ToleranceClass, 3000);
  EXPECT_EQ(Windows().results->toleranceCombo->currentText(), "1/3000");
  PrimeNextAnswer(Answer::No);
  QTest::mouseClick(Windows().dataEntry->sampleButton, Qt::LeftButton);
  EXPECT_EQ(Data().Settings().ToleranceClass, 2000);

  // A remembered value that is no class gives the default.
  WriteIntPreference(QString::fromUtf8(kToleranceClassPreference), 1500);
  Windows().dataEntry->StartNewDataSet();
  EXPECT_EQ(Data().Settings().ToleranceClass, 2000);
}

TEST_F(Verdicts, ChangingTheRuleRunsThePassAgain) {
  EXPECT_EQ(Windows().results->ruleLabel->text(), "Поправки:");
  ASSERT_EQ(Windows().results->ruleCombo->count(), 2);
  EXPECT_EQ(Windows().results->ruleCombo->itemText(0), "поровну");
  EXPECT_EQ(Windows().results->ruleCombo->itemText(1), "пропорционально длинам сторон");
  EXPECT_EQ(Windows().results->ruleCombo->currentIndex(), 0);

  PutSampleTraverse(Data().Store());
  RunPass();
  ASSERT_FALSE(Windows().dataEntry->DataChanged());
  const double equalX = Data().Store().CorrectedIncrementsX[0];
  // Side 0, 59.57 of 237.81 m, takes a quarter of the X misclosure 0.022946 instead of
  // a fifth: -28.4265 - 0.0057 against -28.4265 - 0.0046.
  Choose(Windows().results->ruleCombo, Qt::Key_Down);
  EXPECT_EQ(Data().Store().Settings.Distribution, LinearMisclosureRule::Proportional);
  // The memo holds the new pass's summary alone.
  EXPECT_EQ(MemoLineCount(), kSummaryLineCount);
  // The rule is the data set's: it now differs from what was saved.
  EXPECT_TRUE(Windows().dataEntry->DataChanged());
  EXPECT_NEAR(Data().Store().CorrectedIncrementsX[0] - equalX, -0.022946 * (59.57 / 237.81 - 0.2),
              1e-6);
  EXPECT_NEAR(Data().Store().CoordsX[4], Data().Store().PointB.X, 1e-9);
  EXPECT_EQ(Angular(), "Угловая невязка 0°1’30” допустима (предельная 0°2’14”)");

  // The same rule chosen again changes nothing; back to equal gives the first figures.
  Choose(Windows().results->ruleCombo, Qt::Key_Down);
  EXPECT_EQ(MemoLineCount(), kSummaryLineCount);
  Choose(Windows().results->ruleCombo, Qt::Key_Up);
  EXPECT_EQ(Data().Store().Settings.Distribution, LinearMisclosureRule::Equal);
  EXPECT_EQ(MemoLineCount(), kSummaryLineCount);
  EXPECT_EQ(Data().Store().CorrectedIncrementsX[0], equalX);
}

// The rule is an edit of the data set: Ctrl+Z in the results window takes it back, its
// menu names the step, and the results are marked out of date until the next pass.
TEST_F(Verdicts, ARuleChosenHereIsUndoneHere) {
  PutSampleTraverse(Data().Store());
  Windows().results->show();
  RunPass();
  Choose(Windows().results->ruleCombo, Qt::Key_Down);
  ASSERT_EQ(Data().Settings().Distribution, LinearMisclosureRule::Proportional);
  const QAction* undoItem = Windows().results->sheetMenu->actions().value(0);
  const QAction* redoItem = Windows().results->sheetMenu->actions().value(1);
  ASSERT_NE(redoItem, nullptr);
  EXPECT_EQ(undoItem->text(), "Отменить: правило поправок");
  EXPECT_FALSE(redoItem->isEnabled());

  QApplication::setActiveWindow(Windows().results);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().results));
  QTest::keyClick(Windows().results->ruleCombo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Data().Settings().Distribution, LinearMisclosureRule::Equal);
  EXPECT_TRUE(Windows().results->windowTitle().endsWith("результаты устарели"));
  EXPECT_EQ(redoItem->text(), "Повторить: правило поправок");
  EXPECT_TRUE(redoItem->isEnabled());
  QTest::keyClick(Windows().results->ruleCombo, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Data().Settings().Distribution, LinearMisclosureRule::Proportional);
}

// The published six-station traverse of the core tests, saved as a source-data file
// with the proportional rule, loaded and handed over through the data-entry window.
TEST_F(Verdicts, PublishedTraverseThroughTheProgramsInput) {
  const char* const lines[] = {"349",      "20",
                               "0",        "1100",
                               "1000",     "1000",
                               "1000",     "6",
                               "118",      "3",
                               "0",        "177,79",
                               "103",      "32",
                               "0",        "257,28",
                               "123",      "22",
                               "0",        "185,82",
                               "131",      "1",
                               "30",       "166,58",
                               "142",      "49",
                               "48",       "132,12",
                               "101",      "10",
                               "30",       "335,29",
                               "[Mirvel]", "distribution=proportional"};
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("textbook.thv");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  Windows().dataEntry->show();
  PrimeNextFileAnswer(path);
  QTest::mouseClick(Windows().dataEntry->loadButton, Qt::LeftButton);
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();

  EXPECT_EQ(Windows().results->ruleCombo->currentText(), "пропорционально длинам сторон");
  // The book's corrected increments; -167.38 is the book's sum of the rounded
  // correction 0.05 and -167.43, one centimetre off the exact -167.374.
  const double publishedX[] = {329.60, 53.18, -220.63, -167.37, -43.97, 49.20};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(RoundToDecimals(2, Data().Store().CorrectedIncrementsX[k]), publishedX[k]) << k;
  }
  // fb = -1'12" as the book has it: the sum a hair above -0.02 degrees.
  EXPECT_EQ(Angular(), "Угловая невязка 0°-1’-12” допустима (предельная 0°2’26”)");
  // 1254.88 / sqrt(0.3698^2 + 0.0467^2) = 3367.
  EXPECT_EQ(Relative(), "Относительная невязка 1/3367 допустима (допуск 1/2000)");
}

}  // namespace
}  // namespace mirvel
