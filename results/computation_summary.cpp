#include "results/computation_summary.h"

#include <string>

#include <QString>

#include "core/angles.h"
#include "core/checked_math.h"
#include "core/number_text.h"
#include "platform/number_strings.h"

namespace mirvel {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Rounded(int decimals, double value) {
  return Text(NumberText(RoundToDecimals(decimals, value)));
}

// Perimeter over absolute misclosure, as the surveyor's "1/M". A misclosure below
// kNegligibleIncrementSum only occurs when both increment sums counted as closed.
QString RelativeMisclosureLine(const AdjustmentResults& results) {
  if (results.AbsoluteMisclosure < kNegligibleIncrementSum)
    return QStringLiteral("Относительная невязка хода практически отсутствует.");
  const double denominator =
      StoreDouble(CheckedDivide(results.Perimeter, results.AbsoluteMisclosure));
  return QStringLiteral("Относительная невязка хода: 1/") + Rounded(0, denominator);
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
      QStringLiteral("Сумма приращений X-координат: ") + NumberString(results.IncrementSumX),
      QStringLiteral("Сумма приращений Y-координат: ") + NumberString(results.IncrementSumY),
      QStringLiteral("Сумма приращений исп. X-координат: ") +
          NumberString(results.CorrectedIncrementSumX),
      QStringLiteral("Сумма приращений исп. Y-координат: ") +
          NumberString(results.CorrectedIncrementSumY),
      QStringLiteral("Абсолютная невязка хода: ") + NumberString(results.AbsoluteMisclosure),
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
