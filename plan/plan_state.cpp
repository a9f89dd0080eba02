#include "plan/plan_state.h"

#include "plan/stake_out_geometry.h"

namespace mirvel {

double PlanMinX = 0;
double PlanMinY = 0;
double PlanMaxX = 0;
double PlanMaxY = 0;
double PlanScale = 0;
std::array<GroundPoint, kMaxPlanPoints + 1> PlanPoints{};
std::int32_t PointCount = 0;
std::int32_t SelectedPoint = 0;
bool NewPointMode = false;
bool PlanPanActive = false;
std::int32_t PlanPanStartX = 0;
std::int32_t PlanPanStartY = 0;
std::int32_t PlanPanImageLeft = 0;
std::int32_t PlanPanImageTop = 0;
double FootX = 0;
double FootY = 0;

void ResetPlanState() {
  PlanMinX = PlanMinY = PlanMaxX = PlanMaxY = PlanScale = 0;
  PlanPoints = {};
  PointCount = SelectedPoint = 0;
  NewPointMode = PlanPanActive = false;
  PlanPanStartX = PlanPanStartY = PlanPanImageLeft = PlanPanImageTop = 0;
  FootX = FootY = 0;
}

PlanExtents CurrentPlanExtents() { return {PlanMinX, PlanMinY, PlanMaxX, PlanMaxY, PlanScale}; }

std::int32_t ImageColumnOf(double y) { return ImageColumnOf(CurrentPlanExtents(), y); }
std::int32_t ImageRowOf(double x) { return ImageRowOf(CurrentPlanExtents(), x); }
double GroundXOfRow(std::int32_t row) { return GroundXOfRow(CurrentPlanExtents(), row); }
double GroundYOfColumn(std::int32_t column) {
  return GroundYOfColumn(CurrentPlanExtents(), column);
}

void PerpendicularFoot(const GroundPoint& p, const GroundPoint& v2, const GroundPoint& v1) {
  const GroundPoint foot = FootOfPerpendicular(p, v2, v1);
  FootX = foot.X;
  FootY = foot.Y;
}

}  // namespace mirvel
