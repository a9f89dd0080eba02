#pragma once
// Checks shared by the fuzz targets: a failed check aborts, which libFuzzer reports
// with the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"

// Names the failed check's line before aborting, so a crash report says which property
// the input broke.
// (The builtins: clang 14 has no std::source_location with this standard library.)
inline void Check(bool condition, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "Check failed: %s:%d\n", file, line);
  std::abort();
}

// The conversion error is a text error of the kind asked for, and keeps the whole text
// (a NUL byte included) to name it.
inline void CheckNamesText(const mirvel::Error& error, std::string_view text,
                           mirvel::NumberKind kind) {
  const auto* named = dynamic_cast<const mirvel::NumberTextError*>(&error);
  Check(named != nullptr && named->Kind() == kind && named->Typed() == text);
}
