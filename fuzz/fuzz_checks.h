#pragma once
// Checks shared by the fuzz targets: a failed check aborts, which libFuzzer reports
// with the input that caused it.

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// The conversion error names the text; what() ends at a NUL byte the text may hold.
inline void CheckNamesText(const mirvel::Error& error, std::string_view text,
                           std::string_view kind) {
  const std::string expected =
      "'" + std::string(text) + "' is not a valid " + std::string(kind) + " value";
  Check(std::string_view(error.what()) ==
        std::string_view(expected).substr(0, expected.find('\0')));
}
