// "Новый набор данных", Ctrl+S and the data entry's title: a new data set starts empty
// after the unsaved changes are settled; a data set with a file of its own is saved
// there without a dialog; the title names the file and marks unsaved changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

const char kQuestion[] = "Сохранить изменения исходных данных?";

class NewDataSetTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    Windows().main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().main));
    Click(Windows().main->newDataSetButton);
    // Active, as the user's window: its shortcuts act.
    QApplication::setActiveWindow(Windows().dataEntry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().dataEntry));
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  // Ctrl+S in the data entry, the user's active window.
  static void PressCtrlS() {
    QApplication::setActiveWindow(Windows().dataEntry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().dataEntry));
    QTest::keyClick(Windows().dataEntry->tieDegreesEdit, Qt::Key_S, Qt::ControlModifier);
  }
  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void TypeInto(ChangeEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
  }
  // The sample with its points in the plan, saved to a file of its own.
  void SampleWithPointsSaved(const QString& name) {
    Click(Windows().dataEntry->sampleButton);
    Data().ReplacePoints({{"Колышек", 9600, 8800}, {"", 9610, 8810}});
    Windows().dataEntry->MarkDataChanged();
    PrimeNextFileAnswer(Path(name));
    Click(Windows().dataEntry->saveButton);
    ASSERT_TRUE(QFile::exists(Path(name + ".thv")));
  }
  // Everything a new data set has empty, as texts.
  static QStringList DataSetTexts() {
    DataEntryWindow& w = *Windows().dataEntry;
    QStringList texts;
    for (ChangeEdit* edit : {w.tieDegreesEdit, w.tieMinutesEdit, w.tieSecondsEdit, w.pointAXEdit,
                             w.pointAYEdit, w.pointBXEdit, w.pointBYEdit, w.vertexCountEdit}) {
      texts << edit->Text();
    }
    texts << QString::number(w.traverseGrid->RowCount());
    for (int column = 1; column < w.traverseGrid->ColumnCount(); ++column) {
      texts << w.traverseGrid->Cell(column, 1);
    }
    texts << QString::number(Data().PointCount()) << w.DataSetPath() << w.windowTitle();
    return texts;
  }

  QTemporaryDir dir;
};

const QStringList kEmptyDataSet = {"",  "", "", "", "", "",  "", "1",
                                   "2", "", "", "", "", "0", "", "Ввод данных"};

TEST_F(NewDataSetTest, AfterTheSampleWithPointsAskingWhenChanged) {
  struct Case {
    const char* name;
    bool change;    // typed over the saved data set before "Новый набор данных"
    Answer answer;  // to the question, when it is asked
    bool emptied;   // the new data set started
    const char* onDisk;  // the tie angle's degrees in the file afterwards
  };
  const Case cases[] = {
      {"nothing changed: no question", false, Answer::Cancel, true, "147"},
      {"Да saves into its own file, then empties", true, Answer::Yes, true, "120"},
      {"Нет empties without saving", true, Answer::No, true, "147"},
      {"Отмена keeps everything", true, Answer::Cancel, false, "147"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (Windows().dataEntry->DataChanged()) PrimeNextAnswer(Answer::No);
    SampleWithPointsSaved("участок7");
    Windows().plan->show();
    Messages().Clear();
    if (c.change) {
      TypeInto(Windows().dataEntry->tieDegreesEdit, "120");
      PrimeNextAnswer(c.answer);
    }
    PrimeNextFileAnswer(Path("не тот"));  // what a dialog would take
    Click(Windows().main->newDataSetButton);
    ClearPrimedFileAnswers();
    EXPECT_FALSE(QFile::exists(Path("не тот.thv")));
    EXPECT_EQ(Messages().Texts(), c.change ? QStringList({kQuestion}) : QStringList());
    EXPECT_TRUE(Windows().dataEntry->isVisible());
    if (c.emptied) {
      EXPECT_EQ(DataSetTexts(), kEmptyDataSet);
      EXPECT_FALSE(Windows().dataEntry->DataChanged());
      EXPECT_FALSE(Windows().plan->isVisible());
    } else {
      EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), "120");
      EXPECT_EQ(Data().PointCount(), 2);
      EXPECT_EQ(Windows().dataEntry->windowTitle(), "Ввод данных — участок7.thv*");
    }
    QFile saved(Path("участок7.thv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith(QByteArray(c.onDisk) + "\r\n")) << c.onDisk;
  }
}

TEST_F(NewDataSetTest, NothingOfTheOldDataSetGoesIntoTheNextFile) {
  SampleWithPointsSaved("участок7");
  Click(Windows().main->newDataSetButton);
  TypeInto(Windows().dataEntry->tieDegreesEdit, "10");
  PrimeNextFileAnswer(Path("новый"));
  Click(Windows().dataEntry->saveButton);
  QFile saved(Path("новый.thv"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  EXPECT_TRUE(bytes.startsWith("10\r\n\r\n\r\n\r\n\r\n\r\n\r\n1\r\n")) << bytes.toStdString();
  EXPECT_FALSE(bytes.contains("point=")) << bytes.toStdString();
}

TEST_F(NewDataSetTest, CtrlSSavesIntoItsOwnFileAndTheButtonAsks) {
  SampleWithPointsSaved("участок7");
  EXPECT_EQ(Windows().dataEntry->windowTitle(), "Ввод данных — участок7.thv");
  TypeInto(Windows().dataEntry->tieDegreesEdit, "121");
  EXPECT_EQ(Windows().dataEntry->windowTitle(), "Ввод данных — участок7.thv*");
  // Ctrl+S: no dialog (a dialog would take the primed name).
  PrimeNextFileAnswer(Path("не тот"));
  PressCtrlS();
  ClearPrimedFileAnswers();
  EXPECT_FALSE(QFile::exists(Path("не тот.thv")));
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(Windows().dataEntry->windowTitle(), "Ввод данных — участок7.thv");
  QFile own(Path("участок7.thv"));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_TRUE(own.readAll().startsWith("121\r\n"));
  // "Сохранить в файле" asks, and the data set then belongs to the new file.
  TypeInto(Windows().dataEntry->tieDegreesEdit, "122");
  PrimeNextFileAnswer(Path("копия"));
  Click(Windows().dataEntry->saveButton);
  EXPECT_TRUE(QFile::exists(Path("копия.thv")));
  EXPECT_EQ(Windows().dataEntry->windowTitle(), "Ввод данных — копия.thv");
  // Without a file of its own, Ctrl+S asks too.
  Click(Windows().main->newDataSetButton);
  TypeInto(Windows().dataEntry->tieDegreesEdit, "5");
  EXPECT_EQ(Windows().dataEntry->windowTitle(), "Ввод данных*");
  PrimeNextFileAnswer(Path("третий"));
  PressCtrlS();
  EXPECT_TRUE(QFile::exists(Path("третий.thv")));
}

TEST_F(NewDataSetTest, YesOnQuittingSavesIntoItsOwnFile) {
  SampleWithPointsSaved("участок7");
  TypeInto(Windows().dataEntry->tieDegreesEdit, "130");
  PrimeNextAnswer(Answer::Yes);
  PrimeNextFileAnswer(Path("не тот"));  // what a dialog would take
  EXPECT_TRUE(Windows().main->close());
  ClearPrimedFileAnswers();
  EXPECT_FALSE(QFile::exists(Path("не тот.thv")));
  EXPECT_EQ(Messages().Texts(), QStringList({kQuestion}));
  QFile own(Path("участок7.thv"));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_TRUE(own.readAll().startsWith("130\r\n"));
}

}  // namespace
}  // namespace mirvel
