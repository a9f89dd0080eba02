#include "drawing/plan_mapping.h"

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
  // A whole number in the 32-bit range, which a double holds exactly: converted through
  // it, as the processor converts a double, instead of switching the extended-precision
  // unit's rounding to truncation and back for each pixel (the larger part of placing
  // the hundreds of pixels of a redraw).
  return static_cast<std::int32_t>(static_cast<double>(whole));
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
  return StoreDouble(
      CentreY(view) +
      CheckedDivide(static_cast<long double>(column) - kPlanCentrePixel, view.Scale));
}

double ScaleOfZoomPosition(std::int32_t position) {
  const long double ratio = static_cast<long double>(position) / 5;
  return static_cast<double>(ratio * ratio);
}

double ScreenScaleDenominator(double scale) {
  // Millimetres of ground per millimetre of screen: 1000 mm over scale pixels of
  // 25.4 / 96 mm each.
  constexpr long double kMillimetresPerPixel = 25.4L / 96;
  if (scale <= 0) return 0;
  return StoreDouble(std::nearbyint(CheckedDivide(1000, scale * kMillimetresPerPixel)));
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

namespace {

// Below this magnitude every whole number of metres is a double and so is every sum of
// the grid loop: the k-th value of a family is first + k * step exactly.
constexpr long double kExactWholeBound = 0x1p52L;
// Steps shorter than this many pixels leave no pixel line between the first and the
// last line of a family without a grid line on it (the margin covers rounding).
constexpr long double kDenseStepPixels = 0.999L;

// The distinct pixel lines of one grid family, in the order of the ground values: the
// values first, first + step, ... while below `end`, each mapped by pixelOf.
template <class PixelOf>
std::vector<std::int32_t> GridFamily(double first, double end, std::int32_t step,
                                     long double stepPixels, PixelOf pixelOf) {
  std::vector<std::int32_t> pixels;
  const auto keep = [&pixels](std::int32_t pixel) {
    if (pixels.empty() || pixels.back() != pixel) pixels.push_back(pixel);
  };
  if (!(std::fabs(first) < kExactWholeBound && std::fabs(end) < kExactWholeBound)) {
    // Far from the origin the sums round: walk the values as a double loop does. A value
    // so large that adding the step no longer changes it would repeat the same line
    // forever: the family ends there.
    for (double value = first; value < end;) {
      keep(pixelOf(value));
      const double next = NextGridValue(value, step);
      if (next == value) break;
      value = next;
    }
    return pixels;
  }
  if (!(first < end)) return pixels;
  const auto valueAt = [first, step](std::int64_t k) {
    return static_cast<long double>(first) + static_cast<long double>(k) * step;
  };
  // The number of values below the end: estimated, then made exact.
  auto count = static_cast<std::int64_t>(std::ceil((end - valueAt(0)) / step));
  while (count > 1 && valueAt(count - 1) >= end) --count;
  while (valueAt(count) < end) ++count;
  const auto pixelAt = [&](std::int64_t k) { return pixelOf(static_cast<double>(valueAt(k))); };
  if (stepPixels < kDenseStepPixels) {
    // Consecutive values less than a pixel apart: the mapping rounds monotonically, so
    // the lines cover every pixel line from the first one to the last one.
    const std::int32_t from = pixelAt(0);
    const std::int32_t to = pixelAt(count - 1);
    const std::int32_t direction = to >= from ? 1 : -1;
    pixels.reserve(static_cast<std::size_t>(std::abs(static_cast<std::int64_t>(to) - from)) + 1);
    for (std::int32_t pixel = from;; pixel += direction) {
      pixels.push_back(pixel);
      if (pixel == to) break;
    }
    return pixels;
  }
  pixels.reserve(static_cast<std::size_t>(count));
  for (std::int64_t k = 0; k < count; ++k) keep(pixelAt(k));
  return pixels;
}

}  // namespace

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
  const long double stepPixels = static_cast<long double>(step) * view.Scale;

  // Several ground lines may fall on one pixel (step 1 at 0.04 pixels per metre puts 25
  // on each); each pixel line is kept once.
  lines.Columns = GridFamily(firstY, right, step, stepPixels,
                             [&view](double y) { return ImageColumnOf(view, y); });
  lines.Rows =
      GridFamily(firstX, top, step, stepPixels, [&view](double x) { return ImageRowOf(view, x); });
  return lines;
}

}  // namespace mirvel
