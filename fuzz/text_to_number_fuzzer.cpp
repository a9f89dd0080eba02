// Any text typed into a numeric field either converts to a finite number or raises
// the conversion error that names it. Each input is read under both decimal
// separators, and a comma and a point read alike whatever the separator.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

// 1.79769313486231E308: the largest 15-digit text below the largest double.
constexpr double kLargestRereadable = 1.79769313486231e308;

// The characters a number text may consist of: a comma or a point is the separator.
bool IsNumberCharacter(char c) {
  return c == ' ' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ',' || c == '.' ||
         (c >= '0' && c <= '9');
}

// The outcome of a text as one comparable value: the number's bits, or the failure.
std::string Outcome(std::string_view text) {
  try {
    const double value = mirvel::TextToNumber(text);
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  } catch (const mirvel::Error&) {
    return "error";
  }
}

void CheckUnder(std::string_view separator, std::string_view text) {
  mirvel::SetDecimalSeparator(separator);
  double value = 0;
  try {
    value = mirvel::TextToNumber(text);
  } catch (const mirvel::Error& error) {
    CheckNamesText(error, text, mirvel::NumberKind::Real);
    return;
  }
  Check(std::isfinite(value));
  // An accepted text holds nothing but blanks, signs, digits, exponent marks and a
  // separator.
  for (const char c : text) Check(IsNumberCharacter(c));
  // The text the program writes for the value reads back as the value written with
  // 15 significant digits, and writes the same text again.
  const std::string written = mirvel::NumberText(value);
  double reread = 0;
  try {
    reread = mirvel::TextToNumber(written);
  } catch (const mirvel::Error&) {
    // Only the largest doubles round, at 15 digits, beyond the range of a double.
    Check(std::fabs(value) > kLargestRereadable);
    return;
  }
  Check(mirvel::NumberText(reread) == written);
  Check(std::fabs(reread - value) <= std::fabs(value) * 1e-14);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckUnder(",", text);
  const std::string underComma = Outcome(text);
  CheckUnder(".", text);
  // The locale changes how numbers are written, never how a text reads.
  Check(Outcome(text) == underComma);
  // Swapping every comma for a point and back changes nothing either.
  std::string swapped(text);
  for (char& c : swapped) {
    if (c == ',') {
      c = '.';
    } else if (c == '.') {
      c = ',';
    }
  }
  Check(Outcome(swapped) == underComma);
  return 0;
}
