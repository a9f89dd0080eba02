/*
 * Puts traverses and design points into the shared data set and drives the plan window through
 * mouse and key events, then reads back pixels and texts. The fixture declares no state of its
 * own: its methods work on what Data() and Windows() return. A test usually fills the store with
 * SetTraverse, calls EnterPlan, and then clicks, types or compares. Helpers that take ground
 * coordinates convert them through the window's current view, so they follow its zoom and centre.
 */
#include "tests/plan/plan_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/handler.h"
#include "results/results_window.h"

namespace mirvel {

// Rows 1 and 2 the new points, row 3 "C" (the angle at C, side B-1); as a hanging
// traverse row 3 is point 3, its angle cell empty.
TraverseStore HandWorkedKindStore(TraverseKind kind) {
  // Directions check the figures: A to B runs at 90°, and each next side is the previous direction
  // + 180° - the right-hand angle. That gives 0° to point 1, 90° to point 2, 0° to C and 90° to D.
  TraverseStore store;
  store.PointA = {0, -100};
  store.PointB = {0, 0};
  store.TieAngle = {270, 0, 0};
  store.VertexCount = 3;
  const DmsAngle angles[] = {{90, 0, 0}, {270, 0, 0}, {90, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    store.MeasuredAngles[k] = DmsToDegrees(angles[k]);
    store.Distances[k] = 100;
  }
  if (kind == TraverseKind::Hanging) store.MeasuredAngles[2] = 0;  // the empty cell
  store.Settings.Kind = kind;
  store.Settings.End = GroundPoint{200, 100};
  store.Settings.EndOrientation = GroundPoint{200, 200};
  return store;
}

QStringList ComboEntries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

void PlanWindowTest::SetUp() { WindowsTest::SetUp(); }

void PlanWindowTest::SetTraverse(const std::vector<GroundPoint>& vertices, GroundPoint a) {
  // Only the slots below the new count are written; PointB and later slots keep their values.
  Data().Store().VertexCount = static_cast<std::int32_t>(vertices.size());
  int slot = 0;
  for (const GroundPoint& vertex : vertices) {
    Data().Store().CoordsX[slot] = vertex.X;
    Data().Store().CoordsY[slot] = vertex.Y;
    ++slot;
  }
  Data().Store().PointA = a;
}

void PlanWindowTest::EnterPlan() {
  Windows().plan->show();
  RunHandler([] { Windows().plan->PreparePlanWindow(); });
}

void PlanWindowTest::EnterSample() {
  Windows().dataEntry->show();
  Click(Windows().dataEntry->sampleButton);
  Click(Windows().dataEntry->nextButton);
  Click(Windows().results->nextButton);
  ASSERT_TRUE(Windows().plan->isVisible());
}

void PlanWindowTest::SetPoints(const std::vector<DesignPoint>& points) {
  // The points as the data set came with them: no change of the user's to save.
  const bool modified = Data().Modified();
  RunHandler([&points] { Data().ReplacePoints(points); });
  // Marked saved only if nothing was unsaved before, so an earlier change still counts as unsaved.
  if (!modified) Data().MarkSaved();
}

void PlanWindowTest::Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

QRgb PlanWindowTest::Pixel(int column, int row) const {
  // The colour constants made by qRgb have alpha 255; forcing it here leaves only the colour to
  // compare.
  return Windows().plan->Picture().Image().pixel(column, row) | 0xFF000000;
}

QRgb PlanWindowTest::PixelAt(const GroundPoint& ground) const {
  return Pixel(Windows().plan->ImageColumnOf(ground.Y), Windows().plan->ImageRowOf(ground.X));
}

QStringList PlanWindowTest::MemoLines() const {
  const QString text = Windows().plan->instructionsMemo->toPlainText();
  // Splitting an empty text would give one empty line, not an empty list.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void PlanWindowTest::ClickPicture(int column, int row) {
  QTest::mouseClick(Windows().plan->planView, Qt::LeftButton, Qt::NoModifier, QPoint(column, row));
}

void PlanWindowTest::MovePointer(int column, int row) {
  const QPoint position(column, row);
  QMouseEvent move(QEvent::MouseMove, position, Windows().plan->planView->mapToGlobal(position),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Windows().plan->planView, &move);
}

void PlanWindowTest::ClickBox(QAbstractButton* box) {
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

void PlanWindowTest::ToggleNewPointMode() {
  QTest::mouseClick(Windows().plan->newPointButton, Qt::LeftButton);
}

void PlanWindowTest::PlacePoint(const GroundPoint& ground) {
  ASSERT_TRUE(Windows().plan->InNewPointMode());
  ClickPicture(Windows().plan->ImageColumnOf(ground.Y), Windows().plan->ImageRowOf(ground.X));
  // A new point comes last, so its number is the count. At 1 px/m with column = Y + 800 and row =
  // 1150 - X, (50, 300) is clicked at (1100, 1100).
  ASSERT_EQ(Data().Point(Data().PointCount()).X, ground.X);
  ASSERT_EQ(Data().Point(Data().PointCount()).Y, ground.Y);
}

void PlanWindowTest::TypeInto(QWidget* edit, const QString& text) {
  // The selection makes the first character replace the old text; an empty text types nothing and
  // leaves the old one, hence ClearByKeys.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void PlanWindowTest::ClearByKeys(QWidget* edit) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
}

void PlanWindowTest::ChooseEntry(QComboBox* box, int index) {
  // From the entry before it (or from none), one arrow key down onto the wanted one.
  SetComboItemIndex(box, index - 1);
  // A key step emits the box's activated signal, which an index set in code does not. For index 0
  // the start is -1.
  QTest::keyClick(box, Qt::Key_Down);
  ASSERT_EQ(box->currentIndex(), index);
}

}  // namespace mirvel
