// Distances, the angle at a vertex, the foot of a perpendicular and the order of the
// vertices round the traverse. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "core/errors.h"
#include "drawing/stake_out_geometry.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

struct AngleCase {
  const char* name;
  GroundPoint p, v, a;
  double degrees;  // exact double expected
  const char* text;
};

TEST(AngleAtVertex, ExactAnglesAndTheirText) {
  const AngleCase cases[] = {
      // Angle at V2 = (200, 100) from V1 = (100, 100) to P = (250, 150): obtuse, not 45.
      {"obtuse", {250, 150}, {200, 100}, {100, 100}, 135, "135°0’0”"},
      {"45 at V1", {150, 150}, {100, 100}, {200, 100}, 45.000000000000007, "45°0’0”"},
      {"right angle, whole sides", {100, 200}, {100, 100}, {200, 100}, 90, "90°0’0”"},
      // Sides 5, 5 and sqrt(50): Heron's sine rounds to a hair above 1 or to 1.
      {"right angle, slanted", {-4, 3}, {0, 0}, {3, 4}, 90, "90°0’0”"},
      {"right angle, irrational", {1.1, 1.1}, {0, 0}, {0.7, -0.7}, 90, "90°0’0”"},
      {"beyond the other vertex", {300, 100}, {100, 100}, {200, 100}, 0, "0°0’0”"},
      {"on the far side", {300, 100}, {200, 100}, {100, 100}, 180, "180°0’0”"},
      {"between the vertices", {150, 100}, {100, 100}, {200, 100}, 0, "0°0’0”"},
      {"point on the other vertex", {200, 100}, {100, 100}, {200, 100}, 0, "0°0’0”"},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const double angle = AngleAtVertex(c.p, c.v, c.a);
    EXPECT_NEAR(angle, c.degrees, 1e-13);
    EXPECT_EQ(DegreesToDmsText(angle), c.text);
  }
  // atan(50 / 150) = 18.4349488...°: 18°26’5.8”, truncated.
  const double small = AngleAtVertex({250, 150}, {100, 100}, {200, 100});
  EXPECT_NEAR(small, 18.43494882292201, 1e-12);
  EXPECT_EQ(DegreesToDmsText(small), "18°26’5”");
}

TEST(AngleAtVertex, PointOrOtherVertexOnTheVertexIsADivisionByZero) {
  EXPECT_EQ(ErrorText([] {
              AngleAtVertex({200, 100}, {200, 100}, {100, 100});
            }),
            "Деление на ноль при вычислении. Проверьте введённые числа.");
  EXPECT_EQ(ErrorText([] {
              AngleAtVertex({250, 150}, {100, 100}, {100, 100});
            }),
            "Деление на ноль при вычислении. Проверьте введённые числа.");
}

TEST(GroundDistance, Pythagoras) {
  EXPECT_EQ(GroundDistance({100, 100}, {103, 104}), 5);
  EXPECT_EQ(GroundDistance({250, 150}, {200, 100}), std::sqrt(5000.0));
  EXPECT_EQ(GroundDistance({7, 7}, {7, 7}), 0);
}

struct FootCase {
  const char* name;
  GroundPoint p, v2, v1, foot;
};

TEST(PerpendicularFoot, OnTheSideAndBeyondIt) {
  const FootCase cases[] = {
      {"diagonal side", {200, 100}, {200, 200}, {100, 100}, {150, 150}},
      {"side along Y", {160, 200}, {100, 300}, {100, 100}, {100, 200}},
      {"beyond V1", {50, 20}, {200, 100}, {100, 100}, {50, 100}},
      {"beyond V2", {260, -40}, {200, 100}, {100, 100}, {260, 100}},
      {"point on the line", {150, 100}, {200, 100}, {100, 100}, {150, 100}},
  };
  for (const FootCase& c : cases) {
    SCOPED_TRACE(c.name);
    const GroundPoint foot = FootOfPerpendicular(c.p, c.v2, c.v1);
    EXPECT_EQ(foot.X, c.foot.X);
    EXPECT_EQ(foot.Y, c.foot.Y);
  }
  EXPECT_EQ(ErrorText([] {
              FootOfPerpendicular({1, 2}, {5, 5}, {5, 5});
            }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
}

TEST(CirclePoint, StartsNorthOfEastAndCloses) {
  // Degree 90: due north of the centre (X grows); degree 360: due east.
  const GroundPoint north = CirclePoint({100, 100}, 10, 90);
  EXPECT_NEAR(north.X, 110, 1e-12);
  EXPECT_NEAR(north.Y, 100, 1e-12);
  const GroundPoint east = CirclePoint({100, 100}, 10, 360);
  const GroundPoint closing = CirclePoint({100, 100}, 10, 0);
  EXPECT_NEAR(east.X, closing.X, 1e-12);
  EXPECT_NEAR(east.Y, 110, 1e-12);
}

struct MergeCase {
  const char* name;
  GroundPoint v1, v2, p;
  GroundPoint mergedV2, mergedP;
};

TEST(MergeCoincident, WithinAMillimetreIsOnePlace) {
  const MergeCase cases[] = {
      {"apart", {100, 100}, {200, 100}, {150, 150}, {200, 100}, {150, 150}},
      {"point 0.9 mm from V2", {100, 100}, {200, 100}, {200.0009, 100}, {200, 100}, {200, 100}},
      {"point 1.1 mm from V2",
       {100, 100},
       {200, 100},
       {200.0011, 100},
       {200, 100},
       {200.0011, 100}},
      {"point a hair off V1", {100, 100}, {200, 100}, {100, 100 + 2e-12}, {200, 100}, {100, 100}},
      {"vertices 0.5 mm apart, point on the second",
       {100, 100},
       {100, 100.0005},
       {100, 100.0005},
       {100, 100},
       {100, 100}},
      // Within a millimetre of both (vertices 1.5 mm apart): the nearer one.
      {"nearer of two", {0, 0}, {0, 0.0015}, {0, 0.0009}, {0, 0.0015}, {0, 0.0015}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StakeOutPoints merged = MergeCoincident(c.v1, c.v2, c.p);
    EXPECT_EQ(merged.V1.X, c.v1.X);
    EXPECT_EQ(merged.V1.Y, c.v1.Y);
    EXPECT_EQ(merged.V2.X, c.mergedV2.X);
    EXPECT_EQ(merged.V2.Y, c.mergedV2.Y);
    EXPECT_EQ(merged.P.X, c.mergedP.X);
    EXPECT_EQ(merged.P.Y, c.mergedP.Y);
  }
}

TEST(SideOfLine, RightIsClockwise) {
  // Looking north from (100, 100) to (200, 100): east (larger Y) is on the right.
  EXPECT_EQ(SideOfLine({100, 100}, {200, 100}, {150, 150}), 1);
  EXPECT_EQ(SideOfLine({100, 100}, {200, 100}, {150, 50}), -1);
  EXPECT_EQ(SideOfLine({100, 100}, {200, 100}, {300, 100}), 0);
  // Looking east, south (smaller X) is on the right.
  EXPECT_EQ(SideOfLine({0, 0}, {0, 10}, {-5, 5}), 1);
  EXPECT_EQ(SideOfLine({0, 0}, {0, 0}, {-5, 5}), 0);
}

TEST(DistanceToSide, ToTheSegment) {
  // Side from (100, 100) to (200, 100).
  EXPECT_EQ(DistanceToSide({150, 130}, {100, 100}, {200, 100}), 30);  // beside it
  EXPECT_EQ(DistanceToSide({230, 140}, {100, 100}, {200, 100}), 50);  // beyond V2: to V2
  EXPECT_EQ(DistanceToSide({60, 70}, {100, 100}, {200, 100}), 50);    // behind V1: to V1
  EXPECT_EQ(DistanceToSide({200, 100}, {100, 100}, {200, 100}), 0);
}

}  // namespace
}  // namespace mirvel
