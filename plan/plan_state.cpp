/*
 * Keeps the user points' coordinates and names in two parallel arrays and makes each list change
 * on both. The insertion and removal shifts take their ranges from the old PointCount, which
 * changes only after them. Slot numbers are not checked, so callers must pass valid ones. The
 * mapping functions at the end use whatever view PlanView holds at the call.
 */
#include "plan/plan_state.h"

#include <algorithm>

namespace mirvel {

PlanExtents PlanView;
std::array<GroundPoint, kMaxPlanPoints + 1> PlanPoints{};
std::array<QString, kMaxPlanPoints + 1> PlanPointNames{};
std::int32_t PointCount = 0;
std::int32_t SelectedPoint = 0;
bool NewPointMode = false;
PictureDrag PlanPictureDrag;

void ResetPlanState() {
  PlanView = {};
  PlanPoints = {};
  PlanPointNames = {};
  PointCount = SelectedPoint = 0;
  NewPointMode = false;
  PlanPictureDrag = {};
}

// Needs PointCount below kMaxPlanPoints. With 3 points and at = 2, slots 2 and 3 move to 3 and 4,
// the last one first so that none is overwritten before it moves. The arguments are read after the
// shift, so they must not refer to shifted slots.
void InsertPlanPoint(std::int32_t at, const GroundPoint& point, const QString& name) {
  std::copy_backward(PlanPoints.begin() + at, PlanPoints.begin() + PointCount + 1,
                     PlanPoints.begin() + PointCount + 2);
  std::move_backward(PlanPointNames.begin() + at, PlanPointNames.begin() + PointCount + 1,
                     PlanPointNames.begin() + PointCount + 2);
  PlanPoints[at] = point;
  PlanPointNames[at] = name;
  ++PointCount;
}

void RemovePlanPoint(std::int32_t p) {
  std::copy(PlanPoints.begin() + p + 1, PlanPoints.begin() + PointCount + 1,
            PlanPoints.begin() + p);
  std::move(PlanPointNames.begin() + p + 1, PlanPointNames.begin() + PointCount + 1,
            PlanPointNames.begin() + p);
  // PointCount is still the old count here, so this empties the slot the last point left.
  PlanPoints[PointCount] = {};
  PlanPointNames[PointCount].clear();
  --PointCount;
}

// Moving 1 to 3 turns a, b, c into b, c, a; moving 3 to 1 gives c, a, b. Equal numbers change
// nothing.
void MovePlanPoint(std::int32_t from, std::int32_t to) {
  const auto rotate = [&](auto& list) {
    if (from < to) {
      std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    } else if (to < from) {
      std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    }
  };
  rotate(PlanPoints);
  rotate(PlanPointNames);
}

std::vector<DesignPoint> PlanDesignPoints() {
  std::vector<DesignPoint> points;
  for (std::int32_t p = 1; p <= PointCount; ++p) {
    points.push_back({PlanPointNames[p].toStdString(), PlanPoints[p].X, PlanPoints[p].Y});
  }
  return points;
}

void SetPlanDesignPoints(const std::vector<DesignPoint>& points) {
  PlanPoints = {};
  PlanPointNames = {};
  PointCount = 0;
  for (const DesignPoint& point : points) {
    if (PointCount == kMaxPlanPoints) break;
    ++PointCount;
    PlanPoints[PointCount] = {point.X, point.Y};
    PlanPointNames[PointCount] = QString::fromStdString(point.Name);
  }
}

QString PlanPointLabel(std::int32_t p) {
  return PlanPointNames[p].isEmpty() ? QString::number(p) : PlanPointNames[p];
}

std::int32_t ImageColumnOf(double y) { return ImageColumnOf(PlanView, y); }
std::int32_t ImageRowOf(double x) { return ImageRowOf(PlanView, x); }
double GroundXOfRow(std::int32_t row) { return GroundXOfRow(PlanView, row); }
double GroundYOfColumn(std::int32_t column) { return GroundYOfColumn(PlanView, column); }

}  // namespace mirvel
