/*
 * Turns the figures of one adjustment into labelled text for display. SummaryItems builds the
 * items in a fixed order, each holding a key, a label, the text shown and the figure behind it;
 * the small helpers decide how a figure is rounded and written. SummaryLines then joins label and
 * text and puts blank lines between the items. Nothing is kept between calls, so the adjustment
 * must have filled the results beforehand.
 */
#include "results/computation_summary.h"

#include <string>

#include "core/checked_math.h"
#include "core/number_text.h"

namespace mirvel {

namespace {

SummaryItem Number(const char* key, const char* label, double value) {
  return {key, label, NumberText(value), value};
}

// The figure is rounded before it is written, so text and stored value agree: 12.34567 with 3
// decimals is kept as 12.346 in both.
SummaryItem Rounded(const char* key, const char* label, int decimals, double value) {
  const double shown = RoundToDecimals(decimals, value);
  return {key, label, NumberText(shown), shown};
}

SummaryItem Angle(const char* key, const char* label, const DmsAngle& angle) {
  return {key, label, DmsToText(angle), angle};
}

// The item keeps the converted degrees, minutes and seconds, not the decimal degrees passed in.
SummaryItem AngleOfDegrees(const char* key, const char* label, double degrees) {
  return Angle(key, label, DegreesToDms(degrees));
}

// Perimeter over absolute misclosure, as the surveyor's "1/M".
SummaryItem RelativeMisclosure(const AdjustmentResults& results) {
  const std::optional<double> denominator = RelativeMisclosureDenominator(results);
  if (!denominator) {
    // The label is the whole sentence here; text and value stay empty, so SummaryLines adds
    // nothing after it.
    return {"relative_misclosure", "Относительная невязка хода практически отсутствует.", {}, {}};
  }
  return {"relative_misclosure", "Относительная невязка хода: ", "1/" + NumberText(*denominator),
          *denominator};
}

}  // namespace

// Returns M of "1/M" as a whole number, or nullopt when the misclosure is too small to divide by.
// A perimeter of 1000 with a misclosure of 0.3 gives 3333.33, returned as 3333 and shown as
// "1/3333".
std::optional<double> RelativeMisclosureDenominator(const AdjustmentResults& results) {
  // A misclosure below kNegligibleIncrementSum only occurs when both increment sums
  // counted as closed.
  if (results.AbsoluteMisclosure < kNegligibleIncrementSum) return std::nullopt;
  const double denominator =
      StoreDouble(CheckedDivide(results.Perimeter, results.AbsoluteMisclosure));
  return RoundToDecimals(0, denominator);
}

std::vector<SummaryItem> SummaryItems(const AdjustmentResults& results) {
  std::vector<SummaryItem> items;
  // One place for each item below; an item added or removed also changes the line count the header
  // states.
  items.reserve(13);
  items.push_back(Rounded("delta_x_ab", "Изменение X от A к B: ", 3, results.DeltaXAB));
  items.push_back(Rounded("delta_y_ab", "Изменение Y от A к B: ", 3, results.DeltaYAB));
  items.push_back(Angle("direction_angle_ab", "Дирекционный угол AB: ", results.DirectionAngleAB));
  items.push_back(AngleOfDegrees("theoretical_angle_sum",
                                 "Теоретическая сумма углов хода: ", results.TheoreticalAngleSum));
  items.push_back(AngleOfDegrees("measured_angle_sum",
                                 "Практическая сумма углов хода: ", results.MeasuredAngleSum));
  items.push_back(
      AngleOfDegrees("permissible_angular_misclosure",
                     "Предельно допустимая невязка углов: ", results.PermissibleMisclosure));
  items.push_back(
      AngleOfDegrees("angular_misclosure", "Практическая невязка: ", results.AngularMisclosure));
  items.push_back(
      Number("increment_sum_x", "Сумма приращений X-координат: ", results.IncrementSumX));
  items.push_back(
      Number("increment_sum_y", "Сумма приращений Y-координат: ", results.IncrementSumY));
  items.push_back(Number("corrected_increment_sum_x",
                         "Сумма приращений исп. X-координат: ", results.CorrectedIncrementSumX));
  items.push_back(Number("corrected_increment_sum_y",
                         "Сумма приращений исп. Y-координат: ", results.CorrectedIncrementSumY));
  items.push_back(
      Number("absolute_misclosure", "Абсолютная невязка хода: ", results.AbsoluteMisclosure));
  items.push_back(RelativeMisclosure(results));
  return items;
}

QStringList SummaryLines(const AdjustmentResults& results) {
  QStringList lines;
  for (const SummaryItem& item : SummaryItems(results)) {
    // The blank line goes before every item but the first, so none trails: 13 items and 12 blanks
    // make 25 lines.
    if (!lines.isEmpty()) lines.append(QString());
    lines.append(QString::fromUtf8(item.label) + QString::fromStdString(item.text));
  }
  return lines;
}

}  // namespace mirvel
