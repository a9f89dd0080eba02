#pragma once
// Plane geometry of the stake-out, on ground points in metres (X north, Y east).
// Extended-precision arithmetic; results rounded to doubles once. A division by zero
// or an invalid operation raises the floating-point error the user sees, never an
// infinity or a value that is no number.

#include <cstdint>

#include "core/traverse_store.h"

namespace mirvel {

// Horizontal distance between two ground points, metres.
double GroundDistance(const GroundPoint& p, const GroundPoint& q);

// The angle at vertex V of the triangle V, A, P, in decimal degrees from 0 to 180,
// between the direction to A and the direction to P, found from the three sides (each
// rounded to a double) by Heron's formula and the sine rule. It has no sense of
// rotation. Heron's product is taken as 0 when rounding makes it negative and the sine
// as 1 when rounding lifts it above 1, so a right angle gives exactly 90 and a point on
// the line through V and A gives 0 or 180. Raises a division by zero (ArithmeticError)
// when P or A lies on V.
double AngleAtVertex(const GroundPoint& p, const GroundPoint& v, const GroundPoint& a);

// Foot of the perpendicular dropped from P onto the straight line through V1 and V2; it
// may lie on the extension of the side beyond either vertex. Raises an invalid
// operation (ArithmeticError) when V1 and V2 coincide (no line through them).
GroundPoint FootOfPerpendicular(const GroundPoint& p, const GroundPoint& v2, const GroundPoint& v1);

// The point of the circle around a centre at the given whole degree: X = centre X +
// radius sin(degree), Y = centre Y + radius cos(degree). The stake-out draws a circle
// as the chords between degrees 1, 2, ... 361.
GroundPoint CirclePoint(const GroundPoint& centre, double radius, std::int32_t degree);

// Two ground points closer than this, in metres, count as one. A point typed at a
// station's coordinates lies some 1e-12 m off the adjusted station, and an angle
// taken there is noise; a millimetre is far below what is set out on the ground and
// far above the rounding of coordinates of any survey.
inline constexpr double kCoincidenceTolerance = 0.001;

// The two vertices and the point of one stake-out, after the rule above: the second
// vertex closer than kCoincidenceTolerance to the first is taken at the first's place,
// and the point closer than that to a vertex at that vertex's place (the nearer one).
struct StakeOutPoints {
  GroundPoint V1;  // the first vertex: the earlier one along the side
  GroundPoint V2;  // the second vertex
  GroundPoint P;   // the point to set out
};
StakeOutPoints MergeCoincident(const GroundPoint& v1, const GroundPoint& v2, const GroundPoint& p);

// The figures of the four methods. Each raises the error of its first failing step, as
// the step-by-step instructions do.
// Polar: the instrument on V2; the angle at V2 between the direction to V1 and the
// direction to P (0 ... 180 degrees, no sense of rotation), then the distance V2-P.
struct PolarFigures {
  double Angle = 0;
  double Distance = 0;
};
PolarFigures PolarStakeOut(const StakeOutPoints& points);
// Rectangular coordinates: the foot C of the perpendicular from P onto the line V1-V2,
// the unsigned distance V1-C along it and the perpendicular's length C-P. The foot is
// found first: V1 and V2 on one place fail before anything else.
struct RectangularFigures {
  GroundPoint Foot;
  double AlongSide = 0;
  double Offset = 0;
  // The foot lies on the extension of the side behind V1 (away from V2).
  bool BehindV1 = false;
};
RectangularFigures RectangularStakeOut(const StakeOutPoints& points);
// Angular intersection: the angle at V1 between V2 and P, and the one at V2 between V1
// and P (the one at V2 is taken first), 0 ... 180 degrees each.
struct IntersectionAngles {
  double AtV1 = 0;
  double AtV2 = 0;
};
IntersectionAngles AngularStakeOut(const StakeOutPoints& points);
// Linear intersection: the distances V1-P and V2-P. Never fails.
struct IntersectionRadii {
  double FromV1 = 0;
  double FromV2 = 0;
};
IntersectionRadii LinearStakeOut(const StakeOutPoints& points);

// The side of the line through `from` and `to` that P lies on, looking from `from`
// towards `to`: +1 right (clockwise, X north and Y east), -1 left, 0 on the line or
// when the two coincide.
std::int32_t SideOfLine(const GroundPoint& from, const GroundPoint& to, const GroundPoint& p);

// The distance from P to side V1-V2 as a segment: to the foot of the perpendicular
// when the foot lies between the vertices, else to the nearer vertex. Raises when the
// vertices coincide.
double DistanceToSide(const GroundPoint& p, const GroundPoint& v1, const GroundPoint& v2);

}  // namespace mirvel
