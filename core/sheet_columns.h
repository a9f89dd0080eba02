#pragma once
// The columns of the coordinate sheet and every name they go by: the words of the
// sheet's heading band (the picture, and so its printed page), the one-line titles of
// the CSV files and of the text report, the field names of the JSON report. Every
// writer takes them from here, so that a column is called the same in each file.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mirvel {

// The sheet's columns from left to right: the vertex label, then the value columns.
enum class SheetColumn {
  Label,
  MeasuredAngle,
  CorrectedAngle,
  DirectionAngle,
  Rhumb,
  Distance,
  IncrementX,
  IncrementY,
  CorrectedIncrementX,
  CorrectedIncrementY,
  CoordX,
  CoordY,
};
inline constexpr int kSheetColumnCount = 12;

struct SheetColumnNames {
  // The column's title on one line, for a table's title row (CSV, the text report).
  std::string_view title;
  // Its field name in JSON.
  std::string_view key;
  // Its own words in the sheet's heading band, a line each from the top, under the
  // headings of the groups it belongs to (below); unused lines are empty. The sheet's
  // columns are narrow: "Горизонтальные проложения" is hyphenated over three lines.
  std::array<std::string_view, 3> heading;
};

// By column, in the order of SheetColumn.
inline constexpr std::array<SheetColumnNames, kSheetColumnCount> kSheetColumns = {{
    {"№ вершины", "vertex", {"№", "вершин"}},
    {"Измеренный угол", "measured_angle", {"Измеренные"}},
    {"Исправленный угол", "corrected_angle", {"Исправленные"}},
    {"Дирекционный угол", "direction_angle", {"Дирекционные", "углы"}},
    {"Румб", "rhumb", {"Румбы"}},
    {"Горизонтальное проложение", "distance", {"Горизонталь-", "ные проло-", "жения"}},
    {"Приращение dX", "increment_x", {"dX"}},
    {"Приращение dY", "increment_y", {"dY"}},
    {"Исправленное приращение dX", "corrected_increment_x", {"dX"}},
    {"Исправленное приращение dY", "corrected_increment_y", {"dY"}},
    {"X", "x", {"X"}},
    {"Y", "y", {"Y"}},
}};

constexpr const SheetColumnNames& SheetColumnNamesOf(SheetColumn column) {
  return kSheetColumns[static_cast<std::size_t>(column)];
}

// The titles in column order: the fields of a table's title row.
inline std::vector<std::string> SheetColumnTitles() {
  std::vector<std::string> titles;
  titles.reserve(kSheetColumns.size());
  for (const SheetColumnNames& names : kSheetColumns) titles.emplace_back(names.title);
  return titles;
}

// The headings the sheet sets over a group of columns.
// Over the measured and the corrected angles.
inline constexpr std::string_view kSheetAnglesHeading = "Горизонтальные углы";
// Over the four increments, and under it over each pair of dX and dY.
inline constexpr std::string_view kSheetIncrementsHeading = "Приращения координат";
inline constexpr std::string_view kSheetComputedIncrementsHeading = "Вычисленные";
inline constexpr std::string_view kSheetCorrectedIncrementsHeading = "Исправленные";
// Over X and Y.
inline constexpr std::string_view kSheetCoordinatesHeading = "Координаты";

}  // namespace mirvel
