#include "results/computation_summary.h"

#include <string>

#include "core/checked_math.h"
#include "core/number_text.h"

namespace mirvel {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

SummaryItem Number(const char* key, const char* label, double value) {
  return {key, QString::fromUtf8(label), Text(NumberText(value)), value};
}

SummaryItem Rounded(const char* key, const char* label, int decimals, double value) {
  const double shown = RoundToDecimals(decimals, value);
  return {key, QString::fromUtf8(label), Text(NumberText(shown)), shown};
}

SummaryItem Angle(const char* key, const char* label, const DmsAngle& angle) {
  return {key, QString::fromUtf8(label), Text(DmsToText(angle)), angle};
}

SummaryItem AngleOfDegrees(const char* key, const char* label, double degrees) {
  return Angle(key, label, DegreesToDms(degrees));
}

// Perimeter over absolute misclosure, as the surveyor's "1/M".
SummaryItem RelativeMisclosure(const AdjustmentResults& results) {
  const std::optional<double> denominator = RelativeMisclosureDenominator(results);
  if (!denominator) {
    return {"relative_misclosure",
            QStringLiteral("Относительная невязка хода практически отсутствует."),
            QString(),
            {}};
  }
  return {"relative_misclosure", QStringLiteral("Относительная невязка хода: "),
          QStringLiteral("1/") + Text(NumberText(*denominator)), *denominator};
}

}  // namespace

std::optional<double> RelativeMisclosureDenominator(const AdjustmentResults& results) {
  // A misclosure below kNegligibleIncrementSum only occurs when both increment sums
  // counted as closed.
  if (results.AbsoluteMisclosure < kNegligibleIncrementSum) return std::nullopt;
  const double denominator =
      StoreDouble(CheckedDivide(results.Perimeter, results.AbsoluteMisclosure));
  return RoundToDecimals(0, denominator);
}

std::vector<SummaryItem> SummaryItems(const AdjustmentResults& results) {
  return {
      Rounded("delta_x_ab", "Изменение X от A к B: ", 3, results.DeltaXAB),
      Rounded("delta_y_ab", "Изменение Y от A к B: ", 3, results.DeltaYAB),
      Angle("direction_angle_ab", "Дирекционный угол AB: ", results.DirectionAngleAB),
      AngleOfDegrees("theoretical_angle_sum", "Теоретическая сумма углов хода: ",
                     results.TheoreticalAngleSum),
      AngleOfDegrees("measured_angle_sum", "Практическая сумма углов хода: ",
                     results.MeasuredAngleSum),
      AngleOfDegrees("permissible_angular_misclosure", "Предельно допустимая невязка углов: ",
                     results.PermissibleMisclosure),
      AngleOfDegrees("angular_misclosure", "Практическая невязка: ", results.AngularMisclosure),
      Number("increment_sum_x", "Сумма приращений X-координат: ", results.IncrementSumX),
      Number("increment_sum_y", "Сумма приращений Y-координат: ", results.IncrementSumY),
      Number("corrected_increment_sum_x", "Сумма приращений исп. X-координат: ",
             results.CorrectedIncrementSumX),
      Number("corrected_increment_sum_y", "Сумма приращений исп. Y-координат: ",
             results.CorrectedIncrementSumY),
      Number("absolute_misclosure", "Абсолютная невязка хода: ", results.AbsoluteMisclosure),
      RelativeMisclosure(results),
  };
}

QStringList SummaryLines(const AdjustmentResults& results) {
  QStringList lines;
  for (const SummaryItem& item : SummaryItems(results)) {
    if (!lines.isEmpty()) lines.append(QString());
    lines.append(item.label + item.text);
  }
  return lines;
}

}  // namespace mirvel
