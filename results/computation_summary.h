#pragma once
// The text summary of a computation pass: the tie line, the angle sums and the
// angular misclosure, the increment sums and the linear misclosure.

#include <QStringList>

#include "core/adjustment.h"

namespace mirvel {

inline constexpr int kSummaryLineCount = 25;

// The 25 lines appended to the results window's memo after every pass: 13 labelled
// values, each but the last followed by an empty line. The increment sums and the
// absolute misclosure keep all their digits; the tie line is given to the millimetre.
QStringList SummaryLines(const AdjustmentResults& results);

}  // namespace mirvel
