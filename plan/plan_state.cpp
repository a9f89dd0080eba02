#include "plan/plan_state.h"

namespace mirvel {

PlanExtents PlanView;
std::array<GroundPoint, kMaxPlanPoints + 1> PlanPoints{};
std::int32_t PointCount = 0;
std::int32_t SelectedPoint = 0;
bool NewPointMode = false;
PictureDrag PlanPictureDrag;

void ResetPlanState() {
  PlanView = {};
  PlanPoints = {};
  PointCount = SelectedPoint = 0;
  NewPointMode = false;
  PlanPictureDrag = {};
}

std::int32_t ImageColumnOf(double y) { return ImageColumnOf(PlanView, y); }
std::int32_t ImageRowOf(double x) { return ImageRowOf(PlanView, x); }
double GroundXOfRow(std::int32_t row) { return GroundXOfRow(PlanView, row); }
double GroundYOfColumn(std::int32_t column) { return GroundYOfColumn(PlanView, column); }

}  // namespace mirvel
