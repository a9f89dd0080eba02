#include "core/tolerances.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/checked_math.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

constexpr long double kSecondsPerDegree = 3600;
constexpr long double kSecondsPerMinute = 60;
// Bytes of UTF-8 a verdict's text takes at most with numbers of usual length.
constexpr std::size_t kVerdictTextRoom = 128;

// The magnitude of an angle in whole seconds of arc, as its text shows it: DegreesToDms
// truncates each part, and its parts share one sign.
long double ShownSeconds(const DmsAngle& shown) {
  return std::fabs(shown.Degrees * kSecondsPerDegree + shown.Minutes * kSecondsPerMinute +
                   static_cast<long double>(shown.Seconds));
}

}  // namespace

bool IsToleranceClass(int denominator) {
  return std::find(kToleranceClasses.begin(), kToleranceClasses.end(), denominator) !=
         kToleranceClasses.end();
}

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
  // Each angle split once, then judged and written from the same parts.
  const DmsAngle misclosure = DegreesToDms(results.AngularMisclosure);
  const DmsAngle permissible = DegreesToDms(results.PermissibleMisclosure);
  Verdict verdict;
  verdict.Permissible = ShownSeconds(misclosure) <= ShownSeconds(permissible);
  // Built in place: room for the longest wording and two angles.
  std::string& text = verdict.Text;
  text.reserve(kVerdictTextRoom);
  text.append("Угловая невязка ");
  AppendDmsText(text, misclosure);
  text.append(verdict.Permissible ? " допустима" : " превышает допустимую").append(" (предельная ");
  AppendDmsText(text, permissible);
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
