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
    Windows().DestroyWindows();
    Windows().ShowMainWindowFirst(*qApp);
  }
};

bool AllBuilt() {
  return Windows().dataEntry != nullptr && Windows().results != nullptr &&
         Windows().plan != nullptr && Windows().about != nullptr;
}

TEST_F(Start, WindowsBehindTheMainOneAreBuiltAfterItsFirstPaint) {
  ASSERT_NE(Windows().main, nullptr);
  EXPECT_TRUE(Windows().main->isVisible());
  // Nothing processed yet: only the main window exists.
  EXPECT_EQ(Windows().dataEntry, nullptr);
  EXPECT_TRUE(WaitUntil(AllBuilt));
  // Built whole: their ways to one another are laid too.
  EXPECT_TRUE(Windows().dataEntry->HandOver && Windows().results->ReturnToEntry &&
              Windows().results->GoToPlan && Windows().main->NewDataSet);
  EXPECT_FALSE(Windows().dataEntry->isVisible());
}

// The user acts before the main window has been painted: the windows are there first.
TEST_F(Start, InputBeforeTheFirstPaintFindsTheWindowsBuilt) {
  const struct {
    const char* action;
    std::function<void()> act;
    std::function<QWidget*()> shown;
  } cases[] = {
      {"click on \"Новый набор данных\"",
       [] { QTest::mouseClick(Windows().main->newDataSetButton, Qt::LeftButton); },
       [] { return static_cast<QWidget*>(Windows().dataEntry); }},
      {"space on \"О программе\"",
       [] { QTest::keyClick(Windows().main->aboutButton, Qt::Key_Space); },
       [] { return static_cast<QWidget*>(Windows().about); }},
  };
  for (const auto& c : cases) {
    Windows().DestroyWindows();
    Windows().ShowMainWindowFirst(*qApp);
    ASSERT_EQ(Windows().dataEntry, nullptr);
    c.act();
    ASSERT_TRUE(AllBuilt()) << c.action;
    EXPECT_TRUE(c.shown()->isVisible()) << c.action;
  }
}

TEST_F(Start, AFileNamedAtStartFindsTheWindowsBuilt) {
  Windows().OpenFileAtStart(QStringLiteral("/nonexistent/Вариант.thv"));
  ASSERT_TRUE(AllBuilt());
  EXPECT_TRUE(Windows().dataEntry->isVisible());
}

}  // namespace
}  // namespace mirvel
