/*
 * Turns a least-squares result into Russian report text and computes nothing of the adjustment
 * itself. LeastSquaresLines assembles the whole report: a heading, the a priori sigmas, the m0
 * test, a table of points, a table of observations and a closing verdict on the suspect
 * measurement. Table rows come from the cell functions and are joined with tabs. Results hold only
 * indexes, so the network passed in must be the one that was adjusted; the indexes are used
 * without a range check.
 */
#include "core/least_squares_text.h"

#include <cmath>

#include "core/angles.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

// Decimals of the texts: metres to the millimetre, m0 to 0.001, an angle's correction
// to a tenth of a second, a standardised correction and a share to 0.01.
constexpr std::int32_t kMetreDecimals = 3;
constexpr std::int32_t kM0Decimals = 3;
constexpr std::int32_t kSecondDecimals = 1;
constexpr std::int32_t kStandardisedDecimals = 2;

// Rounds before formatting, so the number of decimals is settled here by the caller's constant and
// not by NumberText.
std::string Rounded(std::int32_t decimals, double value) {
  return NumberText(RoundToDecimals(decimals, value));
}

std::string Metres(double value) { return Rounded(kMetreDecimals, value); }

// Takes any range whose elements convert to string_view, so the title arrays and the arrays of
// cells share it. The views are used only inside the loop, while the caller's range is alive.
std::string Joined(const auto& cells) {
  std::string line;
  // A flag rather than a test for an empty line: an empty first cell must still be followed by its
  // tab, or the later columns would shift left.
  bool first = true;
  for (std::string_view cell : cells) {
    if (!first) line += '\t';
    first = false;
    line += cell;
  }
  return line;
}

}  // namespace

// Names an observation by its points. An angle at B with backsight A and foresight 1 gives "Угол
// при B (от A до 1)", so the order follows the clockwise sense of the measurement.
std::string LsqObservationLabel(const LsqNetwork& network,
                                const LsqObservationResult& observation) {
  if (observation.Kind == LsqObservationKind::Angle) {
    const LsqAngle& angle = network.Angles[observation.Index];
    return "Угол при " + network.Points[angle.Station].Name + " (от " +
           network.Points[angle.Backsight].Name + " до " + network.Points[angle.Foresight].Name +
           ")";
  }
  const LsqDistance& distance = network.Distances[observation.Index];
  return "Сторона " + network.Points[distance.From].Name + "\u2013" +
         network.Points[distance.To].Name;
}

std::string_view ChiSquareVerdictText(ChiSquareVerdict verdict) {
  switch (verdict) {
    case ChiSquareVerdict::Passed:
      return "пройдена";
    case ChiSquareVerdict::TooLarge:
      return "не пройдена: m0 больше верхней границы (ошибки измерений больше принятых СКО "
             "или есть грубая ошибка)";
    case ChiSquareVerdict::TooSmall:
      return "не пройдена: m0 меньше нижней границы (измерения точнее принятых СКО)";
  }
  // Reached only by a value outside the enumerators; the caller then gets an empty view.
  return {};
}

// The sigmas are printed unrounded, as they were given. Sides with a sigma of their own follow the
// general formula, each under its stored number with no offset added.
std::string SigmasLine(const MeasurementSigmas& sigmas) {
  std::string line = "Априорные СКО: угла " + NumberText(sigmas.AngleSeconds) +
                     std::string(kSecondSign) + ", стороны " + NumberText(sigmas.DistanceMm) +
                     " мм + " + NumberText(sigmas.DistanceMmPerKm) + " мм/км";
  for (const SideSigma& side : sigmas.Sides) {
    line += "; стороны " + std::to_string(side.Side) + ": " + NumberText(side.Metres) + " м";
  }
  return line;
}

// The order of the cells must match the column titles. An initialiser left out would still compile
// and leave an empty last cell.
std::array<std::string, kLsqPointColumnCount> LsqPointCells(const LsqNetwork& network,
                                                            const LsqPointResult& point) {
  return {network.Points[point.Point].Name,
          Metres(point.X),
          Metres(point.Y),
          Metres(point.Mx),
          Metres(point.My),
          Metres(point.M),
          Metres(point.EllipseA),
          Metres(point.EllipseB),
          DegreesToDmsText(point.EllipseAzimuth),
          Metres(point.DifferenceX),
          Metres(point.DifferenceY)};
}

std::array<std::string, kLsqObservationColumnCount> LsqObservationCells(
    const LsqNetwork& network, const LsqObservationResult& observation) {
  const bool angle = observation.Kind == LsqObservationKind::Angle;
  // The unit follows the kind of observation, so decimals and suffix are chosen together: -2.34
  // for an angle is rounded to -2.3 seconds, 0.0042 for a side to 0.004 metres.
  std::string correction =
      angle ? Rounded(kSecondDecimals, observation.Correction) + std::string(kSecondSign)
            : Metres(observation.Correction) + " м";
  // An observation no other one checks has no standardised correction.
  std::string standardised =
      observation.Checked ? Rounded(kStandardisedDecimals, observation.Standardised) : "—";
  return {LsqObservationLabel(network, observation), std::move(correction), std::move(standardised),
          Rounded(kStandardisedDecimals, observation.RedundancyShare)};
}

std::vector<std::string> LeastSquaresLines(const LsqNetwork& network, const LsqResult& result,
                                           const MeasurementSigmas& sigmas) {
  std::vector<std::string> lines = {std::string(kLeastSquaresTitle), SigmasLine(sigmas)};
  // An unadjusted result ends after three lines. Going on would print its default fields as m0 = 0
  // with a passed test.
  if (!result.Adjusted) {
    lines.push_back(result.Reason);
    return lines;
  }
  lines.push_back("Число избыточных измерений r = " + std::to_string(result.Redundancy) +
                  ", итераций " + std::to_string(result.Iterations));
  lines.push_back("СКО единицы веса m0 = " + Rounded(kM0Decimals, result.M0));
  lines.push_back("Проверка m0 по критерию χ² (95 %): допустимо от " +
                  Rounded(kM0Decimals, result.M0Lower) + " до " +
                  Rounded(kM0Decimals, result.M0Upper) + ", " +
                  std::string(ChiSquareVerdictText(result.Verdict)));
  lines.emplace_back();
  lines.push_back(Joined(kLsqPointTitles));
  for (const LsqPointResult& point : result.Points) {
    lines.push_back(Joined(LsqPointCells(network, point)));
  }
  lines.emplace_back();
  lines.push_back(Joined(kLsqObservationTitles));
  for (const LsqObservationResult& observation : result.Observations) {
    lines.push_back(Joined(LsqObservationCells(network, observation)));
  }
  lines.emplace_back();
  // Taken from the result, not from the default constant, so the text quotes the threshold stored
  // with this adjustment.
  const std::string critical = NumberText(result.CriticalValue);
  if (result.Suspect) {
    // Suspect indexes the combined list of observations, angles first and then sides, not the
    // network's own lists. The magnitude is shown because a correction may be negative: -4.2 is
    // reported as 4.2 > 3.
    const LsqObservationResult& suspect = result.Observations[*result.Suspect];
    lines.push_back("Подозрительное измерение: " + LsqObservationLabel(network, suspect) +
                    " (стандартизованная поправка " +
                    Rounded(kStandardisedDecimals, std::fabs(suspect.Standardised)) + " > " +
                    critical + ")");
  } else {
    lines.push_back("Подозрительных измерений нет: все стандартизованные поправки не больше " +
                    critical);
  }
  return lines;
}

}  // namespace mirvel
