#pragma once
// Shared by the core tests: the decimal separator set for one test, and the text of
// the error a call raises.

#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"

namespace mirvel {

// Sets the decimal separator for the lifetime of the object, then restores it.
class SeparatorScope {
 public:
  explicit SeparatorScope(std::string_view separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~SeparatorScope() { SetDecimalSeparator(saved_); }
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

 private:
  std::string saved_;
};

// The text of the mirvel::Error that call() raises, or "(no error)".
template <typename Call>
std::string ErrorText(Call call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

// text with every ',' replaced by separator: cases are written with a comma and run
// under both separators.
inline std::string WithSeparator(std::string_view text, std::string_view separator) {
  std::string result;
  for (char c : text) {
    if (c == ',') {
      result += separator;
    } else {
      result += c;
    }
  }
  return result;
}

inline constexpr std::string_view kSeparators[] = {",", "."};

}  // namespace mirvel
