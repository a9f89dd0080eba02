/*
 * Gathers the verdicts on a pass's misclosures and words them as lines of text, and keeps the last
 * chosen tolerance class in the preferences. JudgeMisclosures fills the record that VerdictLines
 * and AppendVerdictLines turn into the same four lines in the same order.
 */
#include "results/misclosure_verdicts.h"

#include <QString>

#include "platform/preferences.h"

namespace mirvel {

// The tolerance class bears on the relative verdict alone; the rule is only carried along for its
// line and changes neither verdict.
MisclosureVerdicts JudgeMisclosures(const AdjustmentResults& results, LinearMisclosureRule rule,
                                    int toleranceClass) {
  MisclosureVerdicts verdicts;
  verdicts.angular = AngularMisclosureVerdict(results);
  verdicts.relative = RelativeMisclosureVerdict(results, toleranceClass);
  verdicts.rule = rule;
  verdicts.toleranceClass = toleranceClass;
  return verdicts;
}

namespace {

void AppendRuleLine(std::string& text, LinearMisclosureRule rule) {
  text.append(kRuleCaption).append(1, ' ').append(LinearMisclosureRuleTitle(rule));
}

void AppendToleranceLine(std::string& text, int toleranceClass) {
  text.append(kToleranceCaption).append(1, ' ').append(ToleranceClassText(toleranceClass));
}

}  // namespace

std::string RuleLine(LinearMisclosureRule rule) {
  std::string line;
  AppendRuleLine(line, rule);
  return line;
}

std::string ToleranceLine(int toleranceClass) {
  std::string line;
  AppendToleranceLine(line, toleranceClass);
  return line;
}

std::array<std::string, 4> VerdictLines(const MisclosureVerdicts& verdicts) {
  return {verdicts.angular.Text, verdicts.relative.Text, RuleLine(verdicts.rule),
          ToleranceLine(verdicts.toleranceClass)};
}

// Adds to what text already holds and ends every line, the last included, with a newline.
void AppendVerdictLines(std::string& text, const MisclosureVerdicts& verdicts) {
  text.append(verdicts.angular.Text) += '\n';
  text.append(verdicts.relative.Text) += '\n';
  AppendRuleLine(text, verdicts.rule);
  text += '\n';
  AppendToleranceLine(text, verdicts.toleranceClass);
  text += '\n';
}

QColor VerdictColor(bool permissible) {
  return permissible ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

int RememberedToleranceClass() {
  const int remembered =
      ReadIntPreference(QString::fromUtf8(kToleranceClassPreference), kDefaultToleranceClass);
  // A stored number that is not a tolerance class gives way to the default, so callers need not
  // check it.
  return IsToleranceClass(remembered) ? remembered : kDefaultToleranceClass;
}

void RememberToleranceClass(int toleranceClass) {
  WriteIntPreference(QString::fromUtf8(kToleranceClassPreference), toleranceClass);
}

}  // namespace mirvel
