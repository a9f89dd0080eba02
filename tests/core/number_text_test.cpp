// Number texts: the general number format, the conversions of typed texts and the
// rounding to a count of decimals. Cases are written with ',' as the separator and run
// under ',' and '.' alike.

#include "core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

struct NumberTextCase {
  const char* name;
  double value;
  const char* text;  // ',' stands for the separator
};

// Expected texts: the value rounded to 15 significant digits by hand, laid out fixed
// for 0.0001 <= |x| < 1e15 and scientific otherwise.
const NumberTextCase kNumberTextCases[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"whole", 147.0, "147"},
    {"negative whole", -30.0, "-30"},
    {"half", 2.5, "2,5"},
    {"fraction", 1234.5, "1234,5"},
    {"sample coordinate", 9593.15, "9593,15"},
    {"binary noise rounded away", 0.1 + 0.2, "0,3"},
    {"fifteen digits", 1.0 / 3.0, "0,333333333333333"},
    {"smallest fixed", 0.0001, "0,0001"},
    {"below smallest fixed rounds up to it", 0.000099999999999999991, "0,0001"},
    {"small negative fixed", -0.00012345, "-0,00012345"},
    {"largest scientific below", 0.00005, "5E-5"},
    {"scientific with fraction", 1.5e-7, "1,5E-7"},
    {"zeros after the separator", 12.0005, "12,0005"},
    {"scientific with a zero after the separator", 1.05e-7, "1,05E-7"},
    {"small fixed with zeros among the digits", 0.00010203, "0,00010203"},
    {"largest fixed", 999999999999999.0, "999999999999999"},
    {"rounds to 15 digits", 123456789012345.6, "123456789012346"},
    {"a tie rounds to the even digit", 100000000000000.5, "100000000000000"},
    {"a tie rounds up to the even digit", 100000000000001.5, "100000000000002"},
    {"rounds up to 1E15", 999999999999999.9, "1E15"},
    {"ten to the fifteenth", 1e15, "1E15"},
    {"ten to the fourteenth", 1e14, "100000000000000"},
    {"negative scientific", -1e20, "-1E20"},
    {"largest double", DBL_MAX, "1,79769313486232E308"},
    {"smallest subnormal", 4.9406564584124654e-324, "4,94065645841247E-324"},
};

TEST(NumberText, GeneralFormatUnderEverySeparator) {
  // The user's separator may be a character of several bytes (U+066B, the Arabic
  // decimal separator, two in UTF-8).
  for (std::string_view separator : {",", ".", "\u066B"}) {
    SeparatorScope scope(separator);
    for (const auto& c : kNumberTextCases) {
      EXPECT_EQ(NumberText(c.value), WithSeparator(c.text, separator))
          << c.name << " under '" << separator << "'";
    }
  }
}

TEST(NumberText, NonFiniteValuesNeverBecomeText) {
  EXPECT_EQ(ErrorText([] { NumberText(std::numeric_limits<double>::quiet_NaN()); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
  EXPECT_EQ(ErrorText([] { NumberText(std::numeric_limits<double>::infinity()); }),
            "Слишком большое число при вычислении. Проверьте введённые числа.");
}

TEST(NumberText, ReadsBackToTheSameText) {
  // Written with 15 digits, read and written again: the same text. Only the largest
  // doubles fail, as their 15-digit text lies beyond the range of a double.
  SeparatorScope scope(",");
  for (double value : {9593.15, 0.1 + 0.2, 1.0 / 3.0, -0.00012345, 1.5e-7, 123456789012345.6,
                       4.9406564584124654e-324, 1.79769313486231e308}) {
    const std::string text = NumberText(value);
    EXPECT_EQ(NumberText(TextToNumber(text)), text);
  }
  EXPECT_EQ(ErrorText([] { TextToNumber(NumberText(DBL_MAX)); }),
            "Не число: «1,79769313486232E308». Введите число, например 9590,70.");
}

// The 15-digit rounding of the standard library's scientific text, as a value: two
// different texts of 15 significant digits never read as the same double.
double ExactlyRounded(double value) {
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14).ptr;
  double rounded = 0;
  std::from_chars(text, end, rounded);
  return rounded;
}

TEST(NumberText, FifteenDigitsAreTheExactRounding) {
  // Values of every magnitude, and the hard ones: those a hair either side of a
  // 16-digit half (d...d5 x 10^k, where the 15-digit rounding turns), and either side
  // of the powers of ten.
  std::mt19937_64 random(20261215);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t exponentField = 1 + random() % 2044;  // finite, below DBL_MAX
    values.push_back(std::bit_cast<double>((exponentField << 52) | (random() >> 12)));
  }
  const auto withNeighbours = [&values](double value) {
    values.insert(values.end(), {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)});
  };
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t half = (100000000000000 + random() % 900000000000000) * 10 + 5;
    const std::string text =
        std::to_string(half) + "e" + std::to_string(static_cast<int>(random() % 80) - 45);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    withNeighbours(value);
  }
  for (int power = -40; power <= 60; ++power) withNeighbours(std::pow(10.0, power));

  SeparatorScope scope(".");
  for (const double value : values) {
    for (const double signed_ : {value, -value}) {
      ASSERT_EQ(TextToNumber(NumberText(signed_)), ExactlyRounded(signed_))
          << std::bit_cast<std::uint64_t>(signed_);
    }
  }
}

struct TextToNumberCase {
  const char* name;
  const char* text;  // ',' stands for the separator
  double value;
};

const TextToNumberCase kGoodNumbers[] = {
    {"zero", "0", 0.0},
    {"fraction", "10,5", 10.5},
    {"sample coordinate", "9593,15", 9593.15},
    {"blanks around", "  -1E5  ", -100000.0},
    {"plus sign", "+3", 3.0},
    {"negative exponent", "1e-3", 0.001},
    {"signed exponent", "1E+3", 1000.0},
    {"separator first", ",5", 0.5},
    {"separator last", "5,", 5.0},
    {"sign and separator first", "-,5", -0.5},
    {"leading zeros", "007", 7.0},
    {"many leading zeros and exponent", "0,000000000000000000000000001e27", 1.0},
    {"more digits than a double holds", "123456789012345678901234567890", 1.2345678901234568e29},
    {"largest double", "1,7976931348623157E308", DBL_MAX},
    {"smallest subnormal", "4,9406564584124654E-324", 4.9406564584124654e-324},
    {"underflow gives zero", "1E-400", 0.0},
    {"huge negative exponent gives zero", "1e-99999999999999999999", 0.0},
    {"zero with huge exponent", "0e99999999999999999999", 0.0},
    {"negative zero", "-0", -0.0},
    {"negative zero with a fraction", "-0,000", -0.0},
    {"negative underflow keeps its sign", "-1E-400", -0.0},
};

TEST(TextToNumber, AcceptsTheGrammarUnderBothSeparators) {
  for (std::string_view separator : kSeparators) {
    SeparatorScope scope(separator);
    for (const auto& c : kGoodNumbers) {
      const std::string text = WithSeparator(c.text, separator);
      double value = std::numeric_limits<double>::quiet_NaN();
      EXPECT_NO_THROW(value = TextToNumber(text)) << c.name << ": " << text;
      EXPECT_EQ(value, c.value) << c.name << ": " << text;
      // 0 and -0 compare equal: the sign is a fact of its own.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.name << ": " << text;
    }
  }
}

// Texts that are no number under either separator, each naming itself in the error.
const char* const kBadNumbers[] = {
    "",
    " ",
    "+",
    "-",
    ",",
    "-,",
    "1,2,3",
    "1,2.3",  // one separator, of either kind
    "1.,5",
    ",.",
    "1E",
    "1E+",
    "E5",
    "1 000",
    "- 5",
    "++1",
    "1e5x",
    "\t1",  // only spaces count as blanks
    "1\t",
    "0x10",  // hexadecimal is for whole numbers only
    "$10",
    "inf",
    "nan",
    "Infinity",
    "abc",
    "пять",
    "\xEF\xBC\x91",  // a full-width digit one
    "1,8E308",       // beyond the largest double
    "1E309",
    "-1e99999999999999999999",
};

TEST(TextToNumber, RejectsOtherTextsNamingThem) {
  for (std::string_view separator : kSeparators) {
    SeparatorScope scope(separator);
    for (const char* bad : kBadNumbers) {
      const std::string text = WithSeparator(bad, separator);
      EXPECT_EQ(TypedText([&] { TextToNumber(text); }, NumberKind::Real), text)
          << "under '" << separator << "'";
    }
  }
}

TEST(TextToNumber, CommaAndPointUnderEveryLocale) {
  // A number typed or stored under one locale reads the same under another: the sample
  // data set's comma under a point locale, a file from a point machine under a comma
  // locale, and the user's own separator where it is a third character (U+066B, the
  // Arabic decimal separator).
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"10,5", 10.5}, {"10.5", 10.5}, {"9593,15", 9593.15}, {"9593.15", 9593.15}, {"-,5", -0.5},
      {"-.5", -0.5},  {"5.", 5.0},    {"1,5E3", 1500.0},    {"1.5e-3", 0.0015},   {" 36.6 ", 36.6},
  };
  for (std::string_view separator : {",", ".", "\u066B"}) {
    SeparatorScope scope(separator);
    for (const Case& c : cases) {
      EXPECT_EQ(TextToNumber(c.text), c.value) << c.text << " under '" << separator << "'";
    }
  }
  {
    SeparatorScope scope("\u066B");
    EXPECT_EQ(TextToNumber("10\u066B5"), 10.5);
  }
  // Elsewhere that character is no separator.
  SeparatorScope scope(",");
  EXPECT_EQ(ErrorText([] { TextToNumber("10\u066B5"); }),
            "Не число: «10\u066B5». Введите число, например 9590,70.");
}

TEST(TextToNumber, TheNearestDoubleOfEveryLength) {
  // Texts of 1 ... 20 digits, the separator anywhere, with and without an exponent: the
  // double nearest each, as the standard library reads the same text.
  SeparatorScope scope(".");
  std::mt19937_64 random(1215);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 20);
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    if (random() % 2 == 0) text.insert(random() % (text.size() + 1), ".");
    if (random() % 2 == 0) text += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(TextToNumber(text), expected) << text;
    ASSERT_EQ(TextToNumber("-" + text), -expected) << text;
  }
}

TEST(TextToNumber, VeryLongTextsStayExact) {
  // A million zeros after the separator, then a one: 1E-1000001, which underflows to 0;
  // and a million digits of a whole number: beyond the largest double.
  SeparatorScope scope(",");
  EXPECT_EQ(TextToNumber("0," + std::string(1000000, '0') + "1"), 0.0);
  const std::string huge(1000000, '9');
  EXPECT_EQ(TypedText([&] { TextToNumber(huge); }, NumberKind::Real), huge);
  // The message quotes the start of it.
  EXPECT_EQ(
      ErrorText([&] { TextToNumber(huge); }),
      "Не число: «" + std::string(kShownTextLength, '9') + "…». Введите число, например 9590,70.");
  // 0.1 written with a thousand trailing zeros is still the double nearest 0.1.
  EXPECT_EQ(TextToNumber("0,1" + std::string(1000, '0')), 0.1);
}

struct TextToIntegerCase {
  const char* name;
  const char* text;
  std::int32_t value;
};

const TextToIntegerCase kGoodIntegers[] = {
    {"zero", "0", 0},
    {"vertex count", "24", 24},
    {"leading blanks", "  7", 7},
    {"plus", "+7", 7},
    {"minus", "-7", -7},
    {"leading zeros", "007", 7},
    {"dollar hex", "$7F", 127},
    {"x hex", "x10", 16},
    {"X hex, lower-case digits", "X1f", 31},
    {"0x hex", "0x10", 16},
    {"0X hex", "0XFF", 255},
    {"negative hex", "-$10", -16},
    {"largest", "2147483647", 2147483647},
    {"smallest", "-2147483648", -2147483647 - 1},
    {"largest hex", "$7FFFFFFF", 2147483647},
    {"smallest hex", "-$80000000", -2147483647 - 1},
};

TEST(TextToInteger, AcceptsDecimalAndHexadecimal) {
  for (const auto& c : kGoodIntegers) {
    std::int32_t value = -1;
    EXPECT_NO_THROW(value = TextToInteger(c.text)) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
  }
}

const char* const kBadIntegers[] = {
    "",
    " ",
    "-",
    "+",
    "$",
    "0x",
    "x",
    "7 ",  // nothing may follow the digits, not even a blank
    "\t7",
    "- 7",
    "1,5",
    "1.5",
    "1e3",
    "$G",
    "0x-1",
    "7$",
    "0b101",
    "2147483648",
    "-2147483649",
    "$80000000",
    "$FFFFFFFF",
    "99999999999999999999999",
    "двадцать",
};

TEST(TextToInteger, RejectsOtherTextsNamingThem) {
  for (const char* text : kBadIntegers) {
    EXPECT_EQ(TypedText([&] { TextToInteger(text); }, NumberKind::Integer), text);
  }
}

struct RoundCase {
  const char* name;
  std::int32_t decimals;
  double value;
  double expected;
};

// Ties go to the even neighbour of the binary value times 10^n: 0.125 and 0.375 are
// exact in binary, 2.675 is stored a little below itself.
const RoundCase kRoundCases[] = {
    {"tie down to even", 2, 0.125, 0.12},
    {"tie up to even", 2, 0.375, 0.38},
    {"stored below the tie", 2, 2.675, 2.67},
    {"negative tie", 2, -0.125, -0.12},
    {"whole tie down", 0, 2.5, 2.0},
    {"whole tie up", 0, 3.5, 4.0},
    {"negative whole tie", 0, -2.5, -2.0},
    {"three decimals below the tie", 3, 1.0005, 1.0},
    {"coordinate unchanged", 2, 9619.14, 9619.14},
    {"no decimals below zero", -1, 2.5, 2.0},
    {"smallest 64-bit whole number", 0, -9223372036854775808.0, -9223372036854775808.0},
};

TEST(RoundToDecimals, HalfToEven) {
  for (const auto& c : kRoundCases) {
    EXPECT_EQ(RoundToDecimals(c.decimals, c.value), c.expected) << c.name;
  }
}

TEST(RoundToDecimals, BeyondA64BitWholeNumberIsInvalid) {
  EXPECT_EQ(ErrorText([] { RoundToDecimals(3, 1e300); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
  EXPECT_EQ(ErrorText([] { RoundToDecimals(0, 9.3e18); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
}

}  // namespace
}  // namespace mirvel
