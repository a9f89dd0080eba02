#pragma once
// The area of a plot bounded by a polygon of ground points, by the Gauss (shoelace)
// formulas of the surveyor: 2P = Σ xᵢ(yᵢ₊₁ − yᵢ₋₁), checked by 2P = Σ yᵢ(xᵢ₋₁ − xᵢ₊₁),
// the indices taken round the polygon. Coordinates in metres, areas in square metres;
// hectares are 10 000 m².

#include <optional>
#include <span>
#include <string>

#include "core/data_set_settings.h"  // GroundPoint

namespace mirvel {

inline constexpr long double kSquareMetresPerHectare = 10000;
// The largest area a traverse's results carry (m²): far beyond any plot, and its tenths
// still round within the 64-bit range of RoundToDecimals.
inline constexpr double kLargestWrittenArea = 1e17;

struct PolygonArea {
  double Area = 0;       // |Σ xᵢ(yᵢ₊₁ − yᵢ₋₁)| / 2
  double CheckArea = 0;  // |Σ yᵢ(xᵢ₋₁ − xᵢ₊₁)| / 2: equal to Area but for rounding
};

// The area of the polygon, either direction of going round; 0 for fewer than three
// vertices. Each sum is kept in 80-bit precision and rounded once; nothing when an area
// lies beyond the range of a double (coordinates near 1e154 and beyond).
std::optional<PolygonArea> GaussArea(std::span<const GroundPoint> polygon);

// The area as the surveyor writes it: square metres to 0.1 with the thousands set off
// by spaces, then hectares to 0.0001, the user's decimal separator in both:
// "Площадь полигона: 140 493,1 м² (14,0493 га)". Raises the floating-point errors of
// the rounding.
std::string AreaLine(double squareMetres);

}  // namespace mirvel
