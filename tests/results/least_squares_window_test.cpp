// The least-squares window, opened from the sheet's menu: the block of the report for
// the data set the results window shows, following each computation pass.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "platform/handler.h"
#include "platform/window_placement.h"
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

// Going back to the data entry closes it with the results, as the plan's tool windows
// close with the plan; it opens again from the menu.
TEST_F(LeastSquaresWindowTest, ClosesWithTheResults) {
  Choose(QStringLiteral("Уравнивание по МНК..."));
  ASSERT_TRUE(Windows().results->leastSquaresWindow->isVisible());
  QTest::mouseClick(Windows().results->returnButton, Qt::LeftButton);
  EXPECT_FALSE(Windows().results->isVisible());
  EXPECT_FALSE(Windows().results->leastSquaresWindow->isVisible());
  Windows().results->show();
  Choose(QStringLiteral("Уравнивание по МНК..."));
  EXPECT_TRUE(Windows().results->leastSquaresWindow->isVisible());
}

// Every column of the tables, the last ones too, in view without scrolling sideways on
// a desktop 1024 pixels wide or more (run again on such screens through CTest): the
// window as wide as its widest line, each column starting after the widest cell of the
// one before it. On a narrower desktop the window takes the desktop's width, the
// columns close up and the view scrolls what is left.
TEST_F(LeastSquaresWindowTest, TablesFitTheWindow) {
  Choose(QStringLiteral("Уравнивание по МНК..."));
  LeastSquaresWindow* window = Windows().results->leastSquaresWindow;
  QPlainTextEdit* view = window->textView;
  const int desktop = PrimaryDesktopSize().width();
  EXPECT_LE(window->width(), desktop);
  if (desktop >= 1024) {
    EXPECT_TRUE(WaitUntil([view] { return view->horizontalScrollBar()->maximum() == 0; }))
        << view->horizontalScrollBar()->maximum();
  } else {
    EXPECT_EQ(window->width(), desktop);
  }
  // The points' table: each column's cells start at one tab stop.
  const QList<QTextOption::Tab> tabs = view->document()->defaultTextOption().tabs();
  EXPECT_GE(tabs.size(), 10);
  const QStringList lines = Lines();
  const QFontMetrics metrics(view->font());
  for (const QString& line : lines) {
    const QStringList cells = line.split('\t');
    for (qsizetype j = 0; j + 1 < cells.size(); ++j) {
      const qreal start = j == 0 ? 0 : tabs[j - 1].position;
      EXPECT_LT(start + metrics.horizontalAdvance(cells[j]), tabs[j].position)
          << line.toStdString();
    }
  }
}

}  // namespace
}  // namespace mirvel
