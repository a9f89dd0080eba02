#pragma once
// The verdicts on a pass's misclosures as they are shown and handed in: beside the
// results window's buttons, under the summary on the printed sheet, in the sheet's
// spreadsheet and in the command line's reports. With them go the rule by which the
// pass shared out the linear misclosure and the tolerance class the relative
// misclosure was judged by, named as the window's choosers name them, so a sheet on
// paper says what it was judged by.

#include <QColor>
#include <array>
#include <string>
#include <vector>

#include "core/adjustment.h"
#include "core/data_set_settings.h"
#include "core/tolerances.h"

namespace mirvel {

// The captions of the window's two choosers, which start the lines of the rule and
// the class.
inline constexpr char kRuleCaption[] = "Поправки:";
inline constexpr char kToleranceCaption[] = "Допуск:";

// The one line that stands for the verdicts of a hanging traverse, which nothing
// checks.
inline constexpr char kHangingVerdictText[] = "Висячий ход: контроля нет";

struct MisclosureVerdicts {
  Verdict angular;
  Verdict relative;
  LinearMisclosureRule rule = kDefaultLinearMisclosureRule;
  int toleranceClass = kDefaultToleranceClass;
  // False for a hanging traverse: no verdict, only kHangingVerdictText; both verdicts
  // then count as permissible.
  bool checked = true;
  // A closed traverse: "Площадь полигона: ..." (AreaLine); empty for the other kinds.
  std::string area;

  // Both misclosures within their tolerances.
  bool Permissible() const { return angular.Permissible && relative.Permissible; }
};

// The verdicts of the core on a completed pass. Raises what the verdicts raise.
MisclosureVerdicts JudgeMisclosures(const AdjustmentResults& results, LinearMisclosureRule rule,
                                    int toleranceClass);

// The rule's line, "Поправки: поровну", and the class's line, "Допуск: 1/2000" (UTF-8,
// like the verdicts' texts: the command line writes them as they are).
std::string RuleLine(LinearMisclosureRule rule);
std::string ToleranceLine(int toleranceClass);

// The lines: the angular verdict, the relative verdict, the rule, the class, and the
// area of a closed traverse; kHangingVerdictText alone for a hanging one.
std::vector<std::string> VerdictLines(const MisclosureVerdicts& verdicts);
// The same lines appended to text, each followed by a line end.
void AppendVerdictLines(std::string& text, const MisclosureVerdicts& verdicts);

// Green within the tolerance, red beyond: the window's labels and the printed page.
QColor VerdictColor(bool permissible);

}  // namespace mirvel
