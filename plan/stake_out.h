#pragma once
// Setting a plan point out on the ground from two adjacent traverse vertices: the
// construction drawn on the plan and the surveyor's instructions, one step a line.

#include <cstdint>

#include <QStringList>

#include "core/traverse_store.h"
#include "plan/plan_mapping.h"

namespace mirvel {

class Canvas;

// The methods in the order of their items in the window.
enum class StakeOutMethod : std::int32_t {
  Polar = 0,                   // angle at V2 from V1, then the distance from V2
  RectangularCoordinates = 1,  // along the side from V1 to the foot C, then square off
  AngularIntersection = 2,     // the angles at V1 and at V2
  LinearIntersection = 3,      // the distances from V1 and from V2
};

// The method as the window's list names it ("Полярным способом", ...).
QString StakeOutMethodText(StakeOutMethod method);

struct StakeOutTask {
  PlanExtents View;
  GroundPoint V1;  // the first vertex: the earlier one along the side
  GroundPoint V2;  // the second vertex
  GroundPoint P;   // the point to set out
  QString V1Text;  // the vertices as their lists show them ("№ 3", "B")
  QString V2Text;
  std::int32_t V1Item = 0;  // the first vertex's number, N for B
  std::int32_t PointNumber = 0;
};

// A vertex as the vertex lists name it: item k (1 ... N) is "№ k", item N is "B".
QString VertexItemText(std::int32_t item, std::int32_t vertexCount);
// The figures as the stake-out writes them: a distance rounded to millimetres, an angle
// in degrees, minutes and seconds, truncated.
QString StakeOutDistanceText(double metres);
QString StakeOutAngleText(double degrees);

// Draws the construction of the method over the plan (red sight lines and distances,
// the lime side segment, the black foot C) and returns the instructions. A failing step
// (a side or a sight line of length 0; points closer than kCoincidenceTolerance count
// as one) raises its floating-point error; what was drawn before stays and no
// instruction is returned.
QStringList StakeOut(Canvas& canvas, StakeOutMethod method, const StakeOutTask& task);

}  // namespace mirvel
