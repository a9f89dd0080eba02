#include "results/misclosure_verdicts.h"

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

QString RuleLine(LinearMisclosureRule rule) {
  const std::string_view title = LinearMisclosureRuleTitle(rule);
  return QString::fromUtf8(kRuleCaption) + ' ' +
         QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString ToleranceLine(int toleranceClass) {
  return QString::fromUtf8(kToleranceCaption) + ' ' +
         QString::fromStdString(ToleranceClassText(toleranceClass));
}

QStringList VerdictLines(const MisclosureVerdicts& verdicts) {
  return {QString::fromStdString(verdicts.angular.Text),
          QString::fromStdString(verdicts.relative.Text), RuleLine(verdicts.rule),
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
