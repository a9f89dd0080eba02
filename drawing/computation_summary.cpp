/*
 * Turns the results of one pass into labelled values, and those into lines of text.
 * FillSummaryItems sizes the caller's vector for the traverse kind and then writes its items
 * strictly in order through small setters, each of which sets key, label, text and value together.
 * SummaryItems wraps it with a fresh vector, and SummaryLines joins label and text of each item
 * for display.
 */
#include "drawing/computation_summary.h"

#include <string>

#include "core/number_text.h"
#include "core/tolerances.h"

namespace mirvel {

namespace {

// Each item's text is written into the room its string already has: a report over many
// files fills the same items again and again without allocating.
void SetNumber(SummaryItem& item, const char* key, const char* label, double value) {
  item.key = key;
  item.label = label;
  // Clearing first is needed because the text is appended and a reused item still holds that of
  // the previous pass.
  item.text.clear();
  AppendNumberText(item.text, value);
  item.value = value;
}

// Rounds before the number is set, so text and value carry the same figure: with 3 decimals,
// 12.34567 is stored and shown as 12.346.
void SetRounded(SummaryItem& item, const char* key, const char* label, int decimals, double value) {
  SetNumber(item, key, label, RoundToDecimals(decimals, value));
}

void SetAngle(SummaryItem& item, const char* key, const char* label, const DmsAngle& angle) {
  item.key = key;
  item.label = label;
  item.text.clear();
  AppendDmsText(item.text, angle);
  item.value = angle;
}

// Converts decimal degrees first, so the value holds degrees, minutes and seconds just as for
// angles that arrive in that form.
void SetAngleOfDegrees(SummaryItem& item, const char* key, const char* label, double degrees) {
  SetAngle(item, key, label, DegreesToDms(degrees));
}

// Perimeter over absolute misclosure, as the surveyor's "1/M"; the verdict on it judges
// the same M.
void SetRelativeMisclosure(SummaryItem& item, const AdjustmentResults& results) {
  item.key = "relative_misclosure";
  // Cleared before the branch: without a denominator nothing is appended, and an old "1/..." would
  // otherwise trail the label.
  item.text.clear();
  const std::optional<double> denominator = RelativeMisclosureDenominator(results);
  if (!denominator) {
    item.label = "Относительная невязка хода практически отсутствует.";
    // Overwrites any number left from an earlier pass, so a reader of the values sees that there
    // is none.
    item.value = std::monostate{};
    return;
  }
  item.label = "Относительная невязка хода: ";
  item.text += "1/";
  AppendNumberText(item.text, *denominator);
  // The value is M alone, not the fraction: for a text of "1/2500" it holds 2500.
  item.value = *denominator;
}

}  // namespace

void FillSummaryItems(const AdjustmentResults& results, std::vector<SummaryItem>& items) {
  const bool linked = results.Kind == TraverseKind::Linked;
  const bool hanging = results.Kind == TraverseKind::Hanging;
  // The size must equal the number of items written below, since the pointer is not checked
  // against the end. A closed traverse writes 3 + 4 + 2 + 3 + 1 = 13, a linked one adds the
  // direction of CD and four increment items for 18, a hanging one stops after 3 + 3 = 6. Adding
  // an item means changing the matching count as well. Items that survive the resize keep their
  // strings.
  items.resize(linked    ? kLinkedSummaryItemCount
               : hanging ? kHangingSummaryItemCount
                         : kSummaryItemCount);
  SummaryItem* item = items.data();
  SetRounded(*item++, "delta_x_ab", "Изменение X от A к B: ", 3, results.DeltaXAB);
  SetRounded(*item++, "delta_y_ab", "Изменение Y от A к B: ", 3, results.DeltaYAB);
  SetAngle(*item++, "direction_angle_ab", "Дирекционный угол AB: ", results.DirectionAngleAB);
  if (hanging) {
    // Nothing to close on: the sums as measured, no misclosure.
    SetAngleOfDegrees(*item++, "measured_angle_sum",
                      "Практическая сумма углов хода: ", results.MeasuredAngleSum);
    SetNumber(*item++, "increment_sum_x", "Сумма приращений X-координат: ", results.IncrementSumX);
    // The last item of this kind, so the pointer is not moved on.
    SetNumber(*item, "increment_sum_y", "Сумма приращений Y-координат: ", results.IncrementSumY);
    return;
  }
  if (linked) {
    SetAngle(*item++, "direction_angle_cd", "Дирекционный угол CD: ", results.DirectionAngleCD);
  }
  // A closed traverse of exterior angles says so where its sum differs; one of interior
  // angles reads as it always did.
  SetAngleOfDegrees(*item++, "theoretical_angle_sum",
                    results.ExteriorAngles ? "Теоретическая сумма углов хода (углы внешние): "
                                           : "Теоретическая сумма углов хода: ",
                    results.TheoreticalAngleSum);
  SetAngleOfDegrees(*item++, "measured_angle_sum",
                    "Практическая сумма углов хода: ", results.MeasuredAngleSum);
  SetAngleOfDegrees(*item++, "permissible_angular_misclosure",
                    "Предельно допустимая невязка углов: ", results.PermissibleMisclosure);
  SetAngleOfDegrees(*item++, "angular_misclosure",
                    "Практическая невязка: ", results.AngularMisclosure);
  SetNumber(*item++, "increment_sum_x", "Сумма приращений X-координат: ", results.IncrementSumX);
  SetNumber(*item++, "increment_sum_y", "Сумма приращений Y-координат: ", results.IncrementSumY);
  if (linked) {
    // What the sums should be, X_C - X_B and Y_C - Y_B, and how far they miss it.
    SetNumber(
        *item++, "theoretical_increment_sum_x",
        "Теоретическая сумма приращений X-координат (XC - XB): ", results.TheoreticalIncrementSumX);
    SetNumber(
        *item++, "theoretical_increment_sum_y",
        "Теоретическая сумма приращений Y-координат (YC - YB): ", results.TheoreticalIncrementSumY);
    SetNumber(*item++, "misclosure_x", "Невязка приращений X-координат: ", results.MisclosureX);
    SetNumber(*item++, "misclosure_y", "Невязка приращений Y-координат: ", results.MisclosureY);
  }
  SetNumber(*item++, "corrected_increment_sum_x",
            "Сумма приращений исп. X-координат: ", results.CorrectedIncrementSumX);
  SetNumber(*item++, "corrected_increment_sum_y",
            "Сумма приращений исп. Y-координат: ", results.CorrectedIncrementSumY);
  SetNumber(*item++, "absolute_misclosure",
            "Абсолютная невязка хода: ", results.AbsoluteMisclosure);
  // The relative misclosure closes the list for both remaining kinds; an item added after it needs
  // an increment here.
  SetRelativeMisclosure(*item, results);
}

std::vector<SummaryItem> SummaryItems(const AdjustmentResults& results) {
  std::vector<SummaryItem> items;
  FillSummaryItems(results, items);
  return items;
}

QStringList SummaryLines(const AdjustmentResults& results) {
  QStringList lines;
  for (const SummaryItem& item : SummaryItems(results)) {
    // The separator goes before each item but the first, so no empty line ends the list: 13 items
    // give 13 + 12 = 25 lines.
    if (!lines.isEmpty()) lines.append(QString());
    lines.append(QString::fromUtf8(item.label) + QString::fromStdString(item.text));
  }
  return lines;
}

}  // namespace mirvel
