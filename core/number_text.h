#pragma once
// Numbers as the user reads and types them. Numbers are written with the decimal
// separator of the user's settings: the program reads it once at start-up and hands it
// here; tests set it per case. Typed and stored numbers are read with either a comma
// or a point. No C library or stream function is used, so nothing depends on the C
// locale of the process.

#include <cstdint>
#include <string>
#include <string_view>

namespace mirvel {

// The separator as UTF-8 text (one character, usually "," or ".").
void SetDecimalSeparator(std::string_view separator);
const std::string& DecimalSeparator();

// General number format: 15 significant digits, no trailing zeros, fixed notation for
// 0.0001 <= |x| < 1e15, otherwise d[.ddd]E[-]n. Zero is "0".
std::string NumberText(double value);
// The same text with the separator given (a "." makes it a JSON number).
std::string NumberText(double value, std::string_view separator);
// The same texts appended to text, for callers that build a longer one.
void AppendNumberText(std::string& text, double value);
void AppendNumberText(std::string& text, double value, std::string_view separator);
// A whole number of magnitude below this is written as its digits, a minus before them
// when negative, "0" for either zero: the text of its 64-bit integer.
inline constexpr double kWholeNumbersBelow = 1e15;

// Blanks, optional sign, digits with at most one decimal separator, optional exponent,
// blanks. The separator may be ',' or '.' whatever the user's settings (and the user's
// own separator, should it be another character). Raises a NumberTextError
// (NumberKind::Real) for anything else, including a value outside the range of a
// double. Never returns inf or NaN.
double TextToNumber(std::string_view text);

// Leading blanks, optional sign, decimal digits or a hexadecimal number after "$",
// "x", "X", "0x" or "0X"; must fit a 32-bit signed integer. Raises a
// NumberTextError (NumberKind::Integer) otherwise.
std::int32_t TextToInteger(std::string_view text);

// x rounded to n decimals, the product x * 10^n rounded half to even in extended
// precision. Raises an invalid operation (ArithmeticError) when x * 10^n is too large to
// round to a 64-bit integer.
double RoundToDecimals(std::int32_t decimals, double value);

}  // namespace mirvel
