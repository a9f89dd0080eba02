// Zooming never loses the plan: the zoom bar's steps keep what the frame's middle shows,
// the wheel keeps the ground point under the pointer, and a step that would leave no
// station in the frame brings the traverse back.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "plan/plan_window.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class PlanZoomTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    SetTraverse({{100, 100}, {200, 100}, {150, 300}});
    EnterPlan();
  }

  PlanWindow& Plan() { return *Windows().plan; }

  QPoint FrameMiddle() { return {Plan().planFrame->width() / 2, Plan().planFrame->height() / 2}; }

  // Where a ground point is drawn, in the frame's pixels.
  QPoint InFrame(const GroundPoint& ground) {
    return Plan().planView->pos() +
           QPoint(Plan().ImageColumnOf(ground.Y), Plan().ImageRowOf(ground.X));
  }

  // The left button pressed on a picture pixel, moved by the offset, released.
  void DragPicture(QPoint from, QPoint by) {
    QTest::mousePress(Plan().planView, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Plan().planView, from + by);
    QTest::mouseRelease(Plan().planView, Qt::LeftButton, Qt::NoModifier, from + by);
  }

  void Wheel(QPoint at, int angle) {
    QWheelEvent event(at, Plan().planView->mapToGlobal(at), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Plan().planView, &event);
  }

  bool StationInFrame() {
    const QRect frame(QPoint(), Plan().planFrame->size());
    for (const GroundPoint& station : Plan().Stations()) {
      if (frame.contains(InFrame(station))) return true;
    }
    return false;
  }

  // The picture covers the whole frame: no black strip where the traverse could be.
  bool PictureCoversFrame() {
    return Plan().planView->geometry().contains(QRect(QPoint(), Plan().planFrame->size()));
  }
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  int position;  // of the zoom bar after the key
};

class PlanZoomKeys : public PlanZoomTest, public ::testing::WithParamInterface<KeyCase> {};

const KeyCase kPageSteps[] = {
    {"PageUp", Qt::Key_PageUp, 15},
    {"PageDown", Qt::Key_PageDown, 1},
    {"Right", Qt::Key_Right, 6},
};

// Vertex 2 = (200, 100) dragged to the frame's middle stays there, within the pixel
// that its ground position falls in at the new scale.
TEST_P(PlanZoomKeys, StepKeepsTheVertexAtTheMiddle) {
  const GroundPoint vertex{200, 100};
  const QPoint picturePixel(Plan().ImageColumnOf(vertex.Y), Plan().ImageRowOf(vertex.X));
  DragPicture(picturePixel, FrameMiddle() - InFrame(vertex));
  ASSERT_EQ(InFrame(vertex), FrameMiddle());

  QTest::keyClick(Plan().zoomBar, GetParam().key);
  ASSERT_EQ(Plan().zoomBar->value(), GetParam().position);
  const QPoint off = InFrame(vertex) - FrameMiddle();
  EXPECT_LE(std::abs(off.x()), 1) << off.x();
  EXPECT_LE(std::abs(off.y()), 1) << off.y();
  EXPECT_TRUE(PictureCoversFrame());
}

INSTANTIATE_TEST_SUITE_P(Keys, PlanZoomKeys, ::testing::ValuesIn(kPageSteps), CaseName());

class PlanZoomLost : public PlanZoomTest, public ::testing::WithParamInterface<KeyCase> {};

const KeyCase kEnds[] = {
    // 400 pixels per metre: not even the fitted centre shows a station.
    {"End", Qt::Key_End, 100},
    {"Home", Qt::Key_Home, 1},
};

// The picture dragged until the frame shows only white: the step brings a station back.
TEST_P(PlanZoomLost, StepAfterADragFarAwayShowsAStation) {
  DragPicture(QPoint(1000, 1000), QPoint(900, 700));
  DragPicture(QPoint(1000, 1000), QPoint(900, 700));
  ASSERT_FALSE(StationInFrame());

  QTest::keyClick(Plan().zoomBar, GetParam().key);
  ASSERT_EQ(Plan().zoomBar->value(), GetParam().position);
  EXPECT_TRUE(StationInFrame());
  EXPECT_TRUE(PictureCoversFrame());
}

INSTANTIATE_TEST_SUITE_P(Keys, PlanZoomLost, ::testing::ValuesIn(kEnds), CaseName());

struct WheelCase {
  const char* name;
  std::vector<int> angles;  // of the wheel events, in eighths of a degree
  int position;             // of the zoom bar after them (from 5)
};

class PlanZoomWheel : public PlanZoomTest, public ::testing::WithParamInterface<WheelCase> {};

const WheelCase kWheels[] = {
    {"NotchAway", {120}, 6}, {"NotchToward", {-120}, 4},       {"TwoHalfNotches", {60, 60}, 6},
    {"HalfNotch", {60}, 5},  {"ThreeNotchesAtOnce", {360}, 8},
};

// The ground point under the pointer stays under it within a pixel.
TEST_P(PlanZoomWheel, KeepsTheGroundUnderThePointer) {
  const QPoint pointer(1130, 940);  // a picture pixel within the frame
  const QPoint inFrame = Plan().planView->pos() + pointer;
  const GroundPoint under{Plan().GroundXOfRow(pointer.y()), Plan().GroundYOfColumn(pointer.x())};

  for (const int angle : GetParam().angles) Wheel(pointer, angle);
  ASSERT_EQ(Plan().zoomBar->value(), GetParam().position);
  const QPoint off = InFrame(under) - inFrame;
  EXPECT_LE(std::abs(off.x()), 1) << off.x();
  EXPECT_LE(std::abs(off.y()), 1) << off.y();
  EXPECT_TRUE(PictureCoversFrame());
}

INSTANTIATE_TEST_SUITE_P(Turns, PlanZoomWheel, ::testing::ValuesIn(kWheels), CaseName());

// A notch while the picture is being dragged: the drag goes on from where the zoom put
// the picture, not from where it began.
TEST_F(PlanZoomTest, WheelDuringADragLetsTheDragGoOn) {
  const QPoint pointer(1130, 940);
  QTest::mousePress(Plan().planView, Qt::LeftButton, Qt::NoModifier, pointer);
  const QPoint screen = Plan().planView->mapToGlobal(pointer);
  Wheel(pointer, 120);
  ASSERT_EQ(Plan().zoomBar->value(), 6);
  const QPoint zoomed = Plan().planView->pos();
  // The pointer moved on by 30, 20 on the screen from where the notch was turned.
  const QPoint moved = Plan().planView->mapFromGlobal(screen + QPoint(30, 20));
  QTest::mouseMove(Plan().planView, moved);
  EXPECT_EQ(Plan().planView->pos(), zoomed + QPoint(30, 20));
  QTest::mouseRelease(Plan().planView, Qt::LeftButton, Qt::NoModifier, moved);
}

}  // namespace
}  // namespace mirvel
