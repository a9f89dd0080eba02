#pragma once
// The plan window's own state, shared by its view, drawing, point editing and
// stake-out: the fitted view, the user points and the drag of the picture. Zero (false)
// until the plan window is created; the window's creation resets it.

#include <array>
#include <cstdint>

#include "core/traverse_store.h"
#include "plan/plan_mapping.h"
#include "platform/picture_drag.h"

namespace mirvel {

// The user may place at most this many points on the plan.
inline constexpr std::int32_t kMaxPlanPoints = 300;

// The fitted view: smallest and largest ground X and Y of the fitted set (the computed
// vertices, and A while it is shown), metres; the scale in picture pixels per metre.
extern PlanExtents PlanView;

// The user points: slots 1 ... PointCount in the order they were placed (slot 0 is
// unused, so a point's number is its slot).
extern std::array<GroundPoint, kMaxPlanPoints + 1> PlanPoints;
extern std::int32_t PointCount;
// 1 ... PointCount, or 0 when no point is selected.
extern std::int32_t SelectedPoint;

// While true a press on the picture places a new point instead of dragging it.
extern bool NewPointMode;
// The drag of the picture within its frame.
extern PictureDrag PlanPictureDrag;

// All of the above back to zero (false).
void ResetPlanState();

// The mapping of the current view (see plan_mapping.h).
std::int32_t ImageColumnOf(double y);
std::int32_t ImageRowOf(double x);
double GroundXOfRow(std::int32_t row);
double GroundYOfColumn(std::int32_t column);

}  // namespace mirvel
