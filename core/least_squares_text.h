#pragma once
// The least-squares adjustment as the surveyor reads it: the block "Уравнивание по МНК"
// as lines of text (UTF-8, numbers with the user's decimal separator), and the cells of
// its tables for the report's CSV and the windows. Metres to 0.001, m0 and the
// standardised corrections to 0.001 and 0.01, angle corrections in seconds to 0.1.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_set_settings.h"
#include "core/least_squares.h"

namespace mirvel {

inline constexpr std::string_view kLeastSquaresTitle = "Уравнивание по МНК";

// The columns of the points' table.
inline constexpr std::size_t kLsqPointColumnCount = 11;
inline constexpr std::array<std::string_view, kLsqPointColumnCount> kLsqPointTitles = {
    "Пункт", "X, м", "Y, м",     "mx, м",        "my, м",       "M, м",
    "a, м",  "b, м", "Азимут a", "Xклас − X, м", "Yклас − Y, м"};
// The columns of the observations' table.
inline constexpr std::size_t kLsqObservationColumnCount = 4;
inline constexpr std::array<std::string_view, kLsqObservationColumnCount> kLsqObservationTitles = {
    "Измерение", "Поправка v", "Стандартизованная поправка", "Доля избыточности"};

// "Угол при 3 (от 4 до 2)" (clockwise from the first to the second), "Сторона 2–3".
std::string LsqObservationLabel(const LsqNetwork& network, const LsqObservationResult& observation);

// The verdict of the chi-square test as a sentence's end: "пройдена", "не пройдена: ...".
std::string_view ChiSquareVerdictText(ChiSquareVerdict verdict);

// The a priori deviations as one line: "Априорные СКО: угла 30”, стороны 10 мм + 10 мм/км".
std::string SigmasLine(const MeasurementSigmas& sigmas);

std::array<std::string, kLsqPointColumnCount> LsqPointCells(const LsqNetwork& network,
                                                            const LsqPointResult& point);
std::array<std::string, kLsqObservationColumnCount> LsqObservationCells(
    const LsqNetwork& network, const LsqObservationResult& observation);

// The whole block: the title, the sigmas, then either the reason there is no result,
// or the redundancy, m0 and its test, the points' table, the observations' table (cells
// joined by tabs) and the suspect measurement or that there is none.
std::vector<std::string> LeastSquaresLines(const LsqNetwork& network, const LsqResult& result,
                                           const MeasurementSigmas& sigmas);

}  // namespace mirvel
