#pragma once
// Tolerances of a closed traverse and the verdicts on its misclosures. The windows, the
// printed sheet, the spreadsheet and the command line all take their verdicts from
// here, so no two of them can disagree.

#include <array>
#include <optional>
#include <string>

#include "core/adjustment.h"

namespace mirvel {

// The classes of the relative linear misclosure (kToleranceClasses) belong to a data
// set's settings: core/data_set_settings.h.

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

// |fβ| <= 1'sqrt(N): |AngularMisclosure| against PermissibleMisclosure on the values
// themselves, in seconds of arc with a slack of 1e-6" (exactly 2' with N = 4 is within;
// 135" with N = 5, whose limit is 134.16", is over). The text writes both angles as
// DegreesToDms splits them: "Угловая невязка 0°1’30” допустима (предельная 0°2’14”)"
// or "... превышает допустимую (...)". Raises the floating-point errors of the split.
Verdict AngularMisclosureVerdict(const AdjustmentResults& results);

// 1/M against 1/toleranceClass: permissible when M >= toleranceClass, and always when
// the misclosure is practically absent. "Относительная невязка 1/10357 допустима
// (допуск 1/2000)".
Verdict RelativeMisclosureVerdict(const AdjustmentResults& results, int toleranceClass);

}  // namespace mirvel
