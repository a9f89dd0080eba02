#include "results/misclosure_verdicts.h"

#include <QString>

#include "platform/preferences.h"

namespace mirvel {

MisclosureVerdicts JudgeMisclosures(const AdjustmentResults& results, LinearMisclosureRule rule,
                                    int toleranceClass) {
  MisclosureVerdicts verdicts;
  verdicts.angular = AngularMisclosureVerdict(results);
  verdicts.relative = RelativeMisclosureVerdict(results, toleranceClass);
  verdicts.rule = rule;
  verdicts.toleranceClass = toleranceClass;
  return verdicts;
}

std::string RuleLine(LinearMisclosureRule rule) {
  return std::string(kRuleCaption) + ' ' + std::string(LinearMisclosureRuleTitle(rule));
}

std::string ToleranceLine(int toleranceClass) {
  return std::string(kToleranceCaption) + ' ' + ToleranceClassText(toleranceClass);
}

std::array<std::string, 4> VerdictLines(const MisclosureVerdicts& verdicts) {
  return {verdicts.angular.Text, verdicts.relative.Text, RuleLine(verdicts.rule),
          ToleranceLine(verdicts.toleranceClass)};
}

QColor VerdictColor(bool permissible) {
  return permissible ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

int RememberedToleranceClass() {
  const int remembered =
      ReadIntPreference(QString::fromUtf8(kToleranceClassPreference), kDefaultToleranceClass);
  return IsToleranceClass(remembered) ? remembered : kDefaultToleranceClass;
}

void RememberToleranceClass(int toleranceClass) {
  WriteIntPreference(QString::fromUtf8(kToleranceClassPreference), toleranceClass);
}

}  // namespace mirvel
