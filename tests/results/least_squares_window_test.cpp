// The least-squares window, opened from the sheet's menu: the block of the report for
// the data set the results window shows, following each computation pass.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include "core/traverse_data.h"
#include "platform/handler.h"
#include "results/least_squares_window.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

class LeastSquaresWindowTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    PutSampleTraverse(Store);
    gResultsWindow->show();
    RunHandler([] { ComputationPass(); });
  }
  static void Choose(const QString& text) {
    for (QAction* action : gResultsWindow->sheetMenu->actions()) {
      if (action->text() == text) {
        action->trigger();
        return;
      }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
  }
  static QStringList Lines() {
    return gResultsWindow->leastSquaresWindow->textView->toPlainText().split('\n');
  }
};

TEST_F(LeastSquaresWindowTest, OpenedFromTheMenuAndFollowingThePasses) {
  Choose(QStringLiteral("Уравнивание по МНК..."));
  ASSERT_NE(gResultsWindow->leastSquaresWindow, nullptr);
  EXPECT_TRUE(gResultsWindow->leastSquaresWindow->isVisible());
  EXPECT_EQ(gResultsWindow->leastSquaresWindow->windowTitle(), "Уравнивание по МНК");
  EXPECT_TRUE(Messages().Messages().empty());
  QStringList lines = Lines();
  ASSERT_GT(lines.size(), 5);
  EXPECT_EQ(lines[0], "Уравнивание по МНК");
  EXPECT_EQ(lines[3], "СКО единицы веса m0 = 1,071");
  EXPECT_EQ(lines.last(),
            "Подозрительных измерений нет: все стандартизованные поправки не больше 3");

  // A side 0.5 m too long, computed again while the window is open.
  Store.Distances[1] += 0.5;
  RunHandler([] { ComputationPass(); });
  lines = Lines();
  EXPECT_TRUE(lines.last().startsWith("Подозрительное измерение: Сторона 1–2 "))
      << lines.last().toStdString();

  // A pass that fails leaves nothing to show.
  Store.PointA = Store.PointB;
  RunHandler([] { ComputationPass(); });
  EXPECT_EQ(Lines().last(), "Расчёт хода не выполнен: сначала рассчитайте ход.");
  EXPECT_EQ(Messages().Messages().size(), 1u);
  Messages().Clear();
}

// A tool window of the results: above them and closed by Esc.
TEST_F(LeastSquaresWindowTest, AToolWindowOfTheResultsThatEscCloses) {
  Choose(QStringLiteral("Уравнивание по МНК..."));
  LeastSquaresWindow* window = gResultsWindow->leastSquaresWindow;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), gResultsWindow->windowHandle());
  QTest::keyClick(window->textView, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace mirvel
