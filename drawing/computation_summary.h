#pragma once
// The text summary of a computation pass: the tie line, the angle sums and the
// angular misclosure, the increment sums and the linear misclosure; for a linked
// traverse also the direction of CD, the increment sums it should have (C - B) and
// their misclosures; for a hanging one only what was measured.

#include <QStringList>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/adjustment.h"
#include "core/angles.h"
#include "core/tolerances.h"  // RelativeMisclosureDenominator, shared with the verdict

namespace mirvel {

// The items of a closed traverse, of a linked and of a hanging one.
inline constexpr int kSummaryItemCount = 13;
inline constexpr int kLinkedSummaryItemCount = 18;
inline constexpr int kHangingSummaryItemCount = 6;
// The lines of a closed traverse: the items, each but the last followed by an empty
// line.
inline constexpr int kSummaryLineCount = 2 * kSummaryItemCount - 1;

// One labelled value of the summary. The line is label + text. value is the figure
// as the text shows it (rounded where the text is rounded), for readers that want
// numbers: a number, an angle in degrees, minutes and seconds, or nothing where the
// line states that the relative misclosure is practically absent.
// Texts in UTF-8: the window shows them, the command line writes them as they are.
struct SummaryItem {
  const char* key;    // a stable name for machine-readable output, e.g. "delta_x_ab"
  const char* label;  // ends in ": ", or is the whole line when text is empty
  std::string text;
  std::variant<std::monostate, double, DmsAngle> value;
};

// The labelled values of the pass's kind, in the order of the lines.
std::vector<SummaryItem> SummaryItems(const AdjustmentResults& results);
// The same into items kept by the caller, whose strings keep their room from one pass
// to the next.
void FillSummaryItems(const AdjustmentResults& results, std::vector<SummaryItem>& items);

// The lines the results window's memo holds after every pass: the labelled values,
// each but the last followed by an empty line (25 lines for a closed traverse). The
// increment sums and the absolute misclosure keep all their digits; the tie line is
// given to the millimetre.
QStringList SummaryLines(const AdjustmentResults& results);

}  // namespace mirvel
