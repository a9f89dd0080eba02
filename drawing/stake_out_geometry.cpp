#include "drawing/stake_out_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/angles.h"
#include "core/checked_math.h"

namespace mirvel {
namespace {

long double Square(long double value) { return value * value; }

// A side of the triangle, kept as a double as the sine rule below expects.
double SideLength(const GroundPoint& from, const GroundPoint& to) {
  return GroundDistance(from, to);
}

// The whole degrees a circle is drawn through (1 ... 361), and 0.
constexpr std::int32_t kLastTabulatedDegree = 361;

struct SineAndCosine {
  long double sin = 0;
  long double cos = 0;
};

SineAndCosine OfDegree(std::int32_t degree) {
  const long double theta = DegreesToRadians(degree);
  return {std::sin(theta), std::cos(theta)};
}

// The sine and cosine of a whole degree, 0 ... 361, as the extended-precision functions
// give them, worked out once: the plan draws both circles of a linear intersection at
// every redraw, and beyond 45 degrees those functions reduce their argument the slow,
// exact way (a few hundred nanoseconds each, the larger part of a redraw's own work).
const SineAndCosine& TabulatedDegree(std::int32_t degree) {
  static const std::array<SineAndCosine, kLastTabulatedDegree + 1> table = [] {
    std::array<SineAndCosine, kLastTabulatedDegree + 1> values{};
    for (std::int32_t d = 0; d <= kLastTabulatedDegree; ++d) values[d] = OfDegree(d);
    return values;
  }();
  return table[static_cast<std::size_t>(degree)];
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
  // sin(angle at V) = 2 area / (|VA| |VP|), kept as a double; at a right angle rounding
  // may lift it a hair above 1. P or A on V makes the divisor 0.
  const double sine = std::min(StoreDouble(std::sqrt(heron) * CheckedDivide(2, sides)), 1.0);
  double degrees = StoreDouble(RadiansToDegrees(std::atan2(
      static_cast<long double>(sine), std::sqrt(1 - static_cast<long double>(sine) * sine))));
  // The sine does not tell an obtuse angle from its supplement; the law of cosines does.
  if (Square(sAP) > Square(sVA) + Square(sVP)) {
    degrees = StoreDouble(kHalfCircle - static_cast<long double>(degrees));
  }
  return degrees;
}

GroundPoint FootOfPerpendicular(const GroundPoint& p, const GroundPoint& v2,
                                const GroundPoint& v1) {
  const long double dx = static_cast<long double>(v2.X) - v1.X;
  const long double dy = static_cast<long double>(v2.Y) - v1.Y;
  const long double along =
      (p.X - static_cast<long double>(v1.X)) * dx + (p.Y - static_cast<long double>(v1.Y)) * dy;
  const long double length2 = dx * dx + dy * dy;
  // Both vertices on one place make this 0 / 0, an invalid operation.
  const long double t = CheckedDivide(along, length2);
  return {StoreDouble(v1.X + t * dx), StoreDouble(v1.Y + t * dy)};
}

GroundPoint CirclePoint(const GroundPoint& centre, double radius, std::int32_t degree) {
  const SineAndCosine trig =
      degree >= 0 && degree <= kLastTabulatedDegree ? TabulatedDegree(degree) : OfDegree(degree);
  return {StoreDouble(centre.X + radius * trig.sin), StoreDouble(centre.Y + radius * trig.cos)};
}

StakeOutPoints MergeCoincident(const GroundPoint& v1, const GroundPoint& v2, const GroundPoint& p) {
  StakeOutPoints points{v1, v2, p};
  if (GroundDistance(v1, v2) < kCoincidenceTolerance) points.V2 = v1;
  const double toV1 = GroundDistance(p, points.V1);
  const double toV2 = GroundDistance(p, points.V2);
  if (toV1 < kCoincidenceTolerance && toV1 <= toV2) {
    points.P = points.V1;
  } else if (toV2 < kCoincidenceTolerance) {
    points.P = points.V2;
  }
  return points;
}

PolarFigures PolarStakeOut(const StakeOutPoints& points) {
  PolarFigures figures;
  figures.Angle = AngleAtVertex(points.P, points.V2, points.V1);
  figures.Distance = GroundDistance(points.P, points.V2);
  return figures;
}

RectangularFigures RectangularStakeOut(const StakeOutPoints& points) {
  RectangularFigures figures;
  figures.Foot = FootOfPerpendicular(points.P, points.V2, points.V1);
  figures.AlongSide = GroundDistance(figures.Foot, points.V1);
  figures.Offset = GroundDistance(points.P, figures.Foot);
  const long double along = (static_cast<long double>(figures.Foot.X) - points.V1.X) *
                                (static_cast<long double>(points.V2.X) - points.V1.X) +
                            (static_cast<long double>(figures.Foot.Y) - points.V1.Y) *
                                (static_cast<long double>(points.V2.Y) - points.V1.Y);
  figures.BehindV1 = along < 0;
  return figures;
}

IntersectionAngles AngularStakeOut(const StakeOutPoints& points) {
  IntersectionAngles figures;
  figures.AtV2 = AngleAtVertex(points.P, points.V2, points.V1);
  figures.AtV1 = AngleAtVertex(points.P, points.V1, points.V2);
  return figures;
}

IntersectionRadii LinearStakeOut(const StakeOutPoints& points) {
  return {GroundDistance(points.P, points.V1), GroundDistance(points.P, points.V2)};
}

std::int32_t SideOfLine(const GroundPoint& from, const GroundPoint& to, const GroundPoint& p) {
  // The cross product of the side and the direction to P; with X north and Y east a
  // positive one turns clockwise.
  const long double cross =
      (static_cast<long double>(to.X) - from.X) * (static_cast<long double>(p.Y) - from.Y) -
      (static_cast<long double>(to.Y) - from.Y) * (static_cast<long double>(p.X) - from.X);
  return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

double DistanceToSide(const GroundPoint& p, const GroundPoint& v1, const GroundPoint& v2) {
  const GroundPoint foot = FootOfPerpendicular(p, v2, v1);
  // The foot lies between the vertices when it is no farther from either than they
  // are from each other.
  const double side = GroundDistance(v1, v2);
  if (GroundDistance(foot, v1) <= side && GroundDistance(foot, v2) <= side) {
    return GroundDistance(p, foot);
  }
  return std::min(GroundDistance(p, v1), GroundDistance(p, v2));
}

}  // namespace mirvel
