#include "plan/plan_mapping.h"

#include <cmath>

#include "core/checked_math.h"
#include "core/errors.h"

namespace mirvel {
namespace {

// The box an empty fitted set leaves: these also bound the box of any set of points
// the plan is fitted to when they all lie in -999999 ... 999999.
constexpr double kEmptyFitExtent = 999999;

long double CentreX(const PlanExtents& view) {
  return (static_cast<long double>(view.MinX) + view.MaxX) / 2;
}

long double CentreY(const PlanExtents& view) {
  return (static_cast<long double>(view.MinY) + view.MaxY) / 2;
}

// (Trunc(edge / step) + 1) * step in 64-bit integers, used as a double: the first grid
// value after the edge.
double FirstGridValue(double edge, std::int32_t step) {
  const std::int64_t cut = CheckedTruncToInt64(CheckedDivide(edge, step));
  std::int64_t value = 0;
  if (__builtin_add_overflow(cut, 1, &value) || __builtin_mul_overflow(value, step, &value)) {
    RaiseInvalidOperation();
  }
  return static_cast<double>(value);
}

// The next loop value of a grid family: the double sum, as when the value is kept in a
// double variable.
double NextGridValue(double value, std::int32_t step) {
  return StoreDouble(static_cast<long double>(value) + step);
}

}  // namespace

std::int32_t RoundToPixel(long double value) {
  // rint rounds in the current mode, which is to nearest with ties to even (and, unlike
  // nearbyint, does not save and restore the floating-point environment).
  const long double whole = std::rint(value);
  if (!FitsInt32(whole)) RaiseInvalidOperation();  // NaN fails the test too
  return static_cast<std::int32_t>(whole);
}

std::int32_t PixelOffset(std::int32_t base, std::int32_t delta) { return CheckedSum(base, delta); }

std::int32_t ImageColumnOf(const PlanExtents& view, double y) {
  return RoundToPixel((y - CentreY(view)) * view.Scale + kPlanCentrePixel);
}

std::int32_t ImageRowOf(const PlanExtents& view, double x) {
  // The centre is added after the rounding; 1000 being even, it makes no difference.
  const long double whole = std::rint((CentreX(view) - x) * view.Scale);
  return RoundToPixel(whole + kPlanCentrePixel);
}

double GroundXOfRow(const PlanExtents& view, std::int32_t row) {
  return StoreDouble(CentreX(view) -
                  CheckedDivide(static_cast<long double>(row) - kPlanCentrePixel, view.Scale));
}

double GroundYOfColumn(const PlanExtents& view, std::int32_t column) {
  return StoreDouble(CentreY(view) +
                  CheckedDivide(static_cast<long double>(column) - kPlanCentrePixel, view.Scale));
}

double ScaleOfZoomPosition(std::int32_t position) {
  const long double ratio = static_cast<long double>(position) / 5;
  return static_cast<double>(ratio * ratio);
}

PlanExtents FitExtents(std::span<const GroundPoint> fitted, double scale) {
  PlanExtents view{kEmptyFitExtent, kEmptyFitExtent, -kEmptyFitExtent, -kEmptyFitExtent, scale};
  bool first = true;
  for (const GroundPoint& point : fitted) {
    if (first || point.X < view.MinX) view.MinX = point.X;
    if (first || point.Y < view.MinY) view.MinY = point.Y;
    if (first || point.X > view.MaxX) view.MaxX = point.X;
    if (first || point.Y > view.MaxY) view.MaxY = point.Y;
    first = false;
  }
  return view;
}

GridLinePositions PlanGridLines(const PlanExtents& view, std::int32_t step) {
  // The step is typed as digits only; a negative one would walk away from the picture.
  if (step < 0) RaiseInvalidOperation();
  GridLinePositions lines;
  const double bottom = GroundXOfRow(view, kPlanPictureSize);
  const double left = GroundYOfColumn(view, 0);
  const double top = GroundXOfRow(view, 0);
  const double right = GroundYOfColumn(view, kPlanPictureSize);
  const double firstY = FirstGridValue(left, step);
  const double firstX = FirstGridValue(bottom, step);

  // Several ground lines may fall on one pixel (step 1 at 0.04 pixels per metre puts 25
  // on each); each pixel line is kept once. A value so large that adding the step no
  // longer changes it would repeat the same line forever: the family ends there.
  for (double y = firstY; y < right;) {
    const std::int32_t column = ImageColumnOf(view, y);
    if (lines.Columns.empty() || lines.Columns.back() != column) lines.Columns.push_back(column);
    const double next = NextGridValue(y, step);
    if (next == y) break;
    y = next;
  }
  for (double x = firstX; x < top;) {
    const std::int32_t row = ImageRowOf(view, x);
    if (lines.Rows.empty() || lines.Rows.back() != row) lines.Rows.push_back(row);
    const double next = NextGridValue(x, step);
    if (next == x) break;
    x = next;
  }
  return lines;
}

}  // namespace mirvel
