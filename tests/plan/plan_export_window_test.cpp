// The plan window's ways out, driven as a user drives them: Ctrl+P, Ctrl+S, Ctrl+C on
// the picture, the menu of a right click, and the stake-out instructions' buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "drawing/plan_export.h"
#include "plan/plan_window.h"
#include "platform/file_dialogs.h"
#include "platform/print_dialog.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

// Starts each test with a square traverse, one user point in its middle and new-point mode off, so
// that clicks on the picture drag it or open the menu instead of placing points.
class PlanExportWindow : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    // The stored file's name, less its ending, goes into the name that the save dialog proposes.
    Data().SetStorePath(dir_.filePath("вариант 7.thv").toStdString());
    // A square of 100 m sides; at 1 pixel a metre it fills a 100-pixel square.
    SetTraverse({{1100, 1000}, {1100, 1100}, {1000, 1100}, {1000, 1000}}, {1200, 900});
    EnterPlan();
    // A widget has the keyboard focus only while its window is the active one, and the copy test
    // relies on the picture having it.
    QApplication::setActiveWindow(Windows().plan);
    // The mode is switched on for one point and off again. The point placed is also the one chosen
    // for the stake-out, so the instructions exist without further steps.
    ToggleNewPointMode();
    PlacePoint({1050, 1050});
    ToggleNewPointMode();
  }
  void TearDown() override {
    // The path leads into dir_, which is deleted with the fixture, so it is taken back before the
    // base class cleans up.
    Data().SetStorePath({});
    PlanWindowTest::TearDown();
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Looks the item up by its whole text, the three dots included. An unknown text fails the test
  // and gives null.
  QAction* MenuItem(const QString& text) const {
    for (QAction* action : Windows().plan->planMenu->actions()) {
      if (action->text() == text) return action;
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
  }

  QTemporaryDir dir_;
};

TEST_F(PlanExportWindow, CtrlPPrintsThePlanWithItsScaleAndInstructions) {
  // The answer has to be ready before the key is pressed, because the dialog is asked for while
  // keyClick is still running.
  PrimeNextPrintAnswer(Path("plan.pdf"));
  QTest::keyClick(Windows().plan, Qt::Key_P, Qt::ControlModifier);
  const QString text = ReaderOutput("pdftotext", {"-enc", "UTF-8", Path("plan.pdf"), "-"});
  EXPECT_TRUE(text.contains("План теодолитного хода")) << text.toStdString();
  // The denominator is left open because it depends on the frame's size; its choice is checked on
  // a fixed report in the PlanExport tests.
  EXPECT_TRUE(text.contains("Масштаб 1:"));
  EXPECT_TRUE(text.contains("Встать в вершину № 2."));
}

TEST_F(PlanExportWindow, CtrlSWritesTheKindOfTheChosenEnding) {
  struct Case {
    const char* name;
    const char* contains;
  } cases[] = {
      {"точки.csv", "Пункт;X;Y"}, {"точки.dxf", "AC1009"}, {"вынос.txt", "1. Встать в вершину"}};
  // The same shortcut serves the three kinds, and the ending of the answered path alone tells them
  // apart. "AC1009" is plain ASCII, so it is found though the DXF is not UTF-8.
  for (const Case& c : cases) {
    PrimeNextFileAnswer(Path(c.name));
    QTest::keyClick(Windows().plan, Qt::Key_S, Qt::ControlModifier);
    QFile file(Path(c.name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(c.contains)) << c.name;
  }
  // This is the third request: the proposal is still the PDF, not the ending chosen last.
  EXPECT_EQ(LastFileDialogRequest().initialName, "вариант 7 - план.pdf");
}

// A disk that fills up after 16 bytes of a file: every kind the plan writes fails with
// the message naming the file, the old file stays byte for byte and no part of the new
// one is left.
TEST_F(PlanExportWindow, AFullDiskIsShownAndLeavesTheOldFile) {
  for (const char* name : {"план.pdf", "план.png", "точки.csv", "точки.dxf", "вынос.txt"}) {
    const QString target = Path(name);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed
    // when the lists are compared.
    const QStringList before = QDir(Path("")).entryList(QDir::Files | QDir::Hidden);
    // The texts are compared as a whole list with one message, so those of the round before must
    // go.
    Messages().Clear();
    PrimeNextFileAnswer(target);
    // The limit covers the key press alone; the test's own writing of the old file lies outside
    // it.
    WithFullDisk(16, [] { QTest::keyClick(Windows().plan, Qt::Key_S, Qt::ControlModifier); });
    EXPECT_EQ(Messages().Texts(),
              QStringList{"Не удалось записать «" + target + "»: Недостаточно места на диске."})
        << name;
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old") << name;
    old.close();
    EXPECT_EQ(QDir(Path("")).entryList(QDir::Files | QDir::Hidden), before) << name;
  }
}

TEST_F(PlanExportWindow, CtrlCOnThePictureCopiesTheVisiblePart) {
  QApplication::clipboard()->clear();
  // A left click outside new-point mode starts and ends a drag of no distance.
  QTest::mouseClick(Windows().plan->planView, Qt::LeftButton, {}, QPoint(1000, 1000));
  // The key goes to the picture itself, and the click before is what gives it the focus.
  ASSERT_TRUE(Windows().plan->planView->hasFocus());
  QTest::keyClick(Windows().plan->planView, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  // The picture lies behind the frame at a negative position: at (-700, -600) the visible part
  // begins at column 700 and row 600 and has the frame's size.
  const QRect visible(-Windows().plan->planView->x(), -Windows().plan->planView->y(),
                      Windows().plan->planFrame->width(), Windows().plan->planFrame->height());
  EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).convertToFormat(QImage::Format_RGB32),
            Windows().plan->Picture().Image().copy(visible));
  // The same copy also carries the coordinates as text, for programs that take no pictures.
  EXPECT_TRUE(copied->text().startsWith("Пункт;X;Y"));
}

TEST_F(PlanExportWindow, RightClickOpensTheMenuARightDragStillMovesThePlan) {
  const QPoint start = Windows().plan->planView->pos();
  QTest::mousePress(Windows().plan->planView, Qt::RightButton, {}, QPoint(1000, 1000));
  QTest::mouseMove(Windows().plan->planView, QPoint(1030, 990));
  // Positions are relative to the picture, which has itself moved by (30, -10) by now. The
  // pointer's place on the screen, (1030, 990) before the move, is therefore (1000, 1000) again.
  QTest::mouseRelease(Windows().plan->planView, Qt::RightButton, {}, QPoint(1000, 1000));
  EXPECT_EQ(Windows().plan->planView->pos(), start + QPoint(30, -10));
  EXPECT_FALSE(Windows().plan->planMenu->isVisible());

  QTest::mousePress(Windows().plan->planView, Qt::RightButton, {}, QPoint(1000, 1000));
  QTest::mouseRelease(Windows().plan->planView, Qt::RightButton, {}, QPoint(1000, 1000));
  // Waits for a while instead of checking once, so the menu may open after the release has been
  // handled.
  QTRY_VERIFY(Windows().plan->planMenu->isVisible());
  Windows().plan->planMenu->hide();

  PrimeNextFileAnswer(Path("весь.png"));
  MenuItem("Сохранить весь план как PNG...")->trigger();
  EXPECT_EQ(QImage(Path("весь.png")).convertToFormat(QImage::Format_RGB32),
            Windows().plan->Picture().Image());
}

TEST_F(PlanExportWindow, InNewPointModeARightClickPlacesAPointAndOpensNoMenu) {
  ToggleNewPointMode();
  QTest::mousePress(Windows().plan->planView, Qt::RightButton, {}, QPoint(1010, 1010));
  QTest::mouseRelease(Windows().plan->planView, Qt::RightButton, {}, QPoint(1010, 1010));
  // One point from SetUp and the one placed here, so the press and release together place a single
  // point.
  EXPECT_EQ(Data().PointCount(), 2);
  EXPECT_FALSE(Windows().plan->planMenu->isVisible());
}

TEST_F(PlanExportWindow, StakeOutButtonsCopyTheInstructionsOrSayThereAreNone) {
  QTest::mouseClick(Windows().plan->copyStakeOutButton, Qt::LeftButton);
  const QStringList copied = QApplication::clipboard()->text().split('\n');
  // The point has no name, so the heading calls it by its number.
  EXPECT_EQ(copied[0], "Вынос точки 1 на местность: полярным способом");
  EXPECT_EQ(copied[5], "1. Встать в вершину № 2.");

  // With the box off there are no instructions, so saving has to stop at the message; no file
  // answer is prepared for it.
  ClickBox(Windows().plan->showStakeOutCheck);  // the stake-out off
  QTest::mouseClick(Windows().plan->saveStakeOutButton, Qt::LeftButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Указаний по выносу нет: выберите точку, две вершины и способ выноса."});
}

}  // namespace
}  // namespace mirvel
