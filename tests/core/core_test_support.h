#pragma once
// Shared by the core tests: the decimal separator set for one test, the text of the
// error a call raises, and data sets as the hand-over leaves them in the store.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/angles.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "core/traverse_store.h"
#include "tests/sample_traverse.h"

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

// The typed text a NumberTextError of the kind that call() raises keeps, or
// "(no text error)".
template <typename Call>
std::string TypedText(Call call, NumberKind kind) {
  try {
    call();
  } catch (const NumberTextError& error) {
    if (error.Kind() == kind) return error.Typed();
  } catch (const Error&) {
  }
  return "(no text error)";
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

// A data set as the hand-over leaves it: angles of grid rows 1 ... N in slots
// 0 ... N-1; the distance of row N (the row of B) in slot 0, rows 1 ... N-1 after it.
struct Row {
  DmsAngle angle;
  double distance;
};

inline TraverseStore MakeStore(GroundPoint a, GroundPoint b, DmsAngle tieAngle,
                               std::initializer_list<Row> rows) {
  TraverseStore store;
  store.PointA = a;
  store.PointB = b;
  store.TieAngle = tieAngle;
  store.VertexCount = static_cast<std::int32_t>(rows.size());
  std::size_t k = 0;
  for (const Row& row : rows) {
    store.MeasuredAngles[k] = DmsToDegrees(row.angle);
    store.Distances[(k + 1) % rows.size()] = row.distance;
    ++k;
  }
  return store;
}

// The built-in sample data set (tests/sample_traverse.h).
inline TraverseStore SampleStore() { return SampleTraverse(); }

}  // namespace mirvel
