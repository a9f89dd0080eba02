/*
 * Gathers the judgement of a pass into one record and writes that record out as text.
 * JudgeMisclosures fills it, and VerdictLines and AppendVerdictLines render it as separate strings
 * or as one running text, sharing the helpers for the rule and tolerance lines.
 */
#include "drawing/misclosure_verdicts.h"

#include <QString>

#include "core/plot_area.h"

namespace mirvel {

MisclosureVerdicts JudgeMisclosures(const AdjustmentResults& results, LinearMisclosureRule rule,
                                    int toleranceClass) {
  MisclosureVerdicts verdicts;
  verdicts.rule = rule;
  verdicts.toleranceClass = toleranceClass;
  if (results.Kind == TraverseKind::Hanging) {
    verdicts.checked = false;
    // Both verdicts are set to true so that Permissible() holds, and the message travels in the
    // angular text.
    verdicts.angular = {true, kHangingVerdictText};
    verdicts.relative = {true, {}};
    return verdicts;
  }
  verdicts.angular = AngularMisclosureVerdict(results);
  verdicts.relative = RelativeMisclosureVerdict(results, toleranceClass);
  // Left empty when the results have no area, which the line writers take as the sign to omit it.
  if (results.HasArea) verdicts.area = AreaLine(results.Area);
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

std::vector<std::string> VerdictLines(const MisclosureVerdicts& verdicts) {
  if (!verdicts.checked) return {verdicts.angular.Text};
  std::vector<std::string> lines = {verdicts.angular.Text, verdicts.relative.Text,
                                    RuleLine(verdicts.rule),
                                    ToleranceLine(verdicts.toleranceClass)};
  if (!verdicts.area.empty()) lines.push_back(verdicts.area);
  return lines;
}

// Repeats the order of VerdictLines without building a vector; a line added to one must be added
// to the other.
void AppendVerdictLines(std::string& text, const MisclosureVerdicts& verdicts) {
  text.append(verdicts.angular.Text) += '\n';
  // For an unchecked pass the angular text just written is the whole output.
  if (!verdicts.checked) return;
  text.append(verdicts.relative.Text) += '\n';
  AppendRuleLine(text, verdicts.rule);
  text += '\n';
  AppendToleranceLine(text, verdicts.toleranceClass);
  text += '\n';
  if (!verdicts.area.empty()) text.append(verdicts.area) += '\n';
}

QColor VerdictColor(bool permissible) {
  return permissible ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

}  // namespace mirvel
