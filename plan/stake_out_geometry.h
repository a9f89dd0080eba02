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
// the line through V and A gives 0 or 180. Raises "Floating point division by zero"
// when P or A lies on V.
double AngleAtVertex(const GroundPoint& p, const GroundPoint& v, const GroundPoint& a);

// Foot of the perpendicular dropped from P onto the straight line through V1 and V2; it
// may lie on the extension of the side beyond either vertex. Raises "Invalid floating
// point operation" when V1 and V2 coincide (no line through them).
GroundPoint FootOfPerpendicular(const GroundPoint& p, const GroundPoint& v2,
                                const GroundPoint& v1);

// The point of the circle around a centre at the given whole degree: X = centre X +
// radius sin(degree), Y = centre Y + radius cos(degree). The stake-out draws a circle
// as the chords between degrees 1, 2, ... 361.
GroundPoint CirclePoint(const GroundPoint& centre, double radius, std::int32_t degree);

// The vertex after vertex `item` (1 ... vertexCount) going round the traverse
// 1, 2, ... N-1, B (= N) and back to 1.
std::int32_t NextVertexItem(std::int32_t item, std::int32_t vertexCount);

}  // namespace mirvel
