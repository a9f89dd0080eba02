#include "core/plot_area.h"

#include <cmath>
#include <cstddef>

#include "core/checked_math.h"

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

}  // namespace mirvel
