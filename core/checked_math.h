#pragma once
// Extended-precision arithmetic whose faults become the program's errors. The faults
// are found by checking the operands and results of each step rather than by reading
// the floating-point status flags, whose reads the compiler may move across the
// arithmetic.
//
// When a value is rounded: every statement that stores into a double carries its
// intermediates in 80-bit long double (64-bit mantissa) and rounds once, at the end of
// that statement (StoreDouble). A whole expression (DmsToDegrees, an increment, a
// mapping function) is one statement and so one rounding. A running sum kept in a
// double variable (the angle sum, the perimeter, the increment sums) rounds at each
// addition: widen the stored sum, add, store again. Do not keep such a sum in a long
// double across the loop: the last bits differ, and the angle sum truncated to whole
// seconds then shows another second (540°1'29" instead of 540°1'30" on the sample).

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/errors.h"

namespace mirvel {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the computations rely on 80-bit extended precision");

// The smallest extended value that rounds to infinity as a double: the largest double
// plus half of its last place (a tie there goes up, as the largest double is odd).
inline constexpr long double kDoubleOverflowBound = static_cast<long double>(DBL_MAX) + 0x1p970L;

// An intermediate result: NaN is an invalid operation, infinity an overflow.
// A finite value passes one comparison, which NaN and either infinity fail; only then
// is the fault told apart.
inline long double Checked(long double value) {
  if (std::fabs(value) <= std::numeric_limits<long double>::max()) [[likely]]
    return value;
  if (std::isnan(value)) RaiseInvalidOperation();
  RaiseOverflow();
}

// Rounds an extended result once to the double that is stored; raises overflow when
// it lies beyond the range of a double. Underflow passes silently. The one comparison
// of the common case fails for NaN and infinity too.
inline double StoreDouble(long double value) {
  if (std::fabs(value) < kDoubleOverflowBound) [[likely]]
    return static_cast<double>(value);
  if (std::isnan(value)) RaiseInvalidOperation();
  RaiseOverflow();
}

// dividend / divisor: 0 / 0 is an invalid operation, any other x / 0 a division by
// zero.
inline long double CheckedDivide(long double dividend, long double divisor) {
  Checked(dividend);
  Checked(divisor);
  if (divisor == 0) {
    if (dividend == 0) RaiseInvalidOperation();
    RaiseDivisionByZero();
  }
  return Checked(dividend / divisor);
}

// Range checks of whole numbers held in extended precision; NaN fails both.
// [-2^63, 2^63): every value that fits a 64-bit signed integer (2^63 is exact).
inline bool FitsInt64(long double whole) { return whole >= -0x1p63L && whole < 0x1p63L; }
inline bool FitsInt32(long double whole) {
  return whole >= std::numeric_limits<std::int32_t>::min() &&
         whole <= std::numeric_limits<std::int32_t>::max();
}

// The value truncated toward zero as a 64-bit integer; raises an invalid
// operation (ArithmeticError) when the whole part does not fit.
inline std::int64_t CheckedTruncToInt64(long double value) {
  const long double whole = std::trunc(value);
  if (!FitsInt64(whole)) RaiseInvalidOperation();
  return static_cast<std::int64_t>(whole);
}

// a + b for pixel positions and other 32-bit whole numbers; raises an invalid
// operation (ArithmeticError) when the sum leaves the 32-bit range.
inline std::int32_t CheckedSum(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) RaiseInvalidOperation();
  return sum;
}

// Square root; a negative radicand is an invalid operation.
inline long double CheckedSqrt(long double value) {
  Checked(value);
  if (value < 0) RaiseInvalidOperation();
  return std::sqrt(value);
}

}  // namespace mirvel
