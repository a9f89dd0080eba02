#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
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
// non-zero digit has overflowed or underflowed long before. Capping keeps the order of
// magnitude of very long texts inside 64-bit integers.
constexpr std::int64_t kExponentCap = 1'000'000'000'000;

}  // namespace

void SetDecimalSeparator(std::string_view separator) { SeparatorSlot() = std::string(separator); }

const std::string& DecimalSeparator() { return SeparatorSlot(); }

std::string NumberText(double value) { return NumberText(value, DecimalSeparator()); }

std::string NumberText(double value, std::string_view separator) {
  std::string text;
  AppendNumberText(text, value, separator);
  return text;
}

void AppendNumberText(std::string& text, double value) {
  AppendNumberText(text, value, DecimalSeparator());
}

double TextToNumber(std::string_view text) {
  // Checked against the grammar and handed to from_chars, which rounds correctly, as
  // the text it reads: a minus, the digits with a point among them, the exponent.
  std::string canonical;
  std::size_t pos = 0;
  if (SkipBlanksAndSign(text, pos)) canonical += '-';
  bool seenSeparator = false, seenNonZero = false;
  std::size_t digits = 0;
  std::int64_t order = 0;  // the value is 0.<digits from the first non-zero> x 10^order
  for (; pos < text.size(); ++pos) {
    if (IsDigit(text[pos])) {
      ++digits;
      seenNonZero = seenNonZero || text[pos] != '0';
      if (!seenSeparator && seenNonZero) ++order;
      if (seenSeparator && !seenNonZero) --order;
      canonical += text[pos];
    } else if (const std::size_t length = SeparatorLengthAt(text, pos, DecimalSeparator());
               length != 0 && !seenSeparator) {
      seenSeparator = true;
      canonical += '.';
      pos += length - 1;
    } else {
      break;
    }
  }
  if (digits == 0) RaiseNotAFloat(text, DecimalSeparator());
  if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
    canonical += 'e';
    const bool negative = ++pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) canonical += text[pos++];
    std::int64_t exponent = 0;
    const std::size_t first = pos;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text[pos] - '0');
      canonical += text[pos];
    }
    if (pos == first) RaiseNotAFloat(text, DecimalSeparator());
    order += negative ? -exponent : exponent;
  }
  while (pos < text.size() && text[pos] == kBlank) ++pos;
  if (pos != text.size()) RaiseNotAFloat(text, DecimalSeparator());
  double value = 0;
  const auto [end, error] =
      std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
  // Out of range below 1: beneath half the smallest subnormal, zero; above, no number.
  if (error == std::errc::result_out_of_range && order <= 0)
    return canonical[0] == '-' ? -0.0 : 0.0;
  if (error != std::errc() || end != canonical.data() + canonical.size())
    RaiseNotAFloat(text, DecimalSeparator());
  return value;
}

void AppendNumberText(std::string& text, double value, std::string_view separator) {
  Checked(value);
  if (value == 0) {
    text += '0';
    return;
  }
  // Rounded once to 15 significant digits, a tie to the even digit, by to_chars:
  // "-d.dddddddddddddde+xx"; then only laid out.
  char buffer[32];
  const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                        std::chars_format::scientific, kSignificantDigits - 1)
                              .ptr;
  const char* const e = std::find(static_cast<const char*>(buffer), end, 'e');
  int exponent = 0;
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
  std::string digits;  // the significant digits without trailing zeros
  std::copy_if(static_cast<const char*>(buffer), e, std::back_inserter(digits), IsDigit);
  digits.erase(digits.find_last_not_of('0') + 1);
  const auto count = static_cast<int>(digits.size());
  if (value < 0) text += '-';
  if (exponent < kFixedExponentMin || exponent > kFixedExponentMax) {
    text += digits[0];
    if (count > 1) text.append(separator).append(digits, 1);
    text.append("E").append(std::to_string(exponent));
  } else if (exponent < 0) {
    text.append("0").append(separator).append(-exponent - 1, '0').append(digits);
  } else if (count <= exponent + 1) {
    text.append(digits).append(exponent + 1 - count, '0');
  } else {
    text.append(digits, 0, exponent + 1).append(separator).append(digits, exponent + 1);
  }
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
