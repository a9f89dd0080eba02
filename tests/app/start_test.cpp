// The program's start: the main window shown at once, the four windows behind it built
// once it has been painted, or right before anything of the user's could reach them.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/about_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

class Start : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    DestroyWindows();
    ShowMainWindowFirst(*qApp);
  }
};

bool AllBuilt() {
  return gDataEntryWindow != nullptr && gResultsWindow != nullptr && gPlanWindow != nullptr &&
         gAboutWindow != nullptr;
}

TEST_F(Start, WindowsBehindTheMainOneAreBuiltAfterItsFirstPaint) {
  ASSERT_NE(gMainWindow, nullptr);
  EXPECT_TRUE(gMainWindow->isVisible());
  // Nothing processed yet: only the main window exists.
  EXPECT_EQ(gDataEntryWindow, nullptr);
  EXPECT_TRUE(WaitUntil(AllBuilt));
  // Built whole: their ways to one another are laid too.
  EXPECT_TRUE(gDataEntryWindow->HandOver && gResultsWindow->ReturnToEntry &&
              gResultsWindow->GoToPlan && gPlanWindow->PointsEdited);
  EXPECT_FALSE(gDataEntryWindow->isVisible());
}

// The user acts before the main window has been painted: the windows are there first.
TEST_F(Start, InputBeforeTheFirstPaintFindsTheWindowsBuilt) {
  const struct {
    const char* action;
    std::function<void()> act;
    std::function<QWidget*()> shown;
  } cases[] = {
      {"click on \"Новый набор данных\"",
       [] { QTest::mouseClick(gMainWindow->newDataSetButton, Qt::LeftButton); },
       [] { return static_cast<QWidget*>(gDataEntryWindow); }},
      {"space on \"О программе\"", [] { QTest::keyClick(gMainWindow->aboutButton, Qt::Key_Space); },
       [] { return static_cast<QWidget*>(gAboutWindow); }},
  };
  for (const auto& c : cases) {
    DestroyWindows();
    ShowMainWindowFirst(*qApp);
    ASSERT_EQ(gDataEntryWindow, nullptr);
    c.act();
    ASSERT_TRUE(AllBuilt()) << c.action;
    EXPECT_TRUE(c.shown()->isVisible()) << c.action;
  }
}

TEST_F(Start, AFileNamedAtStartFindsTheWindowsBuilt) {
  OpenFileAtStart(QStringLiteral("/nonexistent/Вариант.thv"));
  ASSERT_TRUE(AllBuilt());
  EXPECT_TRUE(gDataEntryWindow->isVisible());
}

}  // namespace
}  // namespace mirvel
