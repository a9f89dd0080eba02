#include "plan/stake_out_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/checked_math.h"
#include "core/errors.h"
#include "plan/plan_mapping.h"

namespace mirvel {
namespace {

long double Square(long double value) { return value * value; }

// A side of the triangle, kept as a double as the sine rule below expects.
double SideLength(const GroundPoint& from, const GroundPoint& to) {
  return GroundDistance(from, to);
}

}  // namespace

double GroundDistance(const GroundPoint& p, const GroundPoint& q) {
  const long double dy = static_cast<long double>(p.Y) - q.Y;
  const long double dx = static_cast<long double>(p.X) - q.X;
  return StoreDouble(std::sqrt(dy * dy + dx * dx));
}

double AngleAtVertex(const GroundPoint& p, const GroundPoint& v, const GroundPoint& a) {
  const double sVA = SideLength(v, a);
  const double sVP = SideLength(v, p);
  const double sAP = SideLength(a, p);
  // The half perimeter stays in extended precision: stored as a double, its rounding
  // would turn a right angle into a hair more or less than 90 degrees.
  const long double s = (static_cast<long double>(sVA) + sVP + sAP) / 2;
  // Twice the area squared over four; a hair below 0 for a flat triangle after rounding.
  const long double heron = std::max((s - sVA) * s * (s - sVP) * (s - sAP), 0.0L);
  const long double sides = static_cast<long double>(sVA) * sVP;
  if (sides == 0) RaiseDivisionByZero();
  // sin(angle at V) = 2 area / (|VA| |VP|), kept as a double; at a right angle rounding
  // may lift it a hair above 1.
  const double sine = std::min(StoreDouble(std::sqrt(heron) * (2 / sides)), 1.0);
  double degrees = StoreDouble(std::atan2(static_cast<long double>(sine),
                                          std::sqrt(1 - static_cast<long double>(sine) * sine)) *
                               180 / std::numbers::pi_v<long double>);
  // The sine does not tell an obtuse angle from its supplement; the law of cosines does.
  if (Square(sAP) > Square(sVA) + Square(sVP)) degrees = StoreDouble(180 - static_cast<long double>(degrees));
  return degrees;
}

GroundPoint FootOfPerpendicular(const GroundPoint& p, const GroundPoint& v2,
                                const GroundPoint& v1) {
  const long double dx = static_cast<long double>(v2.X) - v1.X;
  const long double dy = static_cast<long double>(v2.Y) - v1.Y;
  const long double along = (p.X - static_cast<long double>(v1.X)) * dx +
                            (p.Y - static_cast<long double>(v1.Y)) * dy;
  const long double length2 = dx * dx + dy * dy;
  if (length2 == 0) {
    // Both vertices on one place: the numerator is 0 as well, 0 / 0.
    if (along == 0) RaiseInvalidOperation();
    RaiseDivisionByZero();
  }
  const long double t = along / length2;
  return {StoreDouble(v1.X + t * dx), StoreDouble(v1.Y + t * dy)};
}

GroundPoint CirclePoint(const GroundPoint& centre, double radius, std::int32_t degree) {
  const long double theta =
      static_cast<long double>(degree) / 180 * std::numbers::pi_v<long double>;
  return {StoreDouble(centre.X + radius * std::sin(theta)),
          StoreDouble(centre.Y + radius * std::cos(theta))};
}

std::int32_t NextVertexItem(std::int32_t item, std::int32_t vertexCount) {
  return item == vertexCount ? 1 : item + 1;
}

}  // namespace mirvel
