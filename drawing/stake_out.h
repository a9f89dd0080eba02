#pragma once
// Setting a plan point out on the ground from two adjacent traverse vertices: the
// construction drawn on the plan and the surveyor's instructions, one step a line.

#include <cstdint>

#include <QStringList>

#include "core/traverse_store.h"
#include "drawing/plan_mapping.h"
#include "drawing/stake_out_geometry.h"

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
  TraverseKind Kind = TraverseKind::Closed;  // the traverse the vertices belong to
  GroundPoint V1;                            // the first vertex: the earlier one along the side
  GroundPoint V2;                            // the second vertex
  GroundPoint P;                             // the point to set out
  QString V1Text;  // the vertices as their lists show them ("№ 3", "B", "A")
  QString V2Text;
  QString V1Label;  // the vertices as the plan labels them ("3", "B")
  QString V2Label;
  // The first vertex's item in the lists: for a closed traverse its number, N for B.
  std::int32_t V1Item = 0;
  std::int32_t PointNumber = 0;
  QString PointLabel;  // the point as the plan labels it: its name, else its number
};

// A point as the plan labels it: its name when it has one, else its number.
QString PointLabelText(std::int32_t number, const QString& name);
// The task's point as the instructions name it: PointLabel, or the number when the
// label was left empty.
QString StakeOutPointName(const StakeOutTask& task);

// A station as the vertex lists name it (plan_traverse.h): a vertex or new point by its
// number, "№ k", a known point by its letter ("B"; "A", "C", "D" of the other kinds).
QString VertexItemText(std::int32_t item, std::int32_t count, TraverseKind kind);
// The figures as the stake-out writes them: a distance rounded to millimetres, an angle
// in degrees, minutes and whole seconds as DegreesToDms splits it.
QString StakeOutDistanceText(double metres);
QString StakeOutAngleText(double degrees);
// The same angle laid off the other way round: 360° less its whole seconds, so that
// the two texts add up to exactly 360°0'0".
QString StakeOutOtherWayAngleText(double degrees);

// The vertex the point lies on where the method would set it out from there, after
// MergeCoincident: the station V2 of the polar method, V1 from which the rectangular
// coordinates are measured, either vertex of an intersection. 1 for V1, 2 for V2, 0
// for none. A point on V1 in the polar method or on V2 in the rectangular one is set
// out along the side like any other.
std::int32_t StationUnderPoint(StakeOutMethod method, const StakeOutPoints& points);
// What the instructions and the stake-out sheet say of such a point, the vertex named
// as the plan labels it: "Точка совпадает с вершиной 2".
QString PointOnVertexText(const QString& vertexLabel);

// Draws the construction of the method over the plan (red sight lines and distances,
// the lime side segment, the black foot C) and returns the instructions, the point
// named by task.PointLabel. A point on the station (StationUnderPoint) gets the one
// line PointOnVertexText and no construction. A failing step (a side of length 0;
// points closer than kCoincidenceTolerance count as one) raises its floating-point
// error; what was drawn before stays and no instruction is returned.
QStringList StakeOut(Canvas& canvas, StakeOutMethod method, const StakeOutTask& task);

}  // namespace mirvel
