#pragma once
// Ground and picture of the plan. Ground coordinates in metres, X north (up on the
// picture), Y east (to the right); the picture is 2000 x 2000 pixels, column 0 at the
// left, row 0 at the top, and the centre of the fitted set lies on pixel (1000, 1000).
// Arithmetic in extended precision; integers rounded half to even. No value that does
// not fit its type is ever returned: such a value raises the floating-point error the
// user sees.

#include <cstdint>
#include <span>
#include <vector>

#include "core/traverse_store.h"

namespace mirvel {

// Side of the square plan picture, in pixels.
inline constexpr std::int32_t kPlanPictureSize = 2000;
// The pixel that shows the centre of the fitted set (both column and row).
inline constexpr std::int32_t kPlanCentrePixel = 1000;

// What the view of the plan is fitted to: the smallest and largest ground X and Y of
// the fitted set, and the scale in picture pixels per metre (0.04 ... 400).
struct PlanExtents {
  double MinX = 0;
  double MinY = 0;
  double MaxX = 0;
  double MaxY = 0;
  double Scale = 0;
};

// Picture column of a ground Y and picture row of a ground X: nearest pixel, halves
// to the even one. Raise an invalid operation (ArithmeticError) when the pixel does not fit
// a 32-bit integer (a point far outside the picture).
std::int32_t ImageColumnOf(const PlanExtents& view, double y);
std::int32_t ImageRowOf(const PlanExtents& view, double x);
// Ground X of a picture row and ground Y of a picture column (the pixel's corner
// position, not its middle: the inverse of the rounding above within half a pixel).
// Raise a division by zero (ArithmeticError) while the scale is 0 (no view fitted yet).
double GroundXOfRow(const PlanExtents& view, std::int32_t row);
double GroundYOfColumn(const PlanExtents& view, std::int32_t column);

// Scale of a zoom position 1 ... 100: (position / 5)^2 pixels per metre, so 0.04 at
// position 1, 1 at 5, 100 at 50 and 400 at 100.
double ScaleOfZoomPosition(std::int32_t position);

// The plan's scale on the screen as the N of "1:N": ground metres per metre of the
// picture, a picture pixel taken at the nominal 96 per inch (0.2646 mm) that logical
// pixels stand for at every scale factor of the desktop; rounded to a whole number (a
// tie to the even one). 3780 at 1 pixel per metre, 9 at 400, 94488 at 0.04; 0 for a
// scale of 0 (no view fitted yet).
double ScreenScaleDenominator(double scale);

// The smallest box holding the fitted points, with the given scale. With no point at
// all the box is -999999 ... 999999 on both axes, centred on ground (0, 0).
PlanExtents FitExtents(std::span<const GroundPoint> fitted, double scale);

// Where the coordinate grid of a step in whole metres crosses the picture: the
// distinct columns of the lines of constant Y (ascending) and the distinct rows of the
// lines of constant X (descending, as X grows). The first line of each family is the
// next multiple of the step after the picture's edge counted by truncation toward zero,
// so for a negative edge the multiple nearest to it is skipped (edge -25, step 10: the
// first line is -10). A step of 0 raises a division by zero (ArithmeticError) (or
// an invalid operation (ArithmeticError) for an edge exactly at 0); a negative step raises
// an invalid operation (ArithmeticError).
struct GridLinePositions {
  std::vector<std::int32_t> Columns;
  std::vector<std::int32_t> Rows;
};
GridLinePositions PlanGridLines(const PlanExtents& view, std::int32_t step);

// Helpers shared by the plan's drawing and stake-out code.
// Nearest whole pixel, halves to even; raises an invalid operation (ArithmeticError) when it
// does not fit a 32-bit integer.
std::int32_t RoundToPixel(long double value);
// base + delta for pixel positions near a point (label and box offsets); raises
// an invalid operation (ArithmeticError) when the sum leaves the 32-bit range.
std::int32_t PixelOffset(std::int32_t base, std::int32_t delta);

}  // namespace mirvel
