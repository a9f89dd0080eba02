// Ground to picture and back, the zoom scale, the fit of the view and the positions of
// the coordinate grid. Expected values are worked by hand from the mapping
// column = round((Y - cY) * scale + 1000), row = round((cX - X) * scale) + 1000.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"
#include "drawing/plan_mapping.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

// A view whose fitted set is the single point (cx, cy).
PlanExtents ViewAround(double cx, double cy, double scale) { return {cx, cy, cx, cy, scale}; }

struct PixelCase {
  const char* name;
  double scale;
  double dx, dy;  // ground offset from the centre, metres
  int column, row;
};

TEST(PlanMapping, GroundToPixel) {
  // cX = 5000, cY = 2000; halves go to the even pixel.
  const PixelCase cases[] = {
      {"centre", 1, 0, 0, 1000, 1000},
      {"10 m north", 1, 10, 0, 1000, 990},
      {"10 m east", 1, 0, 10, 1010, 1000},
      {"half a metre east", 1, 0, 0.5, 1000, 1000},
      {"one and a half east", 1, 0, 1.5, 1002, 1000},
      {"half a metre west", 1, 0, -0.5, 1000, 1000},
      {"one and a half west", 1, 0, -1.5, 998, 1000},
      {"half a metre south", 1, -0.5, 0, 1000, 1000},
      {"one and a half north", 1, 1.5, 0, 1000, 998},
      {"400 px/m", 400, 1, 1, 1400, 600},
      {"0.04 px/m", 0.04, -25000, 25000, 2000, 2000},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanExtents view = ViewAround(5000, 2000, c.scale);
    EXPECT_EQ(ImageColumnOf(view, 2000 + c.dy), c.column);
    EXPECT_EQ(ImageRowOf(view, 5000 + c.dx), c.row);
  }
}

TEST(PlanMapping, RoundTripWithinHalfAPixel) {
  for (const double scale : {0.04, 1.0, 1.96, 100.0, 400.0}) {
    const PlanExtents view{6001234.567, 7500010.25, 6001876.125, 7500876.75, scale};
    const long double cx = (6001234.567L + 6001876.125L) / 2;
    const long double cy = (7500010.25L + 7500876.75L) / 2;
    EXPECT_EQ(GroundXOfRow(view, 1000), static_cast<double>(cx));
    EXPECT_EQ(GroundYOfColumn(view, 1000), static_cast<double>(cy));
    for (double offset = -700.3; offset < 700; offset += 13.7) {
      const double x = static_cast<double>(cx + offset);
      const double y = static_cast<double>(cy - offset);
      EXPECT_LE(std::fabs(GroundXOfRow(view, ImageRowOf(view, x)) - x), 0.5 / scale + 1e-8)
          << scale << " " << offset;
      EXPECT_LE(std::fabs(GroundYOfColumn(view, ImageColumnOf(view, y)) - y), 0.5 / scale + 1e-8)
          << scale << " " << offset;
    }
  }
}

TEST(PlanMapping, PixelOutsideTheIntegerRangeIsAnError) {
  const PlanExtents view = ViewAround(0, 0, 400);
  // 5.4e6 m * 400 px/m = 2.16e9 px: beyond 2^31 - 1.
  EXPECT_EQ(ErrorText([&] { ImageColumnOf(view, 5.4e6); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
  EXPECT_EQ(ErrorText([&] { ImageRowOf(view, -5.4e6); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
  EXPECT_EQ(ErrorText([&] { ImageRowOf(view, 1e300); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
  // Just inside: (2147483647 - 1000) / 400 m east is the last column.
  EXPECT_EQ(ImageColumnOf(view, 2147482647.0 / 400), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(ErrorText([] { PixelOffset(std::numeric_limits<std::int32_t>::max(), 5); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
}

TEST(PlanMapping, NoViewYetIsADivisionByZero) {
  const PlanExtents unfitted{};
  EXPECT_EQ(ErrorText([&] { GroundXOfRow(unfitted, 10); }),
            "Деление на ноль при вычислении. Проверьте введённые числа.");
  EXPECT_EQ(ErrorText([&] { GroundYOfColumn(unfitted, 1000); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
}

TEST(PlanMapping, ZoomScale) {
  SetDecimalSeparator(",");
  // (position / 5)^2 pixels per metre.
  EXPECT_EQ(NumberText(ScaleOfZoomPosition(7)), "1,96");
  EXPECT_EQ(NumberText(ScaleOfZoomPosition(1)), "0,04");
  EXPECT_EQ(ScaleOfZoomPosition(5), 1);
  EXPECT_EQ(ScaleOfZoomPosition(50), 100);
  EXPECT_EQ(ScaleOfZoomPosition(100), 400);
}

// "1:N" of a map: 1000 mm of ground over the millimetres of the pixels a metre takes,
// at 96 pixels per inch (25.4 / 96 = 0.264583 mm), worked by hand.
TEST(PlanMapping, ScreenScaleOfEveryZoomEnd) {
  const struct {
    std::int32_t position;
    double denominator;
  } cases[] = {
      {1, 94488},  // 0.04 px/m: 94488.19
      {5, 3780},   // 1 px/m: 3779.53
      {7, 1928},   // 1.96 px/m: 1928.33
      {50, 38},    // 100 px/m: 37.80
      {100, 9},    // 400 px/m: 9.45
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScreenScaleDenominator(ScaleOfZoomPosition(c.position)), c.denominator) << c.position;
  }
  EXPECT_EQ(ScreenScaleDenominator(0), 0);  // no view fitted yet
}

TEST(PlanMapping, FitStartsFromThePointsThemselves) {
  // National grid coordinates lie beyond 999999: the box is theirs all the same.
  const std::vector<GroundPoint> traverse{
      {6000100, 7500300}, {6000900, 7500200}, {6000500, 7501000}};
  const PlanExtents view = FitExtents(traverse, 1);
  EXPECT_EQ(view.MinX, 6000100);
  EXPECT_EQ(view.MaxX, 6000900);
  EXPECT_EQ(view.MinY, 7500200);
  EXPECT_EQ(view.MaxY, 7501000);
  EXPECT_EQ(ImageRowOf(view, 6000500), 1000);
  EXPECT_EQ(ImageColumnOf(view, 7500600), 1000);

  const std::vector<GroundPoint> negative{{-2000000, -3000000}, {-2000010, -3000020}};
  const PlanExtents south_west = FitExtents(negative, 1);
  EXPECT_EQ(south_west.MaxX, -2000000);
  EXPECT_EQ(south_west.MinY, -3000020);

  // Nothing to fit: centred on ground (0, 0).
  const PlanExtents empty = FitExtents({}, 1);
  EXPECT_EQ(GroundXOfRow(empty, 1000), 0);
  EXPECT_EQ(GroundYOfColumn(empty, 1000), 0);
}

TEST(PlanGrid, FirstLineAndColumns) {
  // Centre Y 2234.5 at 1 px/m: the picture spans Y 1234.5 ... 3234.5, lines at 1240 ...
  // 3230, and Y = 1240 lies 5.5 px from the edge, rounded to column 6.
  const GridLinePositions lines = PlanGridLines(ViewAround(500, 2234.5, 1), 10);
  ASSERT_EQ(lines.Columns.size(), 200u);
  EXPECT_EQ(lines.Columns.front(), 6);
  EXPECT_EQ(lines.Columns[1], 16);
  EXPECT_EQ(lines.Columns.back(), 1996);  // 3230: 1995.5 rounds to the even 1996
  // Rows: X from -500 to 1500, lines 10 m apart; the edge -500 is a multiple and gets
  // no line: the first X is -490 (truncation toward zero), row 1990.
  EXPECT_EQ(lines.Rows.front(), 1990);
  EXPECT_EQ(lines.Rows.back(), 10);  // X 1490; the edge 1500 itself is never reached
  EXPECT_EQ(lines.Rows.size(), 199u);
}

TEST(PlanGrid, NegativeEdgeSkipsTheNearestMultiple) {
  // Left edge Y = -25 (centre 975 at 1 px/m): the first line is -10 (column 15), not -20.
  const GridLinePositions lines = PlanGridLines(ViewAround(0, 975, 1), 10);
  EXPECT_EQ(lines.Columns.front(), 15);
  // Positive edge Y = 25 (centre 1025): the next multiple, 30, at column 5.
  EXPECT_EQ(PlanGridLines(ViewAround(0, 1025, 1), 10).Columns.front(), 5);
}

TEST(PlanGrid, EveryPixelLineOnceAtTheSmallestScale) {
  // 0.04 px/m with a 1 m step: 50000 ground lines each way, 25 on every pixel.
  const GridLinePositions lines = PlanGridLines(ViewAround(0, 0, 0.04), 1);
  ASSERT_EQ(lines.Columns.size(), 2001u);
  for (std::size_t i = 0; i < lines.Columns.size(); ++i) EXPECT_EQ(lines.Columns[i], int(i));
  ASSERT_EQ(lines.Rows.size(), 2001u);
  EXPECT_EQ(lines.Rows.front(), 2000);
  EXPECT_EQ(lines.Rows.back(), 0);
}

TEST(PlanGrid, Failures) {
  const PlanExtents view = ViewAround(500, 500, 1);
  EXPECT_EQ(ErrorText([&] { PlanGridLines(view, 0); }),
            "Деление на ноль при вычислении. Проверьте введённые числа.");
  // An edge exactly at 0 divided by a step of 0.
  EXPECT_EQ(ErrorText([&] { PlanGridLines(ViewAround(1000, 1000, 1), 0); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
  // Coordinates beyond 2^63 metres cannot be cut to a whole number of steps.
  EXPECT_EQ(ErrorText([&] { PlanGridLines(ViewAround(1e19, 1e19, 1), 1); }),
            "Недопустимая операция при вычислении. Проверьте введённые числа.");
}

TEST(PlanGrid, HugeCoordinatesEndTheLoop) {
  // At 1e17 m adding 1 m no longer changes a double: one line, then the family ends
  // instead of repeating it forever.
  const GridLinePositions lines = PlanGridLines(ViewAround(1e17, 1e17, 0.04), 1);
  EXPECT_EQ(lines.Columns.size(), 1u);
  EXPECT_EQ(lines.Rows.size(), 1u);
}

// The grid as its rule states it: every ground value of each family in turn, from the
// first multiple after the edge while below the far edge, each pixel line kept once.
GridLinePositions GridLineByLine(const PlanExtents& view, std::int32_t step) {
  GridLinePositions lines;
  const auto walk = [step](double edge, double end, auto pixelOf, std::vector<std::int32_t>& out) {
    for (double value = static_cast<double>((static_cast<long long>(edge / step) + 1) * step);
         value < end; value += step) {
      const std::int32_t pixel = pixelOf(value);
      if (out.empty() || out.back() != pixel) out.push_back(pixel);
    }
  };
  walk(
      GroundYOfColumn(view, 0), GroundYOfColumn(view, 2000),
      [&view](double y) { return ImageColumnOf(view, y); }, lines.Columns);
  walk(
      GroundXOfRow(view, 2000), GroundXOfRow(view, 0),
      [&view](double x) { return ImageRowOf(view, x); }, lines.Rows);
  return lines;
}

TEST(PlanGrid, SameAsEveryLineInTurn) {
  // Every zoom position that makes steps shorter than a pixel, the steps around one
  // pixel, centres on and off whole metres, positive and negative.
  for (const int zoom : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 50, 100}) {
    const double scale = ScaleOfZoomPosition(zoom);
    for (const int step : {1, 2, 3, 5, 6, 7, 10, 24, 25, 26, 100, 1000}) {
      for (const GroundPoint centre :
           {GroundPoint{0, 0}, GroundPoint{9619.14, 9076.78}, GroundPoint{-1234.5, 777.25},
            GroundPoint{6000123.4, -7500456.7}}) {
        const PlanExtents view = ViewAround(centre.X, centre.Y, scale);
        const GridLinePositions fast = PlanGridLines(view, step);
        const GridLinePositions reference = GridLineByLine(view, step);
        EXPECT_EQ(fast.Columns, reference.Columns) << zoom << " " << step << " " << centre.Y;
        EXPECT_EQ(fast.Rows, reference.Rows) << zoom << " " << step << " " << centre.X;
      }
    }
  }
}

TEST(PlanGrid, StepWiderThanThePicture) {
  // 1 px/m shows Y -900 ... 1100: the first multiple of 5000 after -900 is 5000, off the
  // picture, and so is every X line.
  const GridLinePositions lines = PlanGridLines(ViewAround(100, 100, 1), 5000);
  EXPECT_TRUE(lines.Columns.empty());
  EXPECT_TRUE(lines.Rows.empty());
}

}  // namespace
}  // namespace mirvel
