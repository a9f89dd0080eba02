// The data set's history from the plan and its table of points: every point edit one
// step with its name, a drag one step however many moves it takes, Ctrl+Z and
// Ctrl+Shift+Z / Ctrl+Y in the plan and the windows it owns, and the plan, its list and
// the table showing the points as each undo or redo leaves them.
#include <gtest/gtest.h>

#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "plan/plan_window.h"
#include "plan/points_table_window.h"
#include "platform/change_edit.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class PlanUndo : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    // 1 pixel a metre about the centre (150, 200): column = Y + 800, row = 1150 - X.
    SetTraverse({{100, 100}, {200, 100}, {150, 300}});
    EnterPlan();
    Activate(&Plan());
  }
  // The window active, as the user's keys reach it.
  static void Activate(QWidget* window) {
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  PlanWindow& Plan() { return *Windows().plan; }

  // Pressed on a point's pixel, moved in two moves, released: one drag.
  void DragPoint(const GroundPoint& from, QPoint by) {
    const QPoint at(Plan().ImageColumnOf(from.Y), Plan().ImageRowOf(from.X));
    QTest::mousePress(Plan().planView, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(Plan().planView, at + by / 2);
    QTest::mouseMove(Plan().planView, at + by);
    QTest::mouseRelease(Plan().planView, Qt::LeftButton, Qt::NoModifier, at + by);
  }
  static std::vector<GroundPoint> Points() {
    return {Data().Points().begin(), Data().Points().end()};
  }
  void Undo(QWidget* window) { QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier); }
};

TEST_F(PlanUndo, EveryPointEditAStepTakenBackAndDoneAgain) {
  ToggleNewPointMode();
  PlacePoint({50, 300});
  PlacePoint({250, 400});
  ToggleNewPointMode();
  // Moved 10 m east and 20 m north, and 30 m west.
  DragPoint({50, 300}, QPoint(10, -20));
  DragPoint({250, 400}, QPoint(-30, 0));
  PrimeNextAnswer(Answer::Yes);
  RunHandler([this] { Plan().DeleteAllPoints(); });
  ASSERT_EQ(Data().PointCount(), 0);

  // Each state after a step, the name of the step that led to it, and the list it shows.
  struct State {
    std::vector<GroundPoint> points;
    const char* step;
  };
  const State states[] = {
      {{}, ""},
      {{{50, 300}}, "новая точка 1"},
      {{{50, 300}, {250, 400}}, "новая точка 2"},
      {{{70, 310}, {250, 400}}, "перемещение точки 1"},
      {{{70, 310}, {250, 370}}, "перемещение точки 2"},
      {{}, "удаление всех точек"},
  };
  for (int k = std::size(states) - 1; k > 0; --k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Points(), states[k].points);
    EXPECT_EQ(Plan().undoAction->text(), QStringLiteral("Отменить: ") + states[k].step);
    EXPECT_TRUE(Plan().undoAction->isEnabled());
    Undo(&Plan());
    EXPECT_EQ(Plan().redoAction->text(), QStringLiteral("Повторить: ") + states[k].step);
    // The list of points and the selection follow.
    EXPECT_EQ(Plan().pointCombo->count(), static_cast<int>(states[k - 1].points.size()));
    EXPECT_LE(Plan().SelectedPointNumber(), Data().PointCount());
  }
  EXPECT_TRUE(Points().empty());
  EXPECT_FALSE(Plan().undoAction->isEnabled());
  EXPECT_EQ(Plan().undoAction->text(), "Отменить");

  // Redone: Ctrl+Y and Ctrl+Shift+Z, the focus in the X edit, whose own undo gives way.
  Plan().pointXEdit->setFocus();
  for (std::size_t k = 1; k < std::size(states); ++k) {
    SCOPED_TRACE(k);
    if (k % 2 == 0) {
      QTest::keyClick(Plan().pointXEdit, Qt::Key_Y, Qt::ControlModifier);
    } else {
      QTest::keyClick(Plan().pointXEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(Points(), states[k].points);
  }
  EXPECT_FALSE(Plan().redoAction->isEnabled());
  EXPECT_EQ(Messages().Texts(), QStringList({"Удалить все точки плана (всего: 2)?"}));
}

// X typed into the plan's edit key by key is one step, named after the point; the
// picture and the edits show the point back where it was after the undo.
TEST_F(PlanUndo, TypedCoordinateOneStep) {
  SetPoints({{"", 50, 300}});
  RunHandler([this] { Plan().SelectPoint(1); });
  const int before = Data().History().count();
  TypeInto(Plan().pointXEdit, "125");
  EXPECT_EQ(Data().Point(1).X, 125);
  EXPECT_EQ(Data().History().count(), before + 1);
  EXPECT_EQ(Data().UndoText(), "ввод X точки 1");
  Undo(Plan().pointXEdit);
  EXPECT_EQ(Data().Point(1).X, 50);
  EXPECT_EQ(Plan().pointXEdit->Text(), "50");
  EXPECT_EQ(Plan().SelectedPointNumber(), 1);
  // The selected point's red box is back there: its corner 2 pixels up and left.
  EXPECT_EQ(Pixel(Plan().ImageColumnOf(300) - 2, Plan().ImageRowOf(50) - 2), kRedPixel);
}

// Selecting a point shows its coordinates; it changes nothing. A coordinate with more
// digits than the field shows (an imported one) keeps them, and no step is recorded, so
// what could be redone still can.
TEST_F(PlanUndo, SelectingAPointChangesNothing) {
  const double x = 6065123.123456789;
  const double y = 4311000.987654321;
  SetPoints({{"", 50, 300}, {"", x, y}});
  RunHandler([this] { Plan().SelectPoint(1); });
  TypeInto(Plan().pointXEdit, "125");
  Undo(Plan().pointXEdit);
  ASSERT_TRUE(Data().CanRedo());
  RunHandler([this] { Plan().SelectPoint(2); });
  RunHandler([this] { Plan().SelectPoint(1); });
  RunHandler([this] { Plan().SelectPoint(2); });
  EXPECT_EQ(Data().Point(2).X, x);
  EXPECT_EQ(Data().Point(2).Y, y);
  EXPECT_EQ(Data().Point(1).X, 50);
  EXPECT_TRUE(Data().CanRedo());
  EXPECT_EQ(Data().RedoText(), "ввод X точки 1");
}

// The table of points: an import is one step, a name typed into a cell another, and
// Ctrl+Z in the table's window takes them back, the table following.
TEST_F(PlanUndo, TableImportAndRenameTakenBackFromTheTable) {
  Click(Plan().pointsTableButton);
  PointsTableWindow* table = Plan().PointsTable();
  ASSERT_NE(table, nullptr);
  Activate(table);
  RunHandler([table] { table->ImportPoints("1;10;20\n2;30;40\n"); });
  EXPECT_EQ(Data().UndoText(), "импорт 2 точек");
  QAbstractItemModel* model = table->pointsView->model();
  ASSERT_TRUE(model->setData(model->index(0, PointsTableModel::kNameColumn), "угол"));
  EXPECT_EQ(Data().UndoText(), "переименование точки 1");
  Undo(table->pointsView);
  EXPECT_EQ(Data().PointName(1), "1");
  EXPECT_EQ(model->data(model->index(0, PointsTableModel::kNameColumn)).toString(), "1");
  Undo(table->pointsView);
  EXPECT_EQ(Data().PointCount(), 0);
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

}  // namespace
}  // namespace mirvel
