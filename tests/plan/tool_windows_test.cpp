// The two windows the plan owns, the table of points and the stake-out sheet: the plan
// is their transient parent (the window manager keeps them above it and minimises them
// with it), closing the plan closes them, and Esc closes each of them unless an open
// cell editor takes it first.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "plan/plan_window.h"
#include "plan/points_table_window.h"
#include "plan/stake_out_sheet_window.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class ToolWindowsTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    SetTraverse({{100, 100}, {200, 100}, {150, 300}});
    EnterPlan();
    SetPoints({{"", 150, 200}});
    Click(Windows().plan->pointsTableButton);
    Click(Windows().plan->stakeOutSheetButton);
  }
  QWidget* Table() const { return Windows().plan->PointsTable(); }
  QWidget* Sheet() const { return Windows().plan->StakeOutSheet(); }
};

TEST_F(ToolWindowsTest, ThePlanIsTheirTransientParent) {
  for (QWidget* window : {Table(), Sheet()}) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), Windows().plan->windowHandle())
        << window->windowTitle().toStdString();
  }
}

TEST_F(ToolWindowsTest, TheyCloseWithThePlan) {
  Windows().plan->close();
  EXPECT_FALSE(Table()->isVisible());
  EXPECT_FALSE(Sheet()->isVisible());
  // Opened again from the plan, they come back.
  EnterPlan();
  Click(Windows().plan->pointsTableButton);
  EXPECT_TRUE(Table()->isVisible());
}

TEST_F(ToolWindowsTest, EscClosesEachOfThem) {
  for (QWidget* window : {Sheet(), Table()}) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
  }
  EXPECT_TRUE(Windows().plan->isVisible());
}

TEST_F(ToolWindowsTest, EscInAnOpenCellEditorCancelsTheEditAndKeepsTheTable) {
  auto* table = Windows().plan->PointsTable();
  table->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(table));
  QTableView* view = table->pointsView;
  const QModelIndex x = view->model()->index(0, 2);
  view->setCurrentIndex(x);
  view->edit(x);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  const QString before = x.data().toString();
  editor->setText(QStringLiteral("1"));
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(x.data().toString(), before);
}

}  // namespace
}  // namespace mirvel
