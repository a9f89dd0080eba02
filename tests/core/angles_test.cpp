// Angles in degrees, minutes and seconds: whole seconds as typed, truncation below
// them, the order of the additions, the angle text, and the bringing of a direction
// into [0, 360).

#include "core/angles.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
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

// Parts worked out by hand: whole seconds truncated toward zero, except that a value
// within 1e-6" below a whole second is that second (the seconds are rounded to whole
// microseconds first).
const DmsCase kDmsCases[] = {
    // 30.7 as a double is 30°41'59.99999999999744": a hair below 30°42'.
    {"a hair below a whole minute", 30.7, {30, 42, 0}},
    {"half a degree", 10.5, {10, 30, 0}},
    {"negative", -10.5, {-10, -30, 0}},
    {"negative below one degree", -0.5, {0, -30, 0}},
    {"negative a hair below a whole minute", -30.7, {-30, -42, 0}},
    // 359.99999999999994 is 2e-10" below 360°: the seconds carry into the degrees.
    {"a hair below 360 is 360", 359.99999999999994, {360, 0, 0}},
    {"zero", 0.0, {0, 0, 0}},
    {"negative zero", -0.0, {0, 0, 0}},
    {"a microsecond and a half below a whole second", (59 * 60 + 59.9999985) / 3600, {0, 59, 59}},
    {"truly below a second stays truncated", (30 * 3600 + 41 * 60 + 59.9999) / 3600, {30, 41, 59}},
    {"a tenth of a second below stays truncated",
     (30 * 3600 + 41 * 60 + 59.9) / 3600,
     {30, 41, 59}},
    // Microseconds of arc fit a 64-bit integer up to 2562047788.0152 degrees; 1/128 of a
    // degree (28.125") above 2562047788 still fits, and is split exactly.
    {"the largest degrees split by microseconds", 2562047788.0 + 0x1p-7, {2562047788.0, 0, 28}},
    // The double next below 2562047790 (its last place is 2^-21 degrees, 0.0017"): beyond
    // the microseconds, each part truncated from the value as it stands.
    {"beyond the microseconds, truncated", 2562047790.0 - 0x1p-21, {2562047789.0, 59, 59}},
    {"whole degrees beyond 2^53", 9.2e18, {9.2e18, 0, 0}},
    {"smallest 64-bit whole number", -9223372036854775808.0, {-9223372036854775808.0, 0, 0}},
};

TEST(DegreesToDms, RoundsToMicrosecondsThenTruncatesEachPart) {
  for (const auto& c : kDmsCases) {
    const DmsAngle dms = DegreesToDms(c.value);
    EXPECT_EQ(dms.Degrees, c.expected.Degrees) << c.name;
    EXPECT_EQ(dms.Minutes, c.expected.Minutes) << c.name;
    EXPECT_EQ(dms.Seconds, c.expected.Seconds) << c.name;
    // A zero part is a plain zero, so no text ever shows "-0".
    for (const double part : {dms.Degrees, dms.Minutes, dms.Seconds}) {
      EXPECT_FALSE(part == 0 && std::signbit(part)) << c.name;
    }
  }
}

// Every whole second of a circle, typed as degrees, minutes and seconds and converted
// to a double, comes back as typed: the double lies within a few 1e-10" of the angle.
TEST(DegreesToDms, EveryWholeSecondOfTheCircleComesBackAsTyped) {
  for (int degrees = 0; degrees < 360; ++degrees) {
    for (int minutes = 0; minutes < 60; ++minutes) {
      for (int seconds = 0; seconds < 60; ++seconds) {
        const DmsAngle typed{static_cast<double>(degrees), static_cast<double>(minutes),
                             static_cast<double>(seconds)};
        const DmsAngle back = DegreesToDms(DmsToDegrees(typed));
        if (back.Degrees != typed.Degrees || back.Minutes != typed.Minutes ||
            back.Seconds != typed.Seconds) {
          ADD_FAILURE() << DmsToText(typed) << " came back as " << DmsToText(back);
          return;
        }
      }
    }
  }
}

// The other way round, part by part: the two angles always add up to 360°0'0".
TEST(FullCircleLess, AddsUpToAFullCircle) {
  const struct {
    DmsAngle angle;
    DmsAngle expected;
  } cases[] = {
      {{45, 0, 0}, {315, 0, 0}},    {{44, 59, 59}, {315, 0, 1}}, {{0, 0, 1}, {359, 59, 59}},
      {{179, 59, 59}, {180, 0, 1}}, {{0, 0, 0}, {360, 0, 0}},    {{360, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const DmsAngle other = FullCircleLess(c.angle);
    EXPECT_EQ(other.Degrees, c.expected.Degrees) << DmsToText(c.angle);
    EXPECT_EQ(other.Minutes, c.expected.Minutes) << DmsToText(c.angle);
    EXPECT_EQ(other.Seconds, c.expected.Seconds) << DmsToText(c.angle);
  }
}

TEST(DegreesToDms, WholePartBeyond64BitsIsInvalid) {
  for (double value : {1e19, -1e19, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), DBL_MAX}) {
    EXPECT_EQ(ErrorText([&] { DegreesToDms(value); }),
              "Недопустимая операция при вычислении. Проверьте введённые числа.")
        << value;
  }
}

struct RoundTripCase {
  const char* name;
  DmsAngle typed;
  const char* text;  // DegreesToDmsText(DmsToDegrees(typed))
};

// The angles of the built-in sample data set come back as typed, also those whose
// double lies a hair below the angle (147°53'0", 88°29'30", 112°41'30").
const RoundTripCase kRoundTripCases[] = {
    {"one second", {0, 0, 1}, "0°0’1”"},
    {"147 53 0, a hair below", {147, 53, 0}, "147°53’0”"},
    {"88 29 30, a hair below", {88, 29, 30}, "88°29’30”"},
    {"112 41 30, a hair below", {112, 41, 30}, "112°41’30”"},
    {"85 32 30", {85, 32, 30}, "85°32’30”"},
    {"105 25 0", {105, 25, 0}, "105°25’0”"},
    {"147 13 0", {147, 13, 0}, "147°13’0”"},
    {"a tenth of a second is still cut off", {30, 41, 59.9}, "30°41’59”"},
    {"1e-4 of a second below is still cut off", {30, 41, 59.9999}, "30°41’59”"},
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
  EXPECT_EQ(ErrorText([] {
              DmsToDegrees({1.79e308, 1e308, 0});
            }),
            "Слишком большое число при вычислении. Проверьте введённые числа.");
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

// The angle text read back gives the parts it was written from, and so the same text
// again: typed parts with fractions and signs under either separator, the edges of the
// whole numbers, and every direction DegreesToDms splits, over and beyond the circle.
TEST(AngleText, ReadBackGivesThePartsWritten) {
  const DmsAngle typed[] = {
      {0, 0, 0},         {359, 59, 59},     {147, 13, 0},    {-30, -41, -59},
      {0, 0, -1},        {12.5, 61, -0.25}, {1, 2, 0.00005}, {999999999999999, 0, 0},
      {1e16, -1e-5, 0.1}};
  for (const char* separator : {",", "."}) {
    SeparatorScope scope(separator);
    for (const DmsAngle& angle : typed) {
      const std::string text = DmsToText(angle);
      const std::optional<DmsAngle> read = TextToDms(text);
      ASSERT_TRUE(read) << text;
      EXPECT_EQ(read->Degrees, angle.Degrees) << text;
      EXPECT_EQ(read->Minutes, angle.Minutes) << text;
      EXPECT_EQ(read->Seconds, angle.Seconds) << text;
      EXPECT_EQ(DmsToText(*read), text);
    }
  }
  // Directions a second and a bit apart, both signs: their whole parts come back.
  SeparatorScope scope(",");
  for (long step = -2'600'000; step <= 2'600'000; step += 997) {
    const double degrees = static_cast<double>(step) / 3600.0 + 1e-4;
    const DmsAngle angle = DegreesToDms(degrees);
    const std::optional<DmsAngle> read = TextToDms(DegreesToDmsText(degrees));
    ASSERT_TRUE(read) << degrees;
    ASSERT_EQ(read->Degrees, angle.Degrees) << degrees;
    ASSERT_EQ(read->Minutes, angle.Minutes) << degrees;
    ASSERT_EQ(read->Seconds, angle.Seconds) << degrees;
  }
}

TEST(AngleText, ReadsNothingButAnAngleText) {
  const char* const texts[] = {
      "",       "5",       "5°",       "5°3’",       "5°3’2",   "5°3’2”x",      "x°3’2”",
      "5’3°2”", "5°°3’2”", "5°3’2”3”", "5,5,5°0’0”", "5°3’2\"", "ЮВ:61°29’28”",
  };
  for (const char* text : texts) EXPECT_FALSE(TextToDms(text)) << text;
}

// A rhumb as the sheet writes it (the sample's side B-1, worked out from its
// direction 118°30'32": 180° less it in the south-east quarter), read back; the
// quarter must be one of the four.
TEST(AngleText, RhumbReadBack) {
  SeparatorScope scope(",");
  const double rhumb = DmsToDegrees({61, 29, 28});
  EXPECT_EQ(RhumbText(Quarter::SouthEast, rhumb), "ЮВ:61°29’28”");
  for (const Quarter quarter :
       {Quarter::NorthEast, Quarter::SouthEast, Quarter::SouthWest, Quarter::NorthWest}) {
    const std::optional<RhumbAngle> read = TextToRhumb(RhumbText(quarter, rhumb));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HorizonQuarter, quarter);
    EXPECT_EQ(DmsToText(read->Angle), "61°29’28”");
  }
  for (const char* text : {"ЮС:61°29’28”", "ЮВ61°29’28”", "ЮВ:", ":61°29’28”", "ЮВ:61°29’"})
    EXPECT_FALSE(TextToRhumb(text)) << text;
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
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
  EXPECT_EQ(ErrorText([] { NormalizeDirection(std::numeric_limits<long double>::infinity()); }),
            "Слишком большое число при вычислении. Проверьте введённые числа.");
}

}  // namespace
}  // namespace mirvel
