// The least-squares window, opened from the sheet's menu: the block of the report for
// the data set the results window shows, following each computation pass.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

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
    PutSampleTraverse(Data().Store());
    Windows().results->show();
    RunHandler([] { Windows().results->ComputationPass(); });
  }
  static void Choose(const QString& text) {
    for (QAction* action : Windows().results->sheetMenu->actions()) {
      if (action->text() == text) {
        action->trigger();
        return;
      }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
  }
  static QStringList Lines() {
    return Windows().results->leastSquaresWindow->textView->toPlainText().split('\n');
  }
};

TEST_F(LeastSquaresWindowTest, OpenedFromTheMenuAndFollowingThePasses) {
  Choose(QStringLiteral("Уравнивание по МНК..."));
  ASSERT_NE(Windows().results->leastSquaresWindow, nullptr);
  EXPECT_TRUE(Windows().results->leastSquaresWindow->isVisible());
  EXPECT_EQ(Windows().results->leastSquaresWindow->windowTitle(), "Уравнивание по МНК");
  EXPECT_TRUE(Messages().Messages().empty());
  QStringList lines = Lines();
  ASSERT_GT(lines.size(), 5);
  EXPECT_EQ(lines[0], "Уравнивание по МНК");
  EXPECT_EQ(lines[3], "СКО единицы веса m0 = 1,071");
  EXPECT_EQ(lines.last(),
            "Подозрительных измерений нет: все стандартизованные поправки не больше 3");

  // A side 0.5 m too long, computed again while the window is open.
  Data().Store().Distances[1] += 0.5;
  RunHandler([] { Windows().results->ComputationPass(); });
  lines = Lines();
  EXPECT_TRUE(lines.last().startsWith("Подозрительное измерение: Сторона 1–2 "))
      << lines.last().toStdString();

  // A pass that fails leaves nothing to show.
  Data().Store().PointA = Data().Store().PointB;
  RunHandler([] { Windows().results->ComputationPass(); });
  EXPECT_EQ(Lines().last(), "Расчёт хода не выполнен: сначала рассчитайте ход.");
  EXPECT_EQ(Messages().Messages().size(), 1u);
  Messages().Clear();
}

// A tool window of the results: above them and closed by Esc.
TEST_F(LeastSquaresWindowTest, AToolWindowOfTheResultsThatEscCloses) {
  Choose(QStringLiteral("Уравнивание по МНК..."));
  LeastSquaresWindow* window = Windows().results->leastSquaresWindow;
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_EQ(window->windowHandle()->transientParent(), Windows().results->windowHandle());
  QTest::keyClick(window->textView, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace mirvel
