#include "core/plot_area.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "core/checked_math.h"
#include "core/number_text.h"

namespace mirvel {

std::optional<PolygonArea> GaussArea(std::span<const GroundPoint> polygon) {
  const std::size_t count = polygon.size();
  if (count < 3) return PolygonArea{};
  // Products of doubles never overflow an 80-bit value, nor do sums of 24 of them; only
  // the result may lie beyond a double.
  long double doubledArea = 0;
  long double doubledCheck = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const GroundPoint& previous = polygon[(i + count - 1) % count];
    const GroundPoint& point = polygon[i];
    const GroundPoint& next = polygon[(i + 1) % count];
    doubledArea += point.X * (static_cast<long double>(next.Y) - previous.Y);
    doubledCheck += point.Y * (static_cast<long double>(previous.X) - next.X);
  }
  const long double area = std::fabs(Checked(doubledArea)) / 2;
  const long double check = std::fabs(Checked(doubledCheck)) / 2;
  if (area >= kDoubleOverflowBound || check >= kDoubleOverflowBound) return std::nullopt;
  return PolygonArea{StoreDouble(area), StoreDouble(check)};
}

namespace {

// value rounded to decimals (as RoundToDecimals rounds) in fixed notation with exactly
// that many decimals, the whole part's digits grouped by three when asked.
void AppendFixed(std::string& text, double value, int decimals, bool grouped) {
  const double rounded = RoundToDecimals(decimals, value);
  char buffer[400];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
  const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::size_t sign = whole.starts_with('-') ? 1 : 0;
  text.append(whole.substr(0, sign));
  for (std::size_t i = sign; i < whole.size(); ++i) {
    // A space before each group of three digits counted from the point.
    if (grouped && i > sign && (whole.size() - i) % 3 == 0) text += ' ';
    text += whole[i];
  }
  if (point != std::string_view::npos) {
    text.append(DecimalSeparator()).append(digits.substr(point + 1));
  }
}

}  // namespace

std::string AreaLine(double squareMetres) {
  std::string line = "Площадь полигона: ";
  AppendFixed(line, squareMetres, 1, true);
  line += " м² (";
  AppendFixed(line, StoreDouble(squareMetres / kSquareMetresPerHectare), 4, false);
  line += " га)";
  return line;
}

}  // namespace mirvel
