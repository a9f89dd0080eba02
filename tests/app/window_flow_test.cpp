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
    Form1->show();  // as the program's start does
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }

  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(WindowFlowTest, AtStartOnlyTheMainWindowIsShown) {
  ASSERT_NE(Form2, nullptr);
  ASSERT_NE(Form3, nullptr);
  ASSERT_NE(Form4, nullptr);
  ASSERT_NE(Form5, nullptr);
  EXPECT_TRUE(Form1->isVisible());
  for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                          static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5)}) {
    EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    EXPECT_TRUE(window->isWindow());
  }
}

TEST_F(WindowFlowTest, MainWindowHasItsTwoButtonsAndNothingElse) {
  EXPECT_EQ(Form1->windowTitle(), "Замкнутый теодолитный ход");
  // The client area is exactly as large as the two buttons need.
  EXPECT_EQ(Form1->size(), QSize(305, 25));
  EXPECT_EQ(Form1->Button1->text(), "Новый набор данных");
  EXPECT_EQ(Form1->Button1->geometry(), QRect(0, 0, 153, 25));
  EXPECT_EQ(Form1->Button3->text(), "О программе");
  EXPECT_EQ(Form1->Button3->geometry(), QRect(160, 0, 145, 25));
  EXPECT_EQ(Form1->Button1->nextInFocusChain(), Form1->Button3);
}

TEST_F(WindowFlowTest, AboutWindowTexts) {
  EXPECT_EQ(Form5->windowTitle(), "О программе...");
  // Outer 330 x 303 less the nominal frame of 4-pixel borders and a 19-pixel caption.
  EXPECT_EQ(Form5->size(), QSize(322, 276));
  EXPECT_EQ(Form5->Label1->pos(), QPoint(8, 16));
  EXPECT_EQ(Form5->Label2->pos(), QPoint(8, 40));
  EXPECT_EQ(Form5->Label3->pos(), QPoint(208, 248));
  EXPECT_EQ(Form5->Memo1->geometry(), QRect(8, 64, 305, 177));
  EXPECT_TRUE(Form5->Memo1->isReadOnly());
  const QStringList lines = Form5->Memo1->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 13);
  const QStringList first = {
      "Mirvel 1.0 Alpha Version.",         "Программа предназначена для расчета ",
      "ведомости вершин замкнутого ",      "теодолитного хода.",
      "Кроме этого, программа позволяет ", "расчитывать данные для выноса ",
      "произвольных точек с плана на ",    "местность."};
  EXPECT_EQ(lines.mid(0, 8), first);
  // Every label fits the window.
  for (QLabel* label : {Form5->Label1, Form5->Label2, Form5->Label3}) {
    EXPECT_TRUE(QRect(QPoint(0, 0), Form5->size()).contains(label->geometry()))
        << label->text().toStdString();
  }
}

TEST_F(WindowFlowTest, WindowsAreCentredOnTheDesktop) {
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  for (QWidget* window :
       {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form5)}) {
    // The window with its nominal frame is centred; the offscreen platform draws no
    // frame, so the client area starts where the frame would.
    const QRect outer(window->pos(), window->size() + kNominalFrame);
    EXPECT_LE(std::abs(outer.center().x() - desktop.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - desktop.center().y()), 1);
  }
}

TEST_F(WindowFlowTest, MainWindowButtonsShowTheirWindows) {
  Click(Form1->Button1);
  EXPECT_TRUE(Form2->isVisible());
  Click(Form1->Button3);
  EXPECT_TRUE(Form5->isVisible());
  EXPECT_TRUE(Form1->isVisible());  // every window is modeless
  EXPECT_FALSE(Form2->isModal());
  EXPECT_FALSE(Form5->isModal());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_FALSE(Form4->isVisible());
}

TEST_F(WindowFlowTest, CloseBoxHidesASecondaryWindowAndItReappearsUnchanged) {
  // Null once their window is destroyed (the program-wide variables would not be).
  const QPointer<QWidget> windows[] = {Form2, Form3, Form4, Form5};
  Click(Form1->Button1);
  Form2->Edit1->SetText("9593,15");
  Form2->StringGrid1->SetCell(2, 3, "53");
  EXPECT_TRUE(Form2->close());
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_TRUE(Form1->isVisible());
  Click(Form1->Button1);
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(Form2->Edit1->Text(), "9593,15");
  EXPECT_EQ(Form2->StringGrid1->Cell(2, 3), "53");

  Click(Form1->Button3);
  const QString memo = Form5->Memo1->toPlainText();
  EXPECT_TRUE(Form5->close());
  EXPECT_FALSE(Form5->isVisible());
  Click(Form1->Button3);
  EXPECT_TRUE(Form5->isVisible());
  EXPECT_EQ(Form5->Memo1->toPlainText(), memo);

  for (QWidget* window : {static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)}) {
    window->show();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
  }
  // None of them was destroyed.
  for (const QPointer<QWidget>& window : windows) EXPECT_FALSE(window.isNull());
}

TEST_F(WindowFlowTest, ShowingAVisibleWindowAgainChangesNothing) {
  Click(Form1->Button1);
  Form2->Edit8->SetText("7");
  Click(Form1->Button1);
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(Form2->Edit8->Text(), "7");
}

TEST_F(WindowFlowTest, ClosingTheMainWindowEndsTheProgramWithOtherWindowsOpen) {
  Click(Form1->Button1);
  Click(Form1->Button3);
  Form3->show();
  ASSERT_TRUE(Form2->isVisible() && Form3->isVisible() && Form5->isVisible());
  // Closing the last visible secondary window never ends the program.
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());

  QTimer::singleShot(0, Form1, [] { Form1->close(); });
  // A guard against a loop that would never end: exit with another code.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  guard.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(Form1->isVisible());
}

}  // namespace
}  // namespace mirvel
