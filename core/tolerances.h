#pragma once
// Tolerances of a closed traverse and the verdicts on its misclosures. Each verdict
// judges the values as the summary writes them, through the same functions, so the
// window's verdict and the summary's figures never disagree.

#include <array>
#include <optional>
#include <string>

#include "core/adjustment.h"

namespace mirvel {

// The classes of the relative linear misclosure, as the denominators M of 1/M: the
// classes of the instruction for topographic surveys at 1:5000 ... 1:500 (ГКИНП-02-033-82).
inline constexpr std::array<int, 3> kToleranceClasses = {1000, 2000, 3000};
inline constexpr int kDefaultToleranceClass = 2000;

// Whether denominator is one of kToleranceClasses.
bool IsToleranceClass(int denominator);

// A class as the surveyor writes it, "1/2000".
std::string ToleranceClassText(int toleranceClass);

struct Verdict {
  bool Permissible = false;
  std::string Text;  // one line, UTF-8
};

// The relative misclosure's denominator M as the summary writes it: Perimeter /
// AbsoluteMisclosure rounded to a whole number (a tie to the even one). None when the
// absolute misclosure is below kNegligibleIncrementSum ("практически отсутствует").
// Raises the floating-point errors of the division and the rounding.
std::optional<double> RelativeMisclosureDenominator(const AdjustmentResults& results);

// |AngularMisclosure| against PermissibleMisclosure (one minute of arc times sqrt(N)),
// both truncated to whole seconds as the summary writes them; equal is permissible.
// "Угловая невязка 0°1’30” допустима (предельная 0°2’14”)" or "... превышает
// допустимую (...)".
Verdict AngularMisclosureVerdict(const AdjustmentResults& results);

// 1/M against 1/toleranceClass: permissible when M >= toleranceClass, and always when
// the misclosure is practically absent. "Относительная невязка 1/10357 допустима
// (допуск 1/2000)".
Verdict RelativeMisclosureVerdict(const AdjustmentResults& results, int toleranceClass);

}  // namespace mirvel
