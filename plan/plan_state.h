#pragma once
// The plan window's own state, shared by its view, drawing, point editing and
// stake-out: the fitted view, the user points and the drag of the picture. Zero (false)
// until the plan window is created; the window's creation resets it.

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "core/design_points.h"
#include "core/traverse_store.h"
#include "plan/plan_mapping.h"
#include "platform/picture_drag.h"

namespace mirvel {

// The user may place at most this many points on the plan.
inline constexpr std::int32_t kMaxPlanPoints = kMaxDesignPoints;

// The fitted view: smallest and largest ground X and Y of the fitted set (the computed
// vertices, and A while it is shown), metres; the scale in picture pixels per metre.
extern PlanExtents PlanView;

// The user points: slots 1 ... PointCount in the order they were placed (slot 0 is
// unused, so a point's number is its slot).
extern std::array<GroundPoint, kMaxPlanPoints + 1> PlanPoints;
// The points' names, slot for slot; an empty name shows the point by its number.
extern std::array<QString, kMaxPlanPoints + 1> PlanPointNames;
extern std::int32_t PointCount;
// 1 ... PointCount, or 0 when no point is selected.
extern std::int32_t SelectedPoint;

// While true a press on the picture places a new point instead of dragging it.
extern bool NewPointMode;
// The drag of the picture within its frame.
extern PictureDrag PlanPictureDrag;

// All of the above back to zero (false).
void ResetPlanState();

// Changes of the point list that keep the names with their points and the slots after
// the last point empty. Points are numbered 1 ... PointCount; the selection is left to
// the caller.
// Puts a point in as number `at` (1 ... PointCount + 1); the later ones move up.
void InsertPlanPoint(std::int32_t at, const GroundPoint& point, const QString& name);
// Takes point p (1 ... PointCount) out; the later ones move down.
void RemovePlanPoint(std::int32_t p);
// Moves point `from` to number `to` (both 1 ... PointCount); those between shift by one.
void MovePlanPoint(std::int32_t from, std::int32_t to);
// Every point as the data set keeps it, in order, and the list replaced by such points
// (at most kMaxPlanPoints are taken).
std::vector<DesignPoint> PlanDesignPoints();
void SetPlanDesignPoints(const std::vector<DesignPoint>& points);
// How point p is shown on the plan: its name, or its number when it has none.
QString PlanPointLabel(std::int32_t p);

// The mapping of the current view (see plan_mapping.h).
std::int32_t ImageColumnOf(double y);
std::int32_t ImageRowOf(double x);
double GroundXOfRow(std::int32_t row);
double GroundYOfColumn(std::int32_t column);

}  // namespace mirvel
