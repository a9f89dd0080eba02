#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/checked_math.h"
#include "core/errors.h"

namespace mirvel {
namespace {

// The user's decimal separator; the program replaces it at start-up.
std::string& SeparatorSlot() {
  static std::string separator = ",";
  return separator;
}

// Significant digits of the general number format.
constexpr int kSignificantDigits = 15;
// Decimal exponents (value = d.ddd x 10^k) written in fixed notation:
// 0.0001 <= |value| < 1e15.
constexpr int kFixedExponentMin = -4;
constexpr int kFixedExponentMax = 14;
// Powers of ten that a double holds exactly: 10^22 = 2^22 x 5^22, and 5^22 < 2^53.
constexpr double kExactDoublePowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactDoublePower = 22;

// Blanks around a number are spaces only: a tab or another white-space character is
// part of a bad text, as is any other character the grammar does not name.
constexpr char kBlank = ' ';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves pos past the leading blanks and an optional "+" or "-"; true for a minus.
bool SkipBlanksAndSign(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == kBlank) ++pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) return text[pos++] == '-';
  return false;
}

// The length of a decimal separator starting at pos, or 0. A comma and a point are
// both read as the separator whatever the user's settings, so that a number typed or
// stored under one locale reads the same under another; the grammar has no thousands
// separator, so neither can mean anything else. The user's own separator, when it is
// a third character, is read too.
std::size_t SeparatorLengthAt(std::string_view text, std::size_t pos, std::string_view own) {
  if (text[pos] == ',' || text[pos] == '.') return 1;
  if (!own.empty() && text.substr(pos).starts_with(own)) return own.size();
  return 0;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A decimal exponent's magnitude beyond which nothing changes: every value with a
// non-zero digit has overflowed or underflowed long before. Capping keeps the
// bookkeeping of very long texts inside 64-bit integers.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

// Decimal orders of magnitude outside the range of a double. With the value written as
// 0.ddd x 10^e, e > 309 is always above the largest double (about 1.8e308) and
// e < -323 always below half the smallest subnormal (about 4.9e-324).
constexpr std::int64_t kOrderAboveDoubles = 309;
constexpr std::int64_t kOrderBelowDoubles = -323;

}  // namespace

void SetDecimalSeparator(std::string_view separator) { SeparatorSlot() = std::string(separator); }

const std::string& DecimalSeparator() { return SeparatorSlot(); }

namespace {

// The 15 significant digits of a magnitude rounded to them: the whole number
// 10^14 <= digits < 10^15 and the decimal exponent of its first digit, so that the
// rounded magnitude is digits x 10^(exponent - 14).
struct RoundedDigits {
  std::int64_t digits = 0;
  int exponent = 0;
};

constexpr long double kLowestDigits = 1e14L;  // 10^(15 - 1)
constexpr long double kBeyondDigits = 1e15L;  // 10^15

// Powers of ten that extended precision holds exactly: 10^27 = 2^27 x 5^27, and 5^27
// fits the 64-bit mantissa.
constexpr long double kExactPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                             1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                             1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                             1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr int kLargestExactPower = 27;

// magnitude x 10^power in extended precision, by one or two exactly held powers: at
// most two roundings of 2^-64 each, relative. Nothing for |power| beyond two of them.
std::optional<long double> ScaledByPowerOfTen(long double magnitude, int power) {
  const int size = power < 0 ? -power : power;
  if (size > 2 * kLargestExactPower) return std::nullopt;
  const int first = std::min(size, kLargestExactPower);
  for (const int part : {first, size - first}) {
    if (power < 0) {
      magnitude /= kExactPowersOfTen[part];
    } else {
      magnitude *= kExactPowersOfTen[part];
    }
  }
  return magnitude;
}

// The digits by scaling in extended precision: the magnitude brought to 15 whole
// digits, then rounded to the nearest whole number. The scaled value is off the exact
// one by at most 2 x 2^-64 x 10^15, about 1.1e-4; so unless its fraction lies within
// kNearHalf of a half, rounding it gives what rounding the exact value gives. Nothing
// when it does, or when the magnitude is too far from 1 for two powers.
std::optional<RoundedDigits> ScaledDigits(double magnitude) {
  constexpr long double kNearHalf = 1.0L / 1024;
  // floor(log10 |value|), give or take one: the binary exponent times log10(2).
  int exponent = (std::ilogb(magnitude) * 1233) >> 12;
  std::optional<long double> scaled;
  for (int attempt = 0; attempt < 3; ++attempt) {
    scaled = ScaledByPowerOfTen(magnitude, kSignificantDigits - 1 - exponent);
    if (!scaled) return std::nullopt;
    if (*scaled < kLowestDigits) {
      --exponent;
    } else if (*scaled >= kBeyondDigits) {
      ++exponent;
    } else {
      break;
    }
  }
  if (*scaled < kLowestDigits || *scaled >= kBeyondDigits) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(*scaled);
  const long double fraction = *scaled - static_cast<long double>(whole);
  if (std::fabs(fraction - 0.5L) <= kNearHalf) return std::nullopt;
  RoundedDigits rounded{whole + (fraction > 0.5L ? 1 : 0), exponent};
  // 999...9.7 rounds up to the next power of ten.
  if (rounded.digits == static_cast<std::int64_t>(kBeyondDigits)) {
    rounded.digits = static_cast<std::int64_t>(kLowestDigits);
    ++rounded.exponent;
  }
  return rounded;
}

// The digits of the correctly rounded scientific text (a tie to the even digit), for
// the few magnitudes the scaling cannot settle.
RoundedDigits ExactDigits(double magnitude) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::scientific, kSignificantDigits - 1);
  // "d.dddddddddddddde[+-]xx"
  RoundedDigits rounded;
  const char* pos = buffer;
  for (; pos != written.ptr && *pos != 'e'; ++pos) {
    if (IsDigit(*pos)) rounded.digits = rounded.digits * 10 + (*pos - '0');
  }
  const char* exponentBegin = pos + 1;
  if (exponentBegin != written.ptr && *exponentBegin == '+') ++exponentBegin;
  std::from_chars(exponentBegin, written.ptr, rounded.exponent);
  return rounded;
}

// Appends a text of at most room characters that write(char* out) puts straight into
// the string, giving the end of what it wrote. A text laid out byte by byte in a
// buffer of its own and then copied is read back in wide pieces before its bytes have
// left the processor's store buffer, and that read waits for all of them: in the
// report, about as long again as the conversion itself (bench/report_bench).
template <class Write>
void AppendInPlace(std::string& text, std::size_t room, Write write) {
  const std::size_t start = text.size();
  text.resize(start + room);
  char* const end = write(text.data() + start);
  text.resize(static_cast<std::size_t>(end - text.data()));
}

// 10^0 ... 10^15: the scales of the significant digits.
constexpr std::array<std::uint64_t, kSignificantDigits + 1> kWholePowersOfTen = [] {
  std::array<std::uint64_t, kSignificantDigits + 1> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// The most characters of a number's text besides its separator: a sign, 15 digits,
// three zeros after the separator, or an exponent "E-324".
constexpr std::size_t kNumberTextRoom = 24;

// The separator, then the fraction's digits, places of them with their leading
// zeros: 0 < fraction < 10^places. Gives the end.
char* WriteFraction(char* out, std::uint64_t fraction, int places, std::string_view separator) {
  out = std::copy(separator.begin(), separator.end(), out);
  int length = 1;
  while (length < places && fraction >= kWholePowersOfTen[length]) ++length;
  out = std::fill_n(out, places - length, '0');
  return std::to_chars(out, out + kSignificantDigits, fraction).ptr;
}

// The general format of a value that is not a whole number below 10^15, at out.
char* WriteGeneralNumber(char* out, double value, std::string_view separator) {
  // Round to 15 significant digits first; the layout below only places the digits.
  const double magnitude = std::fabs(value);
  const std::optional<RoundedDigits> scaled = ScaledDigits(magnitude);
  const RoundedDigits rounded = scaled ? *scaled : ExactDigits(magnitude);
  // The significant digits without their trailing zeros: count of them.
  auto digits = static_cast<std::uint64_t>(rounded.digits);
  int count = kSignificantDigits;
  while (count > 1 && digits % 10 == 0) {
    digits /= 10;
    --count;
  }
  const int exponent = rounded.exponent;
  char* const end = out + kNumberTextRoom + separator.size();
  if (value < 0) *out++ = '-';
  if (exponent >= kFixedExponentMin && exponent <= kFixedExponentMax) {
    if (exponent < 0) {
      *out++ = '0';
      out = std::copy(separator.begin(), separator.end(), out);
      out = std::fill_n(out, -exponent - 1, '0');
      return std::to_chars(out, end, digits).ptr;
    }
    const int wholeDigits = exponent + 1;
    if (count <= wholeDigits) {
      out = std::to_chars(out, end, digits).ptr;
      return std::fill_n(out, wholeDigits - count, '0');
    }
    const int places = count - wholeDigits;
    out = std::to_chars(out, end, digits / kWholePowersOfTen[places]).ptr;
    return WriteFraction(out, digits % kWholePowersOfTen[places], places, separator);
  }
  const std::uint64_t scale = kWholePowersOfTen[count - 1];
  *out++ = static_cast<char>('0' + digits / scale);
  if (count > 1) out = WriteFraction(out, digits % scale, count - 1, separator);
  *out++ = 'E';
  return std::to_chars(out, end, exponent).ptr;
}

}  // namespace

std::string NumberText(double value) { return NumberText(value, DecimalSeparator()); }

std::string NumberText(double value, std::string_view separator) {
  std::string text;
  AppendNumberText(text, value, separator);
  return text;
}

void AppendNumberText(std::string& text, double value) {
  AppendNumberText(text, value, DecimalSeparator());
}

void AppendNumberText(std::string& text, double value, std::string_view separator) {
  Checked(value);
  if (value == 0) {
    text += '0';
    return;
  }
  AppendInPlace(text, kNumberTextRoom + separator.size(), [&](char* out) {
    // A whole number below 1e15 has at most 15 digits: it is written as it is (the
    // degrees, minutes and seconds of every angle text come this way).
    if (std::fabs(value) < kWholeNumbersBelow && value == std::trunc(value)) {
      return std::to_chars(out, out + kNumberTextRoom, static_cast<std::int64_t>(value)).ptr;
    }
    return WriteGeneralNumber(out, value, separator);
  });
}

namespace {

// The common text: an optional sign, then at most 15 digits with at most one comma or
// point among them or at either end, nothing else. Its value is the whole number of
// its digits over a power of ten, both held exactly by a double: one correctly rounded
// division, the value the general reading below finds its longer way. Nothing for any
// other text.
std::optional<double> PlainDecimal(std::string_view text) {
  const char* pos = text.data();
  const char* const end = pos + text.size();
  bool negative = false;
  if (pos != end && (*pos == '-' || *pos == '+')) negative = *pos++ == '-';
  // 15 digits and a separator at most: the whole number below stays under 10^16.
  const auto length = end - pos;
  if (length > kSignificantDigits + 1) return std::nullopt;
  std::uint64_t whole = 0;
  const char* separator = nullptr;
  for (; pos != end; ++pos) {
    const unsigned digit = static_cast<unsigned char>(*pos) - unsigned{'0'};
    if (digit < 10) {
      whole = whole * 10 + digit;
    } else if ((*pos == ',' || *pos == '.') && separator == nullptr) {
      separator = pos;
    } else {
      return std::nullopt;
    }
  }
  const auto digits = length - (separator != nullptr ? 1 : 0);
  if (digits == 0 || digits > kSignificantDigits) return std::nullopt;
  const auto decimals = separator != nullptr ? end - separator - 1 : 0;
  const double magnitude = static_cast<double>(whole) / kExactDoublePowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

// Any text the plain reading does not take: blanks, an exponent, the user's own
// separator, more digits, or a fault to name. Kept apart, so that the plain reading
// does not pay for its stack.
[[gnu::noinline]] double GeneralTextToNumber(std::string_view text) {
  const std::string& separator = DecimalSeparator();
  const std::size_t size = text.size();
  std::size_t pos = 0;
  const bool negative = SkipBlanksAndSign(text, pos);

  // The canonical text handed to from_chars is built in one buffer: a sign, the
  // significant digits, then the exponent (at most 24 characters more). A number a
  // user types fits on the stack; only a huge text takes the heap.
  constexpr std::size_t kExponentRoom = 24;
  char shortText[64];
  std::string longText;
  char* canonical = shortText;
  if (size + 1 + kExponentRoom > sizeof shortText) {
    longText.resize(size + 1 + kExponentRoom);
    canonical = longText.data();
  }
  // Digits from the first non-zero one on, after the place of the sign.
  char* const significant = canonical + 1;
  std::size_t significantCount = 0;
  std::int64_t integerDigits = 0;  // digits before the separator, leading zeros included
  std::int64_t leadingZeros = 0;   // zeros before the first non-zero digit
  std::size_t mantissaDigits = 0;
  bool seenSeparator = false;
  while (pos < size) {
    const char c = text[pos];
    if (IsDigit(c)) {
      ++mantissaDigits;
      if (!seenSeparator) ++integerDigits;
      if (significantCount == 0 && c == '0') {
        ++leadingZeros;
      } else {
        significant[significantCount++] = c;
      }
      ++pos;
    } else if (const std::size_t length = SeparatorLengthAt(text, pos, separator);
               !seenSeparator && length != 0) {
      seenSeparator = true;
      pos += length;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) RaiseNotAFloat(text, DecimalSeparator());

  // Exponent: "E" or "e", an optional sign, at least one digit.
  std::int64_t exponent = 0;
  if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
    ++pos;
    bool exponentNegative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
      exponentNegative = text[pos] == '-';
      ++pos;
    }
    std::size_t exponentDigits = 0;
    while (pos < size && IsDigit(text[pos])) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[pos] - '0');
      ++exponentDigits;
      ++pos;
    }
    if (exponentDigits == 0) RaiseNotAFloat(text, DecimalSeparator());
    if (exponentNegative) exponent = -exponent;
  }

  while (pos < size && text[pos] == kBlank) ++pos;
  if (pos != size) RaiseNotAFloat(text, DecimalSeparator());

  const double zero = negative ? -0.0 : 0.0;
  while (significantCount > 0 && significant[significantCount - 1] == '0') --significantCount;
  if (significantCount == 0) return zero;

  // The value is 0.<significant> x 10^order.
  const std::int64_t order = integerDigits - leadingZeros + exponent;
  if (order > kOrderAboveDoubles) RaiseNotAFloat(text, DecimalSeparator());
  if (order < kOrderBelowDoubles) return zero;

  // The significant digits as a whole number, times 10^power.
  const std::int64_t power = order - static_cast<std::int64_t>(significantCount);
  // A number as a surveyor types it: at most 15 digits, a whole number below 2^53 that
  // a double holds exactly, and a power of ten a double holds exactly too. One
  // multiplication or division of the two is then the correctly rounded value.
  if (significantCount <= kSignificantDigits && power >= -kLargestExactDoublePower &&
      power <= kLargestExactDoublePower) {
    std::int64_t whole = 0;
    for (std::size_t i = 0; i < significantCount; ++i) whole = whole * 10 + (significant[i] - '0');
    const auto digits = static_cast<double>(whole);
    const double magnitude = power < 0 ? digits / kExactDoublePowersOfTen[-power]
                                       : digits * kExactDoublePowersOfTen[power];
    return negative ? -magnitude : magnitude;
  }

  // Any other: a canonical text for the correctly rounded conversion.
  char* const begin = negative ? canonical : significant;
  canonical[0] = '-';
  char* const exponentBegin = significant + significantCount;
  *exponentBegin = 'e';
  const auto end = std::to_chars(exponentBegin + 1, exponentBegin + 1 + (kExponentRoom - 1), power);

  double value = 0;
  const auto result = std::from_chars(begin, end.ptr, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Below the smallest subnormal the value underflows to zero, silently; above the
    // largest double it is no number a double can hold.
    if (order < 0) return zero;
    RaiseNotAFloat(text, DecimalSeparator());
  }
  if (result.ec != std::errc() || !std::isfinite(value)) RaiseNotAFloat(text, DecimalSeparator());
  return value;
}

}  // namespace

double TextToNumber(std::string_view text) {
  if (const std::optional<double> plain = PlainDecimal(text)) return *plain;
  return GeneralTextToNumber(text);
}

std::int32_t TextToInteger(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t pos = 0;
  const bool negative = SkipBlanksAndSign(text, pos);

  int base = 10;
  if (pos < size && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < size && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }

  // The magnitude, held only up to just past the 32-bit range.
  constexpr std::uint64_t kBeyondRange = std::uint64_t{1} << 32;
  std::uint64_t magnitude = 0;
  std::size_t digits = 0;
  for (; pos < size; ++pos) {
    const int digit =
        base == 16 ? HexDigitValue(text[pos]) : (IsDigit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) break;
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > kBeyondRange) magnitude = kBeyondRange;
    ++digits;
  }
  if (digits == 0 || pos != size) RaiseNotAnInteger(text, DecimalSeparator());

  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) RaiseNotAnInteger(text, DecimalSeparator());
  const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
}

double RoundToDecimals(std::int32_t decimals, double value) {
  // The scale 10^decimals, exact in extended precision up to 10^27; callers use 0, 2
  // and 3 decimals. A count of 0 or less leaves the scale at 1.
  long double scale = 1;
  for (std::int32_t i = 0; i < decimals; ++i) {
    scale *= 10;
    if (scale > LDBL_MAX / 10) RaiseOverflow();
  }
  // Round half to even: the default rounding mode of the arithmetic. rint, unlike
  // nearbyint, does not save and restore the floating-point environment.
  const long double scaled = static_cast<long double>(value) * scale;
  const long double whole = std::rint(Checked(scaled));
  // The whole number must fit a 64-bit signed integer.
  if (!FitsInt64(whole)) RaiseInvalidOperation();
  return StoreDouble(CheckedDivide(whole, scale));
}

}  // namespace mirvel
