// The adjustment of a closed traverse: the built-in sample data set, the square, the
// bearing of the tie line in every direction, and the faults that stop a pass.

#include "core/adjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <numbers>
#include <string>

#include "core/angles.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/traverse_store.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

// An overflow in the adjustment, as the user reads it.
const char kOverflowInAdjustment[] =
    "Слишком большое число при вычислении координат хода. Проверьте измеренные углы, "
    "проложения и координаты пунктов A и B: одно из чисел слишком велико или ход вырожден.";

// The quarter texts as Cyrillic code points, so a Latin look-alike ("CB") fails.
const std::string kNorthEast = "\u0421\u0412";  // СВ
const std::string kSouthEast = "\u042E\u0412";  // ЮВ
const std::string kSouthWest = "\u042E\u0417";  // ЮЗ
const std::string kNorthWest = "\u0421\u0417";  // СЗ

// A square of side 10 with B = (100, 100), the tie angle and every angle 90 degrees.
TraverseStore SquareStore(GroundPoint a) {
  return MakeStore(a, {100, 100}, {90, 0, 0},
                   {{{90, 0, 0}, 10}, {{90, 0, 0}, 10}, {{90, 0, 0}, 10}, {{90, 0, 0}, 10}});
}

struct SampleSide {
  double direction;  // degrees, to 4 decimals
  const std::string* quarter;
  double rhumb;                                     // degrees, to 4 decimals
  double incrementX, incrementY;                    // to 0.01
  double correctedIncrementX, correctedIncrementY;  // to 0.01
  double coordX, coordY;                            // of vertex k+1, to 0.01
};

// The worked coordinate sheet of the sample: side 0 leaves B, side 4 returns to it.
const SampleSide kSampleSides[] = {
    {118.5089, &kSouthEast, 61.4911, -28.43, 52.35, -28.44, 52.35, 9590.70, 9129.13},
    {212.9722, &kSouthWest, 32.9722, -42.82, -27.78, -42.82, -27.78, 9547.88, 9101.35},
    {287.5606, &kNorthWest, 72.4394, 12.45, -39.34, 12.44, -39.34, 9560.32, 9062.01},
    {319.6822, &kNorthWest, 40.3178, 27.91, -23.68, 27.90, -23.68, 9588.22, 9038.33},
    {51.1956, &kNorthEast, 51.1956, 30.92, 38.45, 30.92, 38.45, 9619.14, 9076.78},
};

class SampleAdjustment : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = SampleStore();
    AdjustTraverse(store_, results_);
  }
  SeparatorScope comma_{","};
  TraverseStore store_;
  AdjustmentResults results_;
};

TEST_F(SampleAdjustment, TieLineAndAngleSums) {
  // The summary shows the tie line to 3 decimals.
  EXPECT_EQ(NumberText(RoundToDecimals(3, results_.DeltaXAB)), "25,99");
  EXPECT_EQ(NumberText(RoundToDecimals(3, results_.DeltaYAB)), "347,74");
  EXPECT_EQ(DmsToText(results_.DirectionAngleAB), "85°43’32”");
  EXPECT_NEAR(results_.MeasuredAngleSum, 540.025, 1e-9);
  EXPECT_EQ(results_.TheoreticalAngleSum, 540.0);
  EXPECT_EQ(DegreesToDmsText(results_.TheoreticalAngleSum), "540°0’0”");
  // sqrt(5) minutes of arc.
  EXPECT_NEAR(results_.PermissibleMisclosure, 0.037268, 5e-7);
  EXPECT_EQ(DegreesToDmsText(results_.PermissibleMisclosure), "0°2’14”");
  // 1'30", shared out as -0.005 degrees per angle.
  EXPECT_NEAR(results_.AngularMisclosure, 0.025, 1e-9);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_NEAR(store_.CorrectedAngles[k] - store_.MeasuredAngles[k], -0.005, 1e-9) << k;
  }
}

TEST_F(SampleAdjustment, EverySide) {
  for (std::size_t k = 0; k < 5; ++k) {
    const SampleSide& side = kSampleSides[k];
    SCOPED_TRACE("side " + std::to_string(k));
    EXPECT_NEAR(store_.DirectionAngles[k], side.direction, 5e-5);
    EXPECT_EQ(QuarterText(store_.RhumbQuarters[k]), *side.quarter);
    EXPECT_NEAR(store_.Rhumbs[k], side.rhumb, 5e-5);
    EXPECT_EQ(RoundToDecimals(2, store_.IncrementsX[k]), side.incrementX);
    EXPECT_EQ(RoundToDecimals(2, store_.IncrementsY[k]), side.incrementY);
    EXPECT_EQ(RoundToDecimals(2, store_.CorrectedIncrementsX[k]), side.correctedIncrementX);
    EXPECT_EQ(RoundToDecimals(2, store_.CorrectedIncrementsY[k]), side.correctedIncrementY);
    EXPECT_EQ(RoundToDecimals(2, store_.CoordsX[k]), side.coordX);
    EXPECT_EQ(RoundToDecimals(2, store_.CoordsY[k]), side.coordY);
  }
}

TEST_F(SampleAdjustment, LinearMisclosure) {
  EXPECT_NEAR(results_.IncrementSumX, 0.022946, 5e-7);
  EXPECT_NEAR(results_.IncrementSumY, 0.000849, 5e-7);
  EXPECT_NEAR(results_.AbsoluteMisclosure, 0.022962, 5e-7);
  EXPECT_EQ(NumberText(results_.Perimeter), "237,81");
  // The relative misclosure 1/10357 of the summary.
  EXPECT_EQ(RoundToDecimals(0, results_.Perimeter / results_.AbsoluteMisclosure), 10357.0);
  // The corrected increments close up to rounding noise.
  EXPECT_NEAR(results_.CorrectedIncrementSumX, 0.0, 1e-12);
  EXPECT_NEAR(results_.CorrectedIncrementSumY, 0.0, 1e-12);
  // The closing point is B.
  EXPECT_NEAR(store_.CoordsX[4], store_.PointB.X, 1e-9);
  EXPECT_NEAR(store_.CoordsY[4], store_.PointB.Y, 1e-9);
}

TEST_F(SampleAdjustment, ResetKeepsOnlyTheTieLineDirection) {
  ResetResults(results_);
  EXPECT_EQ(DmsToText(results_.DirectionAngleAB), "85°43’32”");
  const double values[] = {results_.DeltaXAB,
                           results_.DeltaYAB,
                           results_.MeasuredAngleSum,
                           results_.TheoreticalAngleSum,
                           results_.PermissibleMisclosure,
                           results_.AngularMisclosure,
                           results_.Perimeter,
                           results_.IncrementSumX,
                           results_.IncrementSumY,
                           results_.AbsoluteMisclosure,
                           results_.CorrectedIncrementSumX,
                           results_.CorrectedIncrementSumY};
  for (double value : values) EXPECT_EQ(value, 0.0);
}

struct SquareCase {
  const char* name;
  GroundPoint a;             // B is (100, 100); the tie angle and every angle 90 degrees
  const char* tieDirection;  // DirectionAngleAB
  double directions[4];
  const std::string* quarters[4];
  GroundPoint vertices[4];  // 1, 2, 3 and B again
};

// A square of side 10 turning right at every vertex, approached from each side of B.
// A from the west gives the worked example: 180, 270, then 360 reduced to 0, then 90.
// The others are the same square turned by whole quarters, worked out by hand.
const SquareCase kSquareCases[] = {
    {"A west of B",
     {100, 50},
     "90°0’0”",
     {180, 270, 0, 90},
     {&kSouthWest, &kNorthWest, &kNorthEast, &kSouthEast},
     {{90, 100}, {90, 90}, {100, 90}, {100, 100}}},
    {"A south of B",
     {50, 100},
     "0°0’0”",
     {90, 180, 270, 0},
     {&kSouthEast, &kSouthWest, &kNorthWest, &kNorthEast},
     {{100, 110}, {90, 110}, {90, 100}, {100, 100}}},
    {"A east of B",
     {100, 150},
     "270°0’0”",
     {0, 90, 180, 270},
     {&kNorthEast, &kSouthEast, &kSouthWest, &kNorthWest},
     {{110, 100}, {110, 110}, {100, 110}, {100, 100}}},
    {"A north of B",
     {150, 100},
     "180°0’0”",
     {270, 0, 90, 180},
     {&kNorthWest, &kNorthEast, &kSouthEast, &kSouthWest},
     {{100, 90}, {110, 90}, {110, 100}, {100, 100}}},
};

TEST(SquareAdjustment, ClosesFromEverySide) {
  SeparatorScope comma(",");
  for (const auto& c : kSquareCases) {
    SCOPED_TRACE(c.name);
    TraverseStore store = SquareStore(c.a);
    AdjustmentResults results;
    AdjustTraverse(store, results);
    EXPECT_EQ(DmsToText(results.DirectionAngleAB), c.tieDirection);
    EXPECT_EQ(results.AngularMisclosure, 0.0);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(store.DirectionAngles[k], c.directions[k]) << k;
      EXPECT_EQ(QuarterText(store.RhumbQuarters[k]), *c.quarters[k]) << k;
      EXPECT_NEAR(store.CoordsX[k], c.vertices[k].X, 1e-9) << k;
      EXPECT_NEAR(store.CoordsY[k], c.vertices[k].Y, 1e-9) << k;
    }
    // The sides along the axes leave only rounding noise, which counts as no misclosure.
    EXPECT_EQ(results.IncrementSumX, 0.0);
    EXPECT_EQ(results.IncrementSumY, 0.0);
    EXPECT_EQ(results.AbsoluteMisclosure, 0.0);
  }
}

TEST(SquareAdjustment, DirectionOfExactly360BecomesZero) {
  TraverseStore store = SquareStore({100, 50});
  AdjustmentResults results;
  AdjustTraverse(store, results);
  EXPECT_EQ(store.DirectionAngles[2], 0.0);
  EXPECT_EQ(store.RhumbQuarters[2], Quarter::NorthEast);
  EXPECT_EQ(store.Rhumbs[2], 0.0);
  EXPECT_EQ(store.IncrementsX[2], 10.0);
}

struct BearingCase {
  const char* name;
  GroundPoint b;  // A is the origin
  const char* direction;
};

// Bearings clockwise from north: atan(4/3) = 53.1301024 degrees = 53 7'48.37"; the
// other quarters are 180 - 53.1301024, 180 + 53.1301024 and 360 - 53.1301024.
const BearingCase kBearingCases[] = {
    {"north-east", {3, 4}, "53°7’48”"},
    {"south-east", {-3, 4}, "126°52’11”"},
    {"south-west", {-3, -4}, "233°7’48”"},
    {"north-west", {3, -4}, "306°52’11”"},
    {"north", {5, 0}, "0°0’0”"},
    {"east", {0, 5}, "90°0’0”"},
    {"south", {-5, 0}, "180°0’0”"},
    {"west", {0, -5}, "270°0’0”"},
    // Just west of north: the bearing lies a hair below 360 and must not come out as
    // 360 or as a negative angle.
    {"a hair west of north", {1e10, -1e-10}, "0°0’0”"},
};

TEST(TieLine, BearingInEveryDirection) {
  SeparatorScope comma(",");
  for (const auto& c : kBearingCases) {
    TraverseStore store = MakeStore({0, 0}, c.b, {0, 0, 0}, {{{0, 0, 0}, 0}});
    AdjustmentResults results;
    AdjustTraverse(store, results);
    EXPECT_EQ(DmsToText(results.DirectionAngleAB), c.direction) << c.name;
    // Side 0 follows the tie line straight on (tie angle 0): bearing + 180.
    EXPECT_GE(store.DirectionAngles[0], 0.0) << c.name;
    EXPECT_LT(store.DirectionAngles[0], 360.0) << c.name;
  }
}

TEST(TieLine, CoincidentPointsHaveNoDirection) {
  TraverseStore store = SampleStore();
  store.PointA = store.PointB;
  store.DirectionAngles[0] = 12.5;  // left by an earlier pass
  AdjustmentResults results;
  results.DirectionAngleAB = {1, 2, 3};
  results.DeltaXAB = 7;
  EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kTiePointsCoincideText);
  // The tie line was computed before the error; nothing after it.
  EXPECT_EQ(results.DeltaXAB, 0.0);
  EXPECT_EQ(results.DeltaYAB, 0.0);
  EXPECT_EQ(results.DirectionAngleAB.Seconds, 3.0);
  EXPECT_EQ(results.MeasuredAngleSum, 0.0);
  EXPECT_EQ(store.DirectionAngles[0], 12.5);
}

TEST(DirectionAngles, EverySideGetsItsOwnQuarter) {
  // Tie line due east (90), tie angle 260: side 0 at 90 + 180 - 260 = 10. Angles 200,
  // -10, -10 add up to 180 for N = 3, so nothing is corrected. Side 1: 10 + 180 - 200 =
  // -10, brought to 350; side 2: 350 + 180 + 10 = 540, brought to 180.
  TraverseStore store = MakeStore({100, 50}, {100, 100}, {260, 0, 0},
                                  {{{200, 0, 0}, 10}, {{-10, 0, 0}, 10}, {{-10, 0, 0}, 10}});
  // Stale contents of an earlier pass that must not be used.
  store.RhumbQuarters.fill(Quarter::SouthEast);
  store.Rhumbs.fill(45);
  AdjustmentResults results;
  AdjustTraverse(store, results);
  const double directions[] = {10, 350, 180};
  const std::string* quarters[] = {&kNorthEast, &kNorthWest, &kSouthWest};
  const double rhumbs[] = {10, 10, 0};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(store.DirectionAngles[k], directions[k], 1e-12) << k;
    EXPECT_EQ(QuarterText(store.RhumbQuarters[k]), *quarters[k]) << k;
    EXPECT_NEAR(store.Rhumbs[k], rhumbs[k], 1e-12) << k;
  }
  // Side 1 points north-west: +X, -Y.
  EXPECT_NEAR(store.IncrementsX[1], 10 * std::cos(10 / 180.0 * std::numbers::pi), 1e-12);
  EXPECT_NEAR(store.IncrementsY[1], -10 * std::sin(10 / 180.0 * std::numbers::pi), 1e-12);
}

TEST(DirectionAngles, FirstSideBeforeTheTieLineIsBroughtIntoRange) {
  // Tie line due east (90), tie angle 300: side 0 at 90 + 180 - 300 = -30, so 330.
  TraverseStore store = MakeStore({100, 50}, {100, 100}, {300, 0, 0}, {{{0, 0, 0}, 10}});
  AdjustmentResults results;
  AdjustTraverse(store, results);
  EXPECT_NEAR(store.DirectionAngles[0], 330.0, 1e-12);
  EXPECT_EQ(store.RhumbQuarters[0], Quarter::NorthWest);
  EXPECT_NEAR(store.Rhumbs[0], 30.0, 1e-12);
}

// Values that show where each statement rounds: a direction of 360° or more is stored
// first and then loses 360° from the stored double; sums round at each addition.
struct RoundingCase {
  const char* name;
  TraverseStore store;
  std::size_t side;       // the side or vertex slot whose figures are checked
  const char* direction;  // DegreesToDmsText of DirectionAngles[side]
  const char* rhumb;      // quarter ":" DegreesToDmsText of Rhumbs[side]
  const char* coordY;     // NumberText of CoordsY[side] to the centimetre, as the sheet
};

TEST(StatementRounding, FiguresAsTheSheetShowsThem) {
  SeparatorScope comma{","};
  const RoundingCase cases[] = {
      // Side 2 comes out at 506.15...° and is reduced after it is stored. Its rhumb,
      // 180° less it, lies a hair below 33°50'46" and reads so.
      {"direction reduced after storing",
       MakeStore({-99779, -49217.4}, {-99781.2, -49217.8}, {79, 36, 57},
                 {{{68, 31, 3}, 17.24}, {{76, 1, 3}, 27.64}, {{35, 27, 54}, 28.83}}),
       2, "146°9’14”", "ЮВ:33°50’46”", nullptr},
      // B computed round the traverse reads as B was entered.
      {"closing point is B as entered",
       MakeStore({304.295, 180.135}, {404.295, 180.135}, {347, 0, 50},
                 {{{38, 33, 14}, 120.91}, {{60, 17, 36}, 76.28}, {{81, 10, 0}, 106.28}}),
       2, nullptr, nullptr, "180,13"},
  };
  for (RoundingCase c : cases) {
    SCOPED_TRACE(c.name);
    AdjustmentResults results;
    AdjustTraverse(c.store, results);
    if (c.direction) {
      EXPECT_EQ(DegreesToDmsText(c.store.DirectionAngles[c.side]), c.direction);
    }
    if (c.rhumb) {
      EXPECT_EQ(std::string(QuarterText(c.store.RhumbQuarters[c.side])) + ":" +
                    DegreesToDmsText(c.store.Rhumbs[c.side]),
                c.rhumb);
    }
    if (c.coordY) {
      EXPECT_EQ(NumberText(RoundToDecimals(2, c.store.CoordsY[c.side])), c.coordY);
    }
  }
}

TEST_F(SampleAdjustment, SumsRoundAtEachAddition) {
  // The measured angles added one at a time into a double.
  EXPECT_EQ(results_.MeasuredAngleSum, 540.02500000000009);
  EXPECT_EQ(results_.AngularMisclosure, 0.025000000000090949);
  EXPECT_EQ(DegreesToDmsText(results_.AngularMisclosure), "0°1’30”");
}

TEST(LinearMisclosure, NegligibleSumIsNotShared) {
  // The square with its north-going side 2 0.00009 too long: the X increment sum is
  // 0.00009, below 0.0001, so it is replaced by 0 and the closing point misses B by it.
  TraverseStore store = SquareStore({100, 50});
  store.Distances[2] = 10.00009;
  AdjustmentResults results;
  AdjustTraverse(store, results);
  EXPECT_EQ(results.IncrementSumX, 0.0);
  EXPECT_EQ(results.AbsoluteMisclosure, 0.0);
  EXPECT_EQ(store.CorrectedIncrementsX[2], store.IncrementsX[2]);
  EXPECT_NEAR(store.CoordsX[3] - store.PointB.X, 0.00009, 1e-12);

  // 0.001 too long is kept and shared out: B is reached.
  store.Distances[2] = 10.001;
  AdjustTraverse(store, results);
  EXPECT_NEAR(results.IncrementSumX, 0.001, 1e-12);
  EXPECT_NEAR(store.CoordsX[3], store.PointB.X, 1e-12);
}

TEST(Faults, StopThePassAtTheFailingStep) {
  {
    // B.X - A.X beyond the largest double.
    TraverseStore store = SampleStore();
    store.PointB.X = 1e308;
    store.PointA.X = -1e308;
    AdjustmentResults results;
    EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kOverflowInAdjustment);
    EXPECT_EQ(results.DeltaXAB, 0.0);
  }
  {
    // The perimeter overflows at the second side; directions are in place, the
    // perimeter holds the first distance, no increment was computed.
    TraverseStore store = SampleStore();
    store.Distances[0] = 1.5e308;
    store.Distances[1] = 1.5e308;
    store.IncrementsX.fill(-1);
    AdjustmentResults results;
    EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kOverflowInAdjustment);
    EXPECT_NEAR(store.DirectionAngles[4], 51.1956, 5e-5);
    EXPECT_EQ(results.Perimeter, 1.5e308);
    EXPECT_EQ(store.IncrementsX[0], -1.0);
  }
  {
    // A count outside the store is refused before anything is computed.
    TraverseStore store = SampleStore();
    store.VertexCount = 25;
    AdjustmentResults results;
    results.DeltaXAB = 7;
    EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kVertexCountRangeText);
    EXPECT_EQ(results.DeltaXAB, 7.0);
    store.VertexCount = 0;
    EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kVertexCountRangeText);
  }
}

// A published six-station closed traverse, its misclosure shared in proportion to the
// side lengths. Right-hand angles at stations 1 ... 6: 101°10'30", 118°03'00",
// 103°32'00", 123°22'00", 131°01'30", 142°49'48" (fb = -1'12", 2'26" permitted, +12" to
// each); side 1-2 at 10°40'00"; sides 335.29, 177.79, 257.28, 185.82, 166.58, 132.12
// (P = 1254.88). Station 1 is B: the grid rows are stations 2 ... 6, then B. A due north
// of B gives the tie line 180°, and the tie angle 349°20' then turns side 1-2 to 10°40'.
TraverseStore TextbookStore() {
  return MakeStore({1100, 1000}, {1000, 1000}, {349, 20, 0},
                   {{{118, 3, 0}, 177.79},
                    {{103, 32, 0}, 257.28},
                    {{123, 22, 0}, 185.82},
                    {{131, 1, 30}, 166.58},
                    {{142, 49, 48}, 132.12},
                    {{101, 10, 30}, 335.29}});
}

struct TextbookSide {
  const char* direction;
  double incrementX, incrementY;  // published, to the centimetre
  double correctedX;              // published, proportional rule
  // The textbook rounded each correction to whole centimetres before adding it; where
  // that moved the sum, the published figure is one centimetre off the exact one.
  double correctedAllowance;
};

const TextbookSide kTextbookSides[] = {
    {"10°40’0”", 329.50, 62.06, 329.60, 0},
    {"72°36’48”", 53.13, 169.67, 53.18, 0},
    {"149°4’36”", -220.71, 132.21, -220.63, 0},
    // 0.37 * 185.82 / 1254.88 = 0.0548: 0.05 in the book, so -167.38 against -167.374.
    {"205°42’24”", -167.43, -80.60, -167.38, 0.01},
    {"254°40’42”", -44.02, -160.66, -43.97, 0},
    {"291°50’42”", 49.16, -122.63, 49.20, 0},
};

TEST(ProportionalRule, MatchesThePublishedSixStationTraverse) {
  SeparatorScope comma(",");
  TraverseStore store = TextbookStore();
  store.Settings.Distribution = LinearMisclosureRule::Proportional;
  AdjustmentResults results;
  AdjustTraverse(store, results);

  EXPECT_EQ(DegreesToDmsText(results.PermissibleMisclosure), "0°2’26”");
  EXPECT_NEAR(results.AngularMisclosure, -0.02, 1e-9);  // -1'12"
  EXPECT_EQ(NumberText(results.Perimeter), "1254,88");
  EXPECT_EQ(RoundToDecimals(2, results.IncrementSumX), -0.37);
  EXPECT_EQ(RoundToDecimals(2, results.IncrementSumY), 0.05);
  for (std::size_t k = 0; k < 6; ++k) {
    const TextbookSide& side = kTextbookSides[k];
    SCOPED_TRACE("side " + std::to_string(k + 1) + "-" + std::to_string(k + 2));
    EXPECT_EQ(DegreesToDmsText(store.DirectionAngles[k]), side.direction);
    EXPECT_EQ(RoundToDecimals(2, store.IncrementsX[k]), side.incrementX);
    EXPECT_EQ(RoundToDecimals(2, store.IncrementsY[k]), side.incrementY);
    EXPECT_NEAR(RoundToDecimals(2, store.CorrectedIncrementsX[k]), side.correctedX,
                side.correctedAllowance + 1e-9);
  }
  EXPECT_NEAR(results.CorrectedIncrementSumX, 0.0, 1e-12);
  EXPECT_NEAR(results.CorrectedIncrementSumY, 0.0, 1e-12);
  EXPECT_NEAR(store.CoordsX[5], store.PointB.X, 1e-9);
  EXPECT_NEAR(store.CoordsY[5], store.PointB.Y, 1e-9);
}

TEST(ProportionalRule, ChangesOnlyTheCorrections) {
  // Every figure before the corrections is the same under both rules; the corrections
  // differ (side 1-2 of the published traverse: +0.06 equally, +0.10 by its length),
  // and both close on B.
  TraverseStore equal = TextbookStore();
  TraverseStore proportional = TextbookStore();
  proportional.Settings.SetDistribution(LinearMisclosureRule::Proportional);
  AdjustmentResults equalResults;
  AdjustmentResults proportionalResults;
  AdjustTraverse(equal, equalResults);
  AdjustTraverse(proportional, proportionalResults);
  EXPECT_EQ(equal.DirectionAngles, proportional.DirectionAngles);
  EXPECT_EQ(equal.IncrementsX, proportional.IncrementsX);
  EXPECT_EQ(equal.IncrementsY, proportional.IncrementsY);
  EXPECT_EQ(equalResults.AbsoluteMisclosure, proportionalResults.AbsoluteMisclosure);
  EXPECT_EQ(RoundToDecimals(2, equal.CorrectedIncrementsX[0]), 329.56);
  EXPECT_EQ(RoundToDecimals(2, proportional.CorrectedIncrementsX[0]), 329.60);
  for (const TraverseStore* store : {&equal, &proportional}) {
    EXPECT_NEAR(store->CoordsX[5], 1000.0, 1e-9);
    EXPECT_NEAR(store->CoordsY[5], 1000.0, 1e-9);
  }
}

TEST(ProportionalRule, NothingToShareNeedsNoPerimeter) {
  // The square closes exactly: nothing to share.
  TraverseStore store = SquareStore({100, 50});
  store.Settings.Distribution = LinearMisclosureRule::Proportional;
  AdjustmentResults results;
  AdjustTraverse(store, results);
  EXPECT_NEAR(store.CoordsX[3], 100.0, 1e-9);

  // Sides of 10 and -10: a perimeter of 0 with a misclosure to share.
  store.Distances = {};
  store.Distances[0] = 10;
  store.Distances[1] = -10;
  store.CorrectedIncrementsX.fill(7);
  EXPECT_EQ(ErrorText([&] { AdjustTraverse(store, results); }), kZeroPerimeterText);
  EXPECT_EQ(store.CorrectedIncrementsX[0], 7.0);
  // All sides of length 0: nothing to share, nothing to divide.
  store.Distances = {};
  AdjustTraverse(store, results);
  EXPECT_EQ(store.CorrectedIncrementsX[0], 0.0);
}

}  // namespace
}  // namespace mirvel
