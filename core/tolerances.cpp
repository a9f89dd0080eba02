#include "core/tolerances.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/checked_math.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

// Bytes of UTF-8 a verdict's text takes at most with numbers of usual length.
constexpr std::size_t kVerdictTextRoom = 128;

// Seconds of arc by which the misclosure may exceed 1'sqrt(N) as computed and still be
// within it: far above the last bits of the stored sums (about 1e-9"), far below any
// misclosure a surveyor measures, so a misclosure of exactly 1'sqrt(N) is within.
constexpr long double kLimitSlackSeconds = 1e-6L;

}  // namespace

std::string ToleranceClassText(int toleranceClass) {
  std::string text = "1/";
  AppendNumberText(text, static_cast<double>(toleranceClass));
  return text;
}

std::optional<double> RelativeMisclosureDenominator(const AdjustmentResults& results) {
  if (results.AbsoluteMisclosure < kNegligibleIncrementSum) return std::nullopt;
  const double ratio = StoreDouble(CheckedDivide(results.Perimeter, results.AbsoluteMisclosure));
  return RoundToDecimals(0, ratio);
}

Verdict AngularMisclosureVerdict(const AdjustmentResults& results) {
  // Judged on the values themselves, not on their whole-second texts: the text of a
  // limit such as 2'14.16" (N = 5) would admit 2'14.9".
  const long double misclosureSeconds =
      Checked(std::fabs(static_cast<long double>(results.AngularMisclosure)) * kSecondsPerDegree);
  const long double limitSeconds =
      Checked(static_cast<long double>(results.PermissibleMisclosure) * kSecondsPerDegree);
  Verdict verdict;
  verdict.Permissible = misclosureSeconds <= limitSeconds + kLimitSlackSeconds;
  // Built in place: room for the longest wording and two angles.
  std::string& text = verdict.Text;
  text.reserve(kVerdictTextRoom);
  text.append("Угловая невязка ");
  AppendDmsText(text, DegreesToDms(results.AngularMisclosure));
  text.append(verdict.Permissible ? " допустима" : " превышает допустимую").append(" (предельная ");
  AppendDmsText(text, DegreesToDms(results.PermissibleMisclosure));
  text += ')';
  return verdict;
}

Verdict RelativeMisclosureVerdict(const AdjustmentResults& results, int toleranceClass) {
  Verdict verdict;
  const std::optional<double> denominator = RelativeMisclosureDenominator(results);
  std::string& text = verdict.Text;
  text.reserve(kVerdictTextRoom);
  if (!denominator) {
    verdict.Permissible = true;
    text.append("Относительная невязка практически отсутствует");
  } else {
    verdict.Permissible = *denominator >= toleranceClass;
    text.append("Относительная невязка 1/");
    AppendNumberText(text, *denominator);
    text.append(verdict.Permissible ? " допустима" : " превышает допустимую");
  }
  text.append(" (допуск ").append(ToleranceClassText(toleranceClass)) += ')';
  return verdict;
}

}  // namespace mirvel
