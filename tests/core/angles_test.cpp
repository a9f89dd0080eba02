// Angles in degrees, minutes and seconds: truncation, the order of the additions, the
// angle text, and the bringing of a direction into [0, 360).

#include "core/angles.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "core/errors.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

struct DmsCase {
  const char* name;
  double value;
  DmsAngle expected;
};

// Parts worked out by hand; each is truncated toward zero, never rounded.
const DmsCase kDmsCases[] = {
    {"truncation, not rounding", 30.7, {30, 41, 59}},
    {"half a degree", 10.5, {10, 30, 0}},
    {"negative", -10.5, {-10, -30, 0}},
    {"negative below one degree", -0.5, {0, -30, 0}},
    {"a hair below 360 never gives 60", 359.99999999999994, {359, 59, 59}},
    {"zero", 0.0, {0, 0, 0}},
    {"whole degrees beyond 2^53", 9.2e18, {9.2e18, 0, 0}},
    {"smallest 64-bit whole number", -9223372036854775808.0, {-9223372036854775808.0, 0, 0}},
};

TEST(DegreesToDms, TruncatesEachPart) {
  for (const auto& c : kDmsCases) {
    const DmsAngle dms = DegreesToDms(c.value);
    EXPECT_EQ(dms.Degrees, c.expected.Degrees) << c.name;
    EXPECT_EQ(dms.Minutes, c.expected.Minutes) << c.name;
    EXPECT_EQ(dms.Seconds, c.expected.Seconds) << c.name;
    // A zero part is a plain zero, so no text ever shows "-0".
    EXPECT_FALSE(dms.Degrees == 0 && std::signbit(dms.Degrees)) << c.name;
  }
}

TEST(DegreesToDms, WholePartBeyond64BitsIsInvalid) {
  for (double value : {1e19, -1e19, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), DBL_MAX}) {
    EXPECT_EQ(ErrorText([&] { DegreesToDms(value); }), "Invalid floating point operation") << value;
  }
}

struct RoundTripCase {
  const char* name;
  DmsAngle typed;
  const char* text;  // DegreesToDmsText(DmsToDegrees(typed))
};

// The angles of the built-in sample data set. About half of all whole-second angles
// come back a second smaller: minutes / 60 + degrees + seconds / 3600 rounds to a
// double a little below the angle, and truncation then loses the second.
const RoundTripCase kRoundTripCases[] = {
    {"one second is lost entirely", {0, 0, 1}, "0°0’0”"},
    {"147 53 0 loses a second", {147, 53, 0}, "147°52’59”"},
    {"88 29 30 loses a second", {88, 29, 30}, "88°29’29”"},
    {"112 41 30 loses a second", {112, 41, 30}, "112°41’29”"},
    {"85 32 30 unchanged", {85, 32, 30}, "85°32’30”"},
    {"105 25 0 unchanged", {105, 25, 0}, "105°25’0”"},
    {"147 13 0 unchanged", {147, 13, 0}, "147°13’0”"},
};

TEST(DmsToDegrees, SampleAnglesThroughTextAndBack) {
  SeparatorScope scope(",");
  for (const auto& c : kRoundTripCases) {
    EXPECT_EQ(DegreesToDmsText(DmsToDegrees(c.typed)), c.text) << c.name;
  }
}

TEST(DmsToDegrees, KeepsFractionsAndSignsAsTyped) {
  // 10 degrees 13.5 minutes is 10.225; a negative angle carries its sign in every part.
  EXPECT_NEAR(DmsToDegrees({10, 13.5, 0}), 10.225, 1e-14);
  EXPECT_NEAR(DmsToDegrees({-10, -30, 0}), -10.5, 1e-14);
  // Minutes above 59 are not carried: 0 degrees 90 minutes 90 seconds is 1.525.
  EXPECT_NEAR(DmsToDegrees({0, 90, 90}), 1.525, 1e-14);
}

TEST(DmsToDegrees, ResultBeyondADoubleIsAnOverflow) {
  EXPECT_EQ(ErrorText([] { DmsToDegrees({1.79e308, 1e308, 0}); }), "Floating point overflow");
}

TEST(AngleText, SignsAndSeparators) {
  // U+00B0, U+2019 and U+201D written out byte by byte.
  const std::string degree = "\xC2\xB0";
  const std::string minute = "\xE2\x80\x99";
  const std::string second = "\xE2\x80\x9D";
  {
    SeparatorScope scope(",");
    EXPECT_EQ(DegreesToDmsText(-0.5), "0" + degree + "-30" + minute + "0" + second);
    EXPECT_EQ(DegreesToDmsText(-10.5), "-10" + degree + "-30" + minute + "0" + second);
    EXPECT_EQ(DmsToText({10, 13.5, 0}), "10" + degree + "13,5" + minute + "0" + second);
  }
  {
    SeparatorScope scope(".");
    EXPECT_EQ(DmsToText({10, 13.5, 0}), "10" + degree + "13.5" + minute + "0" + second);
    EXPECT_EQ(DmsToText({1, 2, 0.00005}), "1" + degree + "2" + minute + "5E-5" + second);
  }
  // Each part as the number text writes it, whole or not, at the edges of the whole
  // numbers written digit for digit.
  SeparatorScope scope(",");
  const double parts[] = {0,    -0.0, 7,   -7,     59,  359, 999999999999999, -999999999999999,
                          1e15, 1e16, 0.5, -13.25, 1e-5};
  for (const double d : parts) {
    for (const double m : {0.0, -30.0, 13.5}) {
      const DmsAngle angle{d, m, 59};
      EXPECT_EQ(DmsToText(angle), NumberText(d) + degree + NumberText(m) + minute + "59" + second)
          << d << " " << m;
    }
  }
}

struct DirectionCase {
  const char* name;
  long double degrees;
  double expected;
};

const DirectionCase kDirectionCases[] = {
    {"inside", 118.5L, 118.5},
    {"zero", 0.0L, 0.0},
    {"negative zero", -0.0L, 0.0},
    {"full circle", 360.0L, 0.0},
    {"two circles", 720.0L, 0.0},
    {"above a circle", 450.25L, 90.25},
    {"negative", -30.0L, 330.0},
    {"below minus a circle", -390.0L, 330.0},
    {"largest double below 360", 359.99999999999994L, 359.99999999999994},
    // Below 360 in extended precision, 360.0 once rounded to a double.
    {"a hair below 360", 360.0L - 0x1p-50L, 0.0},
    // -1e-30 + 360 is 360 even in extended precision.
    {"a hair below zero", -1e-30L, 0.0},
    {"a tiny positive angle stays", 1e-300L, 1e-300},
};

TEST(NormalizeDirection, IntoZeroTo360) {
  for (const auto& c : kDirectionCases) {
    const double direction = NormalizeDirection(c.degrees);
    EXPECT_EQ(direction, c.expected) << c.name;
    EXPECT_GE(direction, 0.0) << c.name;
    EXPECT_LT(direction, 360.0) << c.name;
    EXPECT_FALSE(std::signbit(direction)) << c.name;
  }
}

TEST(NormalizeDirection, NonFiniteIsAFault) {
  EXPECT_EQ(ErrorText([] { NormalizeDirection(std::numeric_limits<long double>::quiet_NaN()); }),
            "Invalid floating point operation");
  EXPECT_EQ(ErrorText([] { NormalizeDirection(std::numeric_limits<long double>::infinity()); }),
            "Floating point overflow");
}

}  // namespace
}  // namespace mirvel
