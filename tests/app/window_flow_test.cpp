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

// Drives the program's windows through button clicks, show and close calls, and checks which are
// visible, where they and their controls sit, and what they still hold after being closed. The
// fixture shows the main window and waits for it to be exposed, so each test begins as a user
// would, with that window on the screen. The tests reach the windows through the shared Windows()
// set and act on the same objects throughout, so a value put into a window before it is closed can
// be looked for when it comes back. The last test runs the real event loop and checks how it ends.
class WindowFlowTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Windows().main->show();  // as the program's start does
    // show() only asks the platform for the window, so the wait lets events run until it is really
    // there. A fatal failure here keeps the test body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().main));
  }

  // Press and release go to the button's centre and are handled before the call returns, so
  // callers can check the outcome on the next line.
  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(WindowFlowTest, AtStartOnlyTheMainWindowIsShown) {
  // Fatal checks, because the loop below calls through these pointers.
  ASSERT_NE(Windows().dataEntry, nullptr);
  ASSERT_NE(Windows().results, nullptr);
  ASSERT_NE(Windows().plan, nullptr);
  ASSERT_NE(Windows().about, nullptr);
  EXPECT_TRUE(Windows().main->isVisible());
  for (QWidget* window :
       {static_cast<QWidget*>(Windows().dataEntry), static_cast<QWidget*>(Windows().results),
        static_cast<QWidget*>(Windows().plan), static_cast<QWidget*>(Windows().about)}) {
    EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    // A hidden child widget would pass the visibility check as well; this one proves a top-level
    // window.
    EXPECT_TRUE(window->isWindow());
  }
}

TEST_F(WindowFlowTest, MainWindowHasItsTwoButtonsAndNothingElse) {
  EXPECT_EQ(Windows().main->windowTitle(), "Замкнутый теодолитный ход");
  // The client area is exactly as large as the two buttons need.
  EXPECT_EQ(Windows().main->size(), QSize(305, 25));
  EXPECT_EQ(Windows().main->newDataSetButton->text(), "Новый набор данных");
  EXPECT_EQ(Windows().main->newDataSetButton->geometry(), QRect(0, 0, 153, 25));
  EXPECT_EQ(Windows().main->aboutButton->text(), "О программе");
  // The first button covers x 0 to 152, seven pixels stay free, and 160 + 145 = 305 reaches the
  // window's right edge.
  EXPECT_EQ(Windows().main->aboutButton->geometry(), QRect(160, 0, 145, 25));
  // Tab goes from the first button to the second.
  EXPECT_EQ(Windows().main->newDataSetButton->nextInFocusChain(), Windows().main->aboutButton);
}

TEST_F(WindowFlowTest, AboutWindowTexts) {
  EXPECT_EQ(Windows().about->windowTitle(), "О программе...");
  // Outer 330 x 303 less the nominal frame of 4-pixel borders and a 19-pixel caption.
  EXPECT_EQ(Windows().about->size(), QSize(322, 276));
  EXPECT_EQ(Windows().about->programmingCreditLabel->pos(), QPoint(8, 16));
  EXPECT_EQ(Windows().about->supervisionCreditLabel->pos(), QPoint(8, 40));
  EXPECT_EQ(Windows().about->placeAndYearLabel->pos(), QPoint(208, 248));
  // The memo ends at 64 + 177 = 241, seven pixels above the place and year label at 248.
  EXPECT_EQ(Windows().about->descriptionMemo->geometry(), QRect(8, 64, 305, 177));
  EXPECT_TRUE(Windows().about->descriptionMemo->isReadOnly());
  const QStringList lines = Windows().about->descriptionMemo->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 13);
  // The trailing spaces are part of the text and are compared too. Only these eight lines are
  // checked word for word; the other five count only towards the 13.
  const QStringList first = {
      "Mirvel 1.0 Alpha Version.",         "Программа предназначена для расчета ",
      "ведомости вершин замкнутого ",      "теодолитного хода.",
      "Кроме этого, программа позволяет ", "расчитывать данные для выноса ",
      "произвольных точек с плана на ",    "местность."};
  EXPECT_EQ(lines.mid(0, 8), first);
  // Every label fits the window.
  for (QLabel* label :
       {Windows().about->programmingCreditLabel, Windows().about->supervisionCreditLabel,
        Windows().about->placeAndYearLabel}) {
    // For the label at x 208 this leaves at most 322 - 208 = 114 pixels of width.
    EXPECT_TRUE(QRect(QPoint(0, 0), Windows().about->size()).contains(label->geometry()))
        << label->text().toStdString();
  }
}

TEST_F(WindowFlowTest, WindowsAreCentredOnTheDesktop) {
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  for (QWidget* window :
       {static_cast<QWidget*>(Windows().main), static_cast<QWidget*>(Windows().dataEntry),
        static_cast<QWidget*>(Windows().about)}) {
    // The window with its nominal frame is centred; the offscreen platform draws no
    // frame, so the client area starts where the frame would.
    const QRect outer(window->pos(), window->size() + kNominalFrame);
    // One pixel is allowed for rounding: on a desktop 800 wide a window 313 wide can start at 243
    // or 244, which gives centres 399 and 400 against the desktop's 399.
    EXPECT_LE(std::abs(outer.center().x() - desktop.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - desktop.center().y()), 1);
  }
}

TEST_F(WindowFlowTest, MainWindowButtonsShowTheirWindows) {
  Click(Windows().main->newDataSetButton);
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  Click(Windows().main->aboutButton);
  EXPECT_TRUE(Windows().about->isVisible());
  EXPECT_TRUE(Windows().main->isVisible());  // every window is modeless
  EXPECT_FALSE(Windows().dataEntry->isModal());
  EXPECT_FALSE(Windows().about->isModal());
  EXPECT_FALSE(Windows().results->isVisible());
  EXPECT_FALSE(Windows().plan->isVisible());
}

TEST_F(WindowFlowTest, CloseBoxHidesASecondaryWindowAndItReappearsUnchanged) {
  // Null once their window is destroyed (the program-wide variables would not be).
  const QPointer<QWidget> windows[] = {Windows().dataEntry, Windows().results, Windows().plan,
                                       Windows().about};
  Click(Windows().main->newDataSetButton);
  Windows().dataEntry->pointAXEdit->SetText("9593,15");
  // Column first, then row; row 0 holds the headings.
  Windows().dataEntry->traverseGrid->SetCell(2, 3, "53");
  EXPECT_TRUE(Windows().dataEntry->close());
  EXPECT_FALSE(Windows().dataEntry->isVisible());
  EXPECT_TRUE(Windows().main->isVisible());
  Click(Windows().main->newDataSetButton);
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "9593,15");
  EXPECT_EQ(Windows().dataEntry->traverseGrid->Cell(2, 3), "53");

  Click(Windows().main->aboutButton);
  // Taken before the close, to compare with the text after the window is shown again.
  const QString memo = Windows().about->descriptionMemo->toPlainText();
  EXPECT_TRUE(Windows().about->close());
  EXPECT_FALSE(Windows().about->isVisible());
  Click(Windows().main->aboutButton);
  EXPECT_TRUE(Windows().about->isVisible());
  EXPECT_EQ(Windows().about->descriptionMemo->toPlainText(), memo);

  for (QWidget* window :
       {static_cast<QWidget*>(Windows().results), static_cast<QWidget*>(Windows().plan)}) {
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
  }
  // None of them was destroyed.
  for (const QPointer<QWidget>& window : windows) EXPECT_FALSE(window.isNull());
}

TEST_F(WindowFlowTest, ShowingAVisibleWindowAgainChangesNothing) {
  Click(Windows().main->newDataSetButton);
  // A second click that refilled the form would lose this value.
  Windows().dataEntry->vertexCountEdit->SetText("7");
  Click(Windows().main->newDataSetButton);
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "7");
}

TEST_F(WindowFlowTest, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen) {
  Click(Windows().main->newDataSetButton);
  Click(Windows().main->aboutButton);
  Windows().results->show();
  ASSERT_TRUE(Windows().dataEntry->isVisible() && Windows().results->isVisible() &&
              Windows().about->isVisible());
  // Closing the last visible secondary window never ends the program.
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());

  // Queued, because a quit requested before exec() has started would be lost; the close runs as
  // soon as the loop does.
  QTimer::singleShot(0, Windows().main, [] { Windows().main->close(); });
  // A guard against a loop that would never end: exit with another code.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  // 0 can't come from the guard, which exits with 99 after five seconds, so it shows that closing
  // the main window ended the loop.
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(Windows().main->isVisible());
}

}  // namespace
}  // namespace mirvel
