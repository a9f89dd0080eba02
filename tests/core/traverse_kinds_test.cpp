// Linked and hanging traverses, the closed traverse with left-hand angles, and the area
// of a closed traverse's polygon.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "core/adjustment.h"
#include "core/angles.h"
#include "core/checked_math.h"
#include "core/errors.h"
#include "core/least_squares.h"
#include "core/plot_area.h"
#include "core/tolerances.h"
#include "core/traverse_store.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

// A linked traverse built for this test (no published one is copied): true points A, B,
// 1, 2, 3, C, D; the angles at B, 1, 2, 3, C and the sides measured from them, rounded
// to whole seconds and centimetres and given errors of a few seconds and centimetres.
// The expected figures come from tests/core/linked_traverse_reference.py, an
// independent computation in plain double arithmetic.
constexpr GroundPoint kA{6215.47, 4612.83};
constexpr GroundPoint kB{5873.26, 4905.18};
constexpr GroundPoint kC{6010.58, 5627.39};
constexpr GroundPoint kD{6298.70, 5901.64};
// Right-hand angles at B, 1, 2, 3, C; the left-hand ones are 360° minus these.
const DmsAngle kRightAngles[] = {
    {255, 49, 24}, {136, 7, 54}, {240, 16, 2}, {126, 37, 30}, {237, 3, 36}};
const DmsAngle kLeftAngles[] = {
    {104, 10, 36}, {223, 52, 6}, {119, 43, 58}, {233, 22, 30}, {122, 56, 24}};
const double kSides[] = {220.49, 194.71, 198.33, 196.62};  // B-1, 1-2, 2-3, 3-C

// The store as the hand-over leaves a linked traverse: rows 1 ... 3 the new points
// (angle, side to the next point), row 4 "C" (the angle at C, side B-1).
TraverseStore LinkedStore(const DmsAngle (&angles)[5], AngleSide side, LinearMisclosureRule rule) {
  TraverseStore store;
  store.PointA = kA;
  store.PointB = kB;
  store.TieAngle = angles[0];
  store.VertexCount = 4;
  for (std::size_t k = 0; k < 4; ++k) {
    store.MeasuredAngles[k] = DmsToDegrees(angles[k + 1]);
    store.Distances[k] = kSides[k];
  }
  store.Settings.Kind = TraverseKind::Linked;
  store.Settings.Angles = side;
  store.Settings.Distribution = rule;
  store.Settings.End = kC;
  store.Settings.EndOrientation = kD;
  return store;
}

struct LinkedCase {
  const char* name;
  const DmsAngle (*angles)[5];
  AngleSide side;
  LinearMisclosureRule rule;
  double theoreticalSum;     // Σβ_theor, whole seconds
  double angularMisclosure;  // seconds
  GroundPoint points[3];     // adjusted 1, 2, 3 (the reference script)
};

// Right and left angles give the same coordinates; the rules differ in the millimetres.
const GroundPoint kEqualPoints[] = {{5971.045327508347, 5102.797542093888},
                                    {5912.358566081059, 5288.4600073530155},
                                    {6046.918375101757, 5434.151457907747}};
const GroundPoint kProportionalPoints[] = {{5971.044206389272, 5102.797832950838},
                                           {5912.357933783015, 5288.460171392932},
                                           {6046.9180055586785, 5434.151553779964}};
const LinkedCase kLinkedCases[] = {
    {"right, equal",
     &kRightAngles,
     AngleSide::Right,
     LinearMisclosureRule::Equal,
     995 * 3600 + 54 * 60 + 20,
     6,
     {kEqualPoints[0], kEqualPoints[1], kEqualPoints[2]}},
    {"right, proportional",
     &kRightAngles,
     AngleSide::Right,
     LinearMisclosureRule::Proportional,
     995 * 3600 + 54 * 60 + 20,
     6,
     {kProportionalPoints[0], kProportionalPoints[1], kProportionalPoints[2]}},
    {"left, equal",
     &kLeftAngles,
     AngleSide::Left,
     LinearMisclosureRule::Equal,
     804 * 3600 + 5 * 60 + 40,
     -6,
     {kEqualPoints[0], kEqualPoints[1], kEqualPoints[2]}},
    {"left, proportional",
     &kLeftAngles,
     AngleSide::Left,
     LinearMisclosureRule::Proportional,
     804 * 3600 + 5 * 60 + 40,
     -6,
     {kProportionalPoints[0], kProportionalPoints[1], kProportionalPoints[2]}},
};

TEST(LinkedTraverse, ReproducesTheIndependentComputation) {
  for (const LinkedCase& c : kLinkedCases) {
    SCOPED_TRACE(c.name);
    TraverseStore store = LinkedStore(*c.angles, c.side, c.rule);
    AdjustmentResults results;
    AdjustTraverse(store, results);
    EXPECT_EQ(DmsToText(results.DirectionAngleAB), "139°29’33”");
    EXPECT_EQ(DmsToText(results.DirectionAngleCD), "43°35’13”");
    EXPECT_NEAR(results.TheoreticalAngleSum * 3600, c.theoreticalSum, 1e-6);
    EXPECT_NEAR(results.AngularMisclosure * 3600, c.angularMisclosure, 1e-6);
    // Permissible 1′√m with m = 5 angles.
    EXPECT_EQ(DegreesToDmsText(results.PermissibleMisclosure), "0°2’14”");
    EXPECT_NEAR(store.CorrectedTieAngle - store.MeasuredAngles[0] -
                    (DmsToDegrees((*c.angles)[0]) - store.MeasuredAngles[0]),
                -results.AngularMisclosure / 5, 1e-12);
    const double directions[] = {63.6695, 107.53816666666665, 47.271277777777726,
                                 100.64661111111104};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(store.DirectionAngles[k], directions[k], 1e-9);
    EXPECT_NEAR(results.MisclosureX, 0.05059321086980617, 1e-9);
    EXPECT_NEAR(results.MisclosureY, -0.013125623615565019, 1e-9);
    EXPECT_NEAR(results.AbsoluteMisclosure, 0.05226810673263526, 1e-9);
    EXPECT_EQ(results.TheoreticalIncrementSumX, StoreDouble(static_cast<long double>(kC.X) - kB.X));
    EXPECT_EQ(results.TheoreticalIncrementSumY, StoreDouble(static_cast<long double>(kC.Y) - kB.Y));
    EXPECT_EQ(RelativeMisclosureDenominator(results), 15500.0);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(store.CoordsX[k], c.points[k].X, 1e-8) << k;
      EXPECT_NEAR(store.CoordsY[k], c.points[k].Y, 1e-8) << k;
    }
    // The last computed point is C itself, and the corrected sums are C - B.
    EXPECT_NEAR(store.CoordsX[3], kC.X, 1e-9);
    EXPECT_NEAR(store.CoordsY[3], kC.Y, 1e-9);
    EXPECT_NEAR(results.CorrectedIncrementSumX, kC.X - kB.X, 1e-9);
    EXPECT_NEAR(results.CorrectedIncrementSumY, kC.Y - kB.Y, 1e-9);
    EXPECT_TRUE(AngularMisclosureVerdict(results).Permissible);
    EXPECT_TRUE(RelativeMisclosureVerdict(results, 2000).Permissible);
    EXPECT_FALSE(results.HasArea);
  }
}

// One angle 3′ off and one side 0.40 m long: both tolerances exceeded.
TEST(LinkedTraverse, OverItsTolerances) {
  TraverseStore store =
      LinkedStore(kRightAngles, AngleSide::Right, LinearMisclosureRule::Proportional);
  store.MeasuredAngles[0] = DmsToDegrees({136, 10, 54});  // the angle at 1
  store.Distances[2] += 0.40;
  AdjustmentResults results;
  AdjustTraverse(store, results);
  const Verdict angular = AngularMisclosureVerdict(results);
  EXPECT_FALSE(angular.Permissible);
  EXPECT_EQ(angular.Text, "Угловая невязка 0°3’6” превышает допустимую (предельная 0°2’14”)");
  EXPECT_FALSE(RelativeMisclosureVerdict(results, 2000).Permissible);
}

TEST(LinkedTraverse, FaultsOfTheKnownPoints) {
  TraverseStore store = LinkedStore(kRightAngles, AngleSide::Right, LinearMisclosureRule::Equal);
  AdjustmentResults results;
  store.Settings.EndOrientation = kC;
  EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kEndPointsCoincideText);
  store.Settings.End.reset();
  EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kEndPointsMissingText);
}

// The least squares of the store's linked traverse: A, B, C, D held, the three new
// points adjusted with r = (n + 2) + (n + 1) - 2n = 3; the right-hand and the
// left-hand angles of the same traverse give the same points, which lie within a few
// centimetres of the classical ones (misclosures of a few centimetres). A hanging
// traverse has nothing to check it: no result, and the reason.
TEST(LinkedTraverse, LeastSquaresOfTheStoreByItsKind) {
  std::vector<LsqPointResult> right;
  for (const AngleSide side : {AngleSide::Right, AngleSide::Left}) {
    SCOPED_TRACE(side == AngleSide::Right ? "right" : "left");
    TraverseStore store = LinkedStore(side == AngleSide::Right ? kRightAngles : kLeftAngles, side,
                                      LinearMisclosureRule::Proportional);
    AdjustmentResults results;
    AdjustTraverse(store, results);
    const LeastSquaresAdjustment lsq = AdjustTraverseByLeastSquares(store);
    ASSERT_TRUE(lsq.Result.Adjusted) << lsq.Result.Reason;
    EXPECT_EQ(lsq.Result.Redundancy, 3);
    ASSERT_EQ(lsq.Result.Points.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      const LsqPointResult& point = lsq.Result.Points[k];
      EXPECT_EQ(lsq.Network.Points[point.Point].Name, std::to_string(k + 1));
      EXPECT_NEAR(point.X, store.CoordsX[k], 0.05);
      EXPECT_NEAR(point.Y, store.CoordsY[k], 0.05);
      if (!right.empty()) {
        EXPECT_NEAR(point.X, right[k].X, 1e-6);
        EXPECT_NEAR(point.Y, right[k].Y, 1e-6);
        EXPECT_NEAR(point.M, right[k].M, 1e-9);
      }
    }
    right = lsq.Result.Points;
  }
  TraverseStore store = LinkedStore(kRightAngles, AngleSide::Right, LinearMisclosureRule::Equal);
  store.Settings.Kind = TraverseKind::Hanging;
  const LeastSquaresAdjustment none = AdjustTraverseByLeastSquares(store);
  EXPECT_FALSE(none.Result.Adjusted);
  EXPECT_EQ(none.Result.Reason, kLsqNoRedundancyText);
}

// A hanging traverse B, 1, 2, 3 of the same measurements: coordinates as the forward
// computation gives them from the measured angles, with nothing corrected.
TEST(HangingTraverse, IsTheForwardComputation) {
  for (const AngleSide side : {AngleSide::Right, AngleSide::Left}) {
    const DmsAngle(&angles)[5] = side == AngleSide::Right ? kRightAngles : kLeftAngles;
    TraverseStore store;
    store.PointA = kA;
    store.PointB = kB;
    store.TieAngle = angles[0];
    store.VertexCount = 3;
    // Rows 1, 2: angle, side to the next point; row 3: no angle, side B-1.
    store.MeasuredAngles[0] = DmsToDegrees(angles[1]);
    store.MeasuredAngles[1] = DmsToDegrees(angles[2]);
    store.Distances[0] = kSides[0];
    store.Distances[1] = kSides[1];
    store.Distances[2] = kSides[2];
    store.Settings.Kind = TraverseKind::Hanging;
    store.Settings.Angles = side;
    store.Settings.Distribution = LinearMisclosureRule::Proportional;
    AdjustmentResults results;
    AdjustTraverse(store, results);

    double direction = DmsToDegrees(results.DirectionAngleAB);
    double x = kB.X;
    double y = kB.Y;
    for (std::size_t k = 0; k < 3; ++k) {
      const double angle = DmsToDegrees(angles[k]);
      direction = side == AngleSide::Right ? direction + 180 - angle : direction + angle - 180;
      direction = std::fmod(direction + 720, 360);
      x += kSides[k] * std::cos(direction * std::numbers::pi / 180);
      y += kSides[k] * std::sin(direction * std::numbers::pi / 180);
      EXPECT_NEAR(store.CoordsX[k], x, 1e-8) << k;
      EXPECT_NEAR(store.CoordsY[k], y, 1e-8) << k;
      EXPECT_EQ(store.CorrectedIncrementsX[k], store.IncrementsX[k]);
      EXPECT_EQ(store.CorrectedIncrementsY[k], store.IncrementsY[k]);
    }
    EXPECT_EQ(store.CorrectedTieAngle, DmsToDegrees(angles[0]));
    EXPECT_EQ(results.AngularMisclosure, 0);
    EXPECT_EQ(results.AbsoluteMisclosure, 0);
    // The adjusted 1, 2, 3 of the linked traverse differ from these only by the
    // corrections: a few centimetres.
    EXPECT_NEAR(store.CoordsX[2], kEqualPoints[2].X, 0.1);
  }
}

// A closed square run counter-clockwise with left-hand angles: the same polygon as the
// clockwise square with right-hand angles, and its area.
TEST(ClosedTraverse, LeftAnglesAndArea) {
  TraverseStore right =
      MakeStore({100, 90}, {100, 100}, {90, 0, 0},
                {{{90, 0, 0}, 10}, {{90, 0, 0}, 10}, {{90, 0, 0}, 10}, {{90, 0, 0}, 10}});
  TraverseStore left = right;
  left.Settings.Angles = AngleSide::Left;
  AdjustmentResults rightResults;
  AdjustmentResults leftResults;
  AdjustTraverse(right, rightResults);
  AdjustTraverse(left, leftResults);
  // AB points east; the right-hand square leaves B to the south, the left-hand one to
  // the north: mirror images about the line AB.
  EXPECT_NEAR(right.CoordsX[0], 90, 1e-9);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(left.CoordsX[k] - 100, -(right.CoordsX[k] - 100), 1e-9) << k;
    EXPECT_NEAR(left.CoordsY[k], right.CoordsY[k], 1e-9) << k;
  }
  EXPECT_NEAR(left.CoordsX[3], 100, 1e-9);
  EXPECT_NEAR(left.CoordsY[3], 100, 1e-9);
  for (const AdjustmentResults* results : {&rightResults, &leftResults}) {
    EXPECT_TRUE(results->HasArea);
    EXPECT_NEAR(results->Area, 100, 1e-9);
    EXPECT_NEAR(results->AreaCheck, 100, 1e-9);
  }
}

TEST(GaussArea, Polygons) {
  struct Case {
    const char* name;
    std::vector<GroundPoint> polygon;
    double area;  // by hand
  };
  const Case cases[] = {
      {"square of 10 m", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
      {"the square the other way round", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
      // A plot of 1 ha and a quarter, far from the origin: a rectangle 100 x 150 less the
      // triangle cut off at one corner (50 x 50 / 2 = 1250): 15000 - 1250 = 13750 m².
      {"plot with a cut corner",
       {{6000100, 4000000},
        {6000100, 4000100},
        {6000050, 4000150},
        {6000000, 4000150},
        {6000000, 4000000}},
       13750},
      {"segment", {{0, 0}, {5, 5}}, 0},
      {"collinear", {{0, 0}, {1, 1}, {2, 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PolygonArea> area = GaussArea(c.polygon);
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->Area, c.area);
    EXPECT_EQ(area->CheckArea, c.area);
  }
  EXPECT_FALSE(GaussArea(std::vector<GroundPoint>{{0, 0}, {0, 1e300}, {1e300, 0}}).has_value());
}

// The sample's polygon: the two Gauss forms agree to 1e-6 of the area.
TEST(GaussArea, SampleTraverseFormsAgree) {
  TraverseStore store = SampleStore();
  AdjustmentResults results;
  AdjustTraverse(store, results);
  ASSERT_TRUE(results.HasArea);
  EXPECT_GT(results.Area, 2000);
  EXPECT_LT(std::fabs(results.Area - results.AreaCheck), 1e-6 * results.Area);
  // The polygon B, 1, 2, 3, 4 as the sheet prints it, to the centimetre, gives the same
  // area to within the rounding of those centimetres.
  const std::vector<GroundPoint> printed = {{9619.14, 9076.78},
                                            {9590.70, 9129.13},
                                            {9547.88, 9101.35},
                                            {9560.32, 9062.01},
                                            {9588.22, 9038.33}};
  EXPECT_NEAR(GaussArea(printed)->Area, results.Area, 2.0);
}

TEST(GaussArea, AreaLine) {
  struct Case {
    const char* name;
    double area;
    const char* separator;
    const char* line;
  };
  const Case cases[] = {
      {"the issue's example", 140493.14, ",", "Площадь полигона: 140 493,1 м² (14,0493 га)"},
      {"point separator", 140493.14, ".", "Площадь полигона: 140 493.1 м² (14.0493 га)"},
      {"small", 100, ",", "Площадь полигона: 100,0 м² (0,0100 га)"},
      {"a group exactly", 1000, ",", "Площадь полигона: 1 000,0 м² (0,1000 га)"},
      {"millions", 12345678.96, ",", "Площадь полигона: 12 345 679,0 м² (1234,5679 га)"},
      {"nothing", 0, ",", "Площадь полигона: 0,0 м² (0,0000 га)"},
  };
  for (const Case& c : cases) {
    const SeparatorScope separator(c.separator);
    EXPECT_EQ(AreaLine(c.area), c.line) << c.name;
  }
}

}  // namespace
}  // namespace mirvel
