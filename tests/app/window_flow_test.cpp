// Start-up and the flow between the windows: who shows whom, close boxes that hide,
// and the main window's close box that ends the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/about_window.h"
#include "app/main_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

class WindowFlowTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    gMainWindow->show();  // as the program's start does
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gMainWindow));
  }

  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(WindowFlowTest, AtStartOnlyTheMainWindowIsShown) {
  ASSERT_NE(gDataEntryWindow, nullptr);
  ASSERT_NE(gResultsWindow, nullptr);
  ASSERT_NE(gPlanWindow, nullptr);
  ASSERT_NE(gAboutWindow, nullptr);
  EXPECT_TRUE(gMainWindow->isVisible());
  for (QWidget* window :
       {static_cast<QWidget*>(gDataEntryWindow), static_cast<QWidget*>(gResultsWindow),
        static_cast<QWidget*>(gPlanWindow), static_cast<QWidget*>(gAboutWindow)}) {
    EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    EXPECT_TRUE(window->isWindow());
  }
}

TEST_F(WindowFlowTest, MainWindowHasItsTwoButtonsAndNothingElse) {
  EXPECT_EQ(gMainWindow->windowTitle(), "Замкнутый теодолитный ход");
  // The client area is exactly as large as the two buttons need.
  EXPECT_EQ(gMainWindow->size(), QSize(305, 25));
  EXPECT_EQ(gMainWindow->newDataSetButton->text(), "Новый набор данных");
  EXPECT_EQ(gMainWindow->newDataSetButton->geometry(), QRect(0, 0, 153, 25));
  EXPECT_EQ(gMainWindow->aboutButton->text(), "О программе");
  EXPECT_EQ(gMainWindow->aboutButton->geometry(), QRect(160, 0, 145, 25));
  EXPECT_EQ(gMainWindow->newDataSetButton->nextInFocusChain(), gMainWindow->aboutButton);
}

TEST_F(WindowFlowTest, AboutWindowTexts) {
  EXPECT_EQ(gAboutWindow->windowTitle(), "О программе...");
  // Outer 330 x 303 less the nominal frame of 4-pixel borders and a 19-pixel caption.
  EXPECT_EQ(gAboutWindow->size(), QSize(322, 276));
  EXPECT_EQ(gAboutWindow->programmingCreditLabel->pos(), QPoint(8, 16));
  EXPECT_EQ(gAboutWindow->supervisionCreditLabel->pos(), QPoint(8, 40));
  EXPECT_EQ(gAboutWindow->placeAndYearLabel->pos(), QPoint(208, 248));
  EXPECT_EQ(gAboutWindow->descriptionMemo->geometry(), QRect(8, 64, 305, 177));
  EXPECT_TRUE(gAboutWindow->descriptionMemo->isReadOnly());
  const QStringList lines = gAboutWindow->descriptionMemo->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 13);
  const QStringList first = {
      "Mirvel 1.0 Alpha Version.",         "Программа предназначена для расчета ",
      "ведомости вершин замкнутого ",      "теодолитного хода.",
      "Кроме этого, программа позволяет ", "расчитывать данные для выноса ",
      "произвольных точек с плана на ",    "местность."};
  EXPECT_EQ(lines.mid(0, 8), first);
  // Every label fits the window.
  for (QLabel* label : {gAboutWindow->programmingCreditLabel, gAboutWindow->supervisionCreditLabel,
                        gAboutWindow->placeAndYearLabel}) {
    EXPECT_TRUE(QRect(QPoint(0, 0), gAboutWindow->size()).contains(label->geometry()))
        << label->text().toStdString();
  }
}

TEST_F(WindowFlowTest, WindowsAreCentredOnTheDesktop) {
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  for (QWidget* window :
       {static_cast<QWidget*>(gMainWindow), static_cast<QWidget*>(gDataEntryWindow),
        static_cast<QWidget*>(gAboutWindow)}) {
    // The window with its nominal frame is centred; the offscreen platform draws no
    // frame, so the client area starts where the frame would.
    const QRect outer(window->pos(), window->size() + kNominalFrame);
    EXPECT_LE(std::abs(outer.center().x() - desktop.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - desktop.center().y()), 1);
  }
}

TEST_F(WindowFlowTest, MainWindowButtonsShowTheirWindows) {
  Click(gMainWindow->newDataSetButton);
  EXPECT_TRUE(gDataEntryWindow->isVisible());
  Click(gMainWindow->aboutButton);
  EXPECT_TRUE(gAboutWindow->isVisible());
  EXPECT_TRUE(gMainWindow->isVisible());  // every window is modeless
  EXPECT_FALSE(gDataEntryWindow->isModal());
  EXPECT_FALSE(gAboutWindow->isModal());
  EXPECT_FALSE(gResultsWindow->isVisible());
  EXPECT_FALSE(gPlanWindow->isVisible());
}

TEST_F(WindowFlowTest, CloseBoxHidesASecondaryWindowAndItReappearsUnchanged) {
  // Null once their window is destroyed (the program-wide variables would not be).
  const QPointer<QWidget> windows[] = {gDataEntryWindow, gResultsWindow, gPlanWindow, gAboutWindow};
  Click(gMainWindow->newDataSetButton);
  gDataEntryWindow->pointAXEdit->SetText("9593,15");
  gDataEntryWindow->traverseGrid->SetCell(2, 3, "53");
  EXPECT_TRUE(gDataEntryWindow->close());
  EXPECT_FALSE(gDataEntryWindow->isVisible());
  EXPECT_TRUE(gMainWindow->isVisible());
  Click(gMainWindow->newDataSetButton);
  EXPECT_TRUE(gDataEntryWindow->isVisible());
  EXPECT_EQ(gDataEntryWindow->pointAXEdit->Text(), "9593,15");
  EXPECT_EQ(gDataEntryWindow->traverseGrid->Cell(2, 3), "53");

  Click(gMainWindow->aboutButton);
  const QString memo = gAboutWindow->descriptionMemo->toPlainText();
  EXPECT_TRUE(gAboutWindow->close());
  EXPECT_FALSE(gAboutWindow->isVisible());
  Click(gMainWindow->aboutButton);
  EXPECT_TRUE(gAboutWindow->isVisible());
  EXPECT_EQ(gAboutWindow->descriptionMemo->toPlainText(), memo);

  for (QWidget* window :
       {static_cast<QWidget*>(gResultsWindow), static_cast<QWidget*>(gPlanWindow)}) {
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
  }
  // None of them was destroyed.
  for (const QPointer<QWidget>& window : windows) EXPECT_FALSE(window.isNull());
}

TEST_F(WindowFlowTest, ShowingAVisibleWindowAgainChangesNothing) {
  Click(gMainWindow->newDataSetButton);
  gDataEntryWindow->vertexCountEdit->SetText("7");
  Click(gMainWindow->newDataSetButton);
  EXPECT_TRUE(gDataEntryWindow->isVisible());
  EXPECT_EQ(gDataEntryWindow->vertexCountEdit->Text(), "7");
}

TEST_F(WindowFlowTest, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen) {
  Click(gMainWindow->newDataSetButton);
  Click(gMainWindow->aboutButton);
  gResultsWindow->show();
  ASSERT_TRUE(gDataEntryWindow->isVisible() && gResultsWindow->isVisible() &&
              gAboutWindow->isVisible());
  // Closing the last visible secondary window never ends the program.
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());

  QTimer::singleShot(0, gMainWindow, [] { gMainWindow->close(); });
  // A guard against a loop that would never end: exit with another code.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(gMainWindow->isVisible());
}

}  // namespace
}  // namespace mirvel
