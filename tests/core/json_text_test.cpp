// JSON text: what a string escapes, numbers with a point under either separator and
// never inf or NaN, an angle as its parts beside its text.

#include "core/json_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/errors.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

TEST(JsonText, StringsEscapeOnlyWhatJsonForbids) {
  const struct {
    const char* name;
    // A std::string and not a const char*, because one case holds a NUL: its length of 4 is given
    // explicitly, or the text would end after "a".
    std::string text;
    const char* expected;
  } cases[] = {
      {"Cyrillic and the angle signs pass as UTF-8", "ЮВ:61°29’28”", "\"ЮВ:61°29’28”\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line ends and tab", "a\r\n\tb", "\"a\\u000d\\u000a\\u0009b\""},
      {"NUL and DEL", std::string("a\0b\x7F", 4), "\"a\\u0000b\\u007f\""},
      {"empty", "", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.expected) << c.name;
}

TEST(JsonText, NumbersHaveAPointWhateverTheSeparator) {
  // With the comma in force, a point in the results shows that JsonNumber does not follow the
  // setting.
  const SeparatorScope comma(",");
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {0.0, "0"},         {-0.0, "0"},    {9590.7, "9590.7"}, {-28.43, "-28.43"},
      {1.5e-7, "1.5E-7"}, {2e20, "2E20"}, {1e15, "1E15"},     {0.0001, "0.0001"},
  };
  // Negative zero loses its sign, and large or small values take an exponent with a capital E and
  // no plus: 1e15 gives 1E15, while 0.0001 stays plain.
  for (const auto& c : cases) EXPECT_EQ(JsonNumber(c.value), c.expected) << c.expected;
  EXPECT_EQ(JsonNumberOrNull(std::nullopt), "null");
  EXPECT_EQ(JsonNumberOrNull(1.25), "1.25");
  EXPECT_EQ(JsonBool(true), "true");
  EXPECT_EQ(JsonBool(false), "false");
}

// The expected messages come from the Raise functions themselves, so rewording them does not break
// this test. Infinity of either sign counts as overflow, NaN as an invalid operation.
TEST(JsonText, InfinityAndNanRaiseInsteadOfBeingWritten) {
  const std::string overflow = ErrorText([] { RaiseOverflow(); });
  const std::string invalid = ErrorText([] { RaiseInvalidOperation(); });
  EXPECT_EQ(ErrorText([] { JsonNumber(std::numeric_limits<double>::infinity()); }), overflow);
  EXPECT_EQ(ErrorText([] { JsonNumber(-std::numeric_limits<double>::infinity()); }), overflow);
  EXPECT_EQ(ErrorText([] { JsonNumber(std::numeric_limits<double>::quiet_NaN()); }), invalid);
}

TEST(JsonText, AnglesAsPartsBesideTheirText) {
  EXPECT_EQ(JsonAngle({85, 43, 32}, "85°43’32”"),
            "{\"degrees\": 85, \"minutes\": 43, \"seconds\": 32, \"text\": \"85°43’32”\"}");
  // The optional third argument adds "quarter" ahead of the other parts.
  EXPECT_EQ(JsonAngle({61, 29, 28}, "ЮВ:61°29’28”", "ЮВ"),
            "{\"quarter\": \"ЮВ\", \"degrees\": 61, \"minutes\": 29, \"seconds\": 28, "
            "\"text\": \"ЮВ:61°29’28”\"}");
  // Each part carries its own sign, as zero degrees cannot show that the angle is negative. The
  // seconds are written with a point, while the text keeps its comma.
  EXPECT_EQ(JsonAngle({0, -1, -30.5}, "0°-1’-30,5”"),
            "{\"degrees\": 0, \"minutes\": -1, \"seconds\": -30.5, \"text\": \"0°-1’-30,5”\"}");
}

}  // namespace
}  // namespace mirvel
