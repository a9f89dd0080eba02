#include "results/computation_summary.h"

#include <optional>
#include <string>

#include <QString>

#include "core/angles.h"
#include "core/number_text.h"
#include "core/tolerances.h"

namespace mirvel {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Number(double value) { return Text(NumberText(value)); }

QString Rounded(int decimals, double value) {
  return Text(NumberText(RoundToDecimals(decimals, value)));
}

// Perimeter over absolute misclosure, as the surveyor's "1/M"; the verdict on it judges
// the same M.
QString RelativeMisclosureLine(const AdjustmentResults& results) {
  const std::optional<double> denominator = RelativeMisclosureDenominator(results);
  if (!denominator) return QStringLiteral("Относительная невязка хода практически отсутствует.");
  return QStringLiteral("Относительная невязка хода: 1/") + Number(*denominator);
}

}  // namespace

QStringList SummaryLines(const AdjustmentResults& results) {
  const QStringList labelled = {
      QStringLiteral("Изменение X от A к B: ") + Rounded(3, results.DeltaXAB),
      QStringLiteral("Изменение Y от A к B: ") + Rounded(3, results.DeltaYAB),
      QStringLiteral("Дирекционный угол AB: ") + Text(DmsToText(results.DirectionAngleAB)),
      QStringLiteral("Теоретическая сумма углов хода: ") +
          Text(DegreesToDmsText(results.TheoreticalAngleSum)),
      QStringLiteral("Практическая сумма углов хода: ") +
          Text(DegreesToDmsText(results.MeasuredAngleSum)),
      QStringLiteral("Предельно допустимая невязка углов: ") +
          Text(DegreesToDmsText(results.PermissibleMisclosure)),
      QStringLiteral("Практическая невязка: ") + Text(DegreesToDmsText(results.AngularMisclosure)),
      QStringLiteral("Сумма приращений X-координат: ") + Number(results.IncrementSumX),
      QStringLiteral("Сумма приращений Y-координат: ") + Number(results.IncrementSumY),
      QStringLiteral("Сумма приращений исп. X-координат: ") +
          Number(results.CorrectedIncrementSumX),
      QStringLiteral("Сумма приращений исп. Y-координат: ") +
          Number(results.CorrectedIncrementSumY),
      QStringLiteral("Абсолютная невязка хода: ") + Number(results.AbsoluteMisclosure),
      RelativeMisclosureLine(results),
  };
  QStringList lines;
  for (const QString& line : labelled) {
    if (!lines.isEmpty()) lines.append(QString());
    lines.append(line);
  }
  return lines;
}

}  // namespace mirvel
