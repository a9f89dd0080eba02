// Pixels of the plan picture. Each expected pixel is worked from the mapping at the
// scale used (column = round((Y - cY) * scale + 1000), row = round((cX - X) * scale) +
// 1000) and the canvas rules: lines without their end pixel, boxes of half-size h
// covering x-h ... x+h-1, labels by their top-left corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "drawing/plan_drawing.h"
#include "platform/canvas.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kBlue = qRgb(0, 0, 255);

QRgb At(const Canvas& canvas, int x, int y) { return canvas.Image().pixel(x, y) | 0xFF000000; }

// A scene with every option off and nothing in it, centred on ground (cx, cy).
PlanScene EmptyScene(double cx, double cy, double scale) {
  PlanScene scene;
  scene.View = {cx, cy, cx, cy, scale};
  scene.VertexLabels = false;
  scene.PointLabels = false;
  scene.Grid = false;
  scene.GridStepText = "10";
  return scene;
}

// The grid as the rules state it: every ground line drawn on its own, from edge to edge.
void DrawGridLineByLine(Canvas& canvas, const PlanExtents& view, int step) {
  canvas.SetPenColor(kPlanAqua);
  const double left = GroundYOfColumn(view, 0), right = GroundYOfColumn(view, 2000);
  const double bottom = GroundXOfRow(view, 2000), top = GroundXOfRow(view, 0);
  for (double y = static_cast<double>((static_cast<long long>(left / step) + 1) * step); y < right;
       y += step) {
    const int x = ImageColumnOf(view, y);
    canvas.MoveTo(x, 0);
    canvas.LineTo(x, 2000);
  }
  for (double x = static_cast<double>((static_cast<long long>(bottom / step) + 1) * step); x < top;
       x += step) {
    const int y = ImageRowOf(view, x);
    canvas.MoveTo(0, y);
    canvas.LineTo(2000, y);
  }
}

TEST(PlanDrawing, BackgroundWithRedFrame) {
  Canvas canvas(2000, 2000);
  canvas.Fill(Qt::black);
  DrawPlan(canvas, EmptyScene(0, 0, 1));
  for (const QPoint edge : {QPoint(0, 0), QPoint(1999, 0), QPoint(0, 1999), QPoint(1999, 1999),
                            QPoint(1000, 0), QPoint(0, 700), QPoint(1999, 1234), QPoint(5, 1999)}) {
    EXPECT_EQ(At(canvas, edge.x(), edge.y()), kRed) << edge.x() << "," << edge.y();
  }
  for (const QPoint inside : {QPoint(1, 1), QPoint(1998, 1998), QPoint(1000, 1000)}) {
    EXPECT_EQ(At(canvas, inside.x(), inside.y()), kWhite);
  }
}

struct GridCase {
  const char* name;
  double cx, cy, scale;
  int step;
};

class PlanGridPixels : public ::testing::TestWithParam<GridCase> {};

// The fast grid (each pixel line once, adjacent lines as one band) must give exactly the
// pixels of drawing every ground line on its own.
TEST_P(PlanGridPixels, SameAsEveryLineDrawnOnItsOwn) {
  const GridCase& c = GetParam();
  PlanScene scene = EmptyScene(c.cx, c.cy, c.scale);
  scene.Grid = true;
  scene.GridStepText = QString::number(c.step);
  Canvas fast(2000, 2000);
  DrawPlan(fast, scene);

  Canvas reference(2000, 2000);
  DrawPlan(reference, EmptyScene(c.cx, c.cy, c.scale));
  DrawGridLineByLine(reference, scene.View, c.step);
  EXPECT_TRUE(fast.Image() == reference.Image());
}

INSTANTIATE_TEST_SUITE_P(
    Scales, PlanGridPixels,
    ::testing::Values(GridCase{"smallest_scale_1m", 9619.14, 9076.78, 0.04, 1},
                      GridCase{"1_96_px_per_m_1m", 9619.14, 9076.78, 1.96, 1},
                      GridCase{"1_px_per_m_10m", 9619.14, 9076.78, 1, 10},
                      GridCase{"0_2_px_per_m_3m", -1234.5, 777.25, 0.2, 3},
                      GridCase{"largest_scale_1m", 6000000.5, 7500000.25, 400, 1},
                      GridCase{"national_grid_25m", 6000123.4, 7500456.7, 0.36, 25}),
    CaseName());

TEST(PlanDrawing, GridColumnOfTheFirstLine) {
  // Centre Y 2234.5 at 1 px/m: Y = 1240 falls on column 6, the next line on column 16.
  PlanScene scene = EmptyScene(500, 2234.5, 1);
  scene.Grid = true;
  Canvas canvas(2000, 2000);
  DrawPlan(canvas, scene);
  // Row 505 is X = 995, between the lines of constant X.
  EXPECT_EQ(At(canvas, 6, 505), kAqua);
  EXPECT_EQ(At(canvas, 5, 505), kWhite);
  EXPECT_EQ(At(canvas, 7, 505), kWhite);
  EXPECT_EQ(At(canvas, 16, 505), kAqua);
  // The lines cross the frame: the grid comes after it.
  EXPECT_EQ(At(canvas, 6, 0), kAqua);

  // Left edge at Y = -25 (centre 975): the first line is Y = -10 on column 15; the
  // multiple -20 nearer the edge, on column 5, is skipped.
  PlanScene negative = EmptyScene(500, 975, 1);
  negative.Grid = true;
  DrawPlan(canvas, negative);
  EXPECT_EQ(At(canvas, 15, 505), kAqua);
  EXPECT_EQ(At(canvas, 5, 505), kWhite);
  EXPECT_EQ(At(canvas, 25, 505), kAqua);
}

TEST(PlanDrawing, GridStepThatIsNoNumberLeavesTheBackground) {
  PlanScene scene = EmptyScene(0, 0, 1);
  scene.Grid = true;
  scene.GridStepText = "99999999999";
  const std::vector<GroundPoint> vertices{{0, 0}, {10, 0}, {0, 10}};
  scene.Vertices = vertices;
  Canvas canvas(2000, 2000);
  canvas.Fill(Qt::black);
  try {
    DrawPlan(canvas, scene);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Не целое число: «99999999999». Введите целое число, например 12.");
  }
  EXPECT_EQ(At(canvas, 0, 0), kRed);
  EXPECT_EQ(At(canvas, 1000, 1000), kWhite);  // no vertex box drawn
}

// Vertices at 1 px/m around centre (1000, 1000): slot 0 = (1010, 990) at pixel (990, 990),
// slot 1 = (1010, 1010) at (1010, 990), slot 2 = B = (990, 1000) at (1000, 1010).
class PlanTraverse : public ::testing::Test {
 protected:
  PlanTraverse() : canvas_(2000, 2000) {
    scene_ = EmptyScene(1000, 1000, 1);
    scene_.View = {990, 990, 1010, 1010, 1};
    scene_.Vertices = vertices_;
    scene_.PointA = {1040, 960};  // pixel (960, 960)
  }
  QRgb At(int x, int y) const { return mirvel::At(canvas_, x, y); }

  std::vector<GroundPoint> vertices_{{1010, 990}, {1010, 1010}, {990, 1000}};
  PlanScene scene_;
  Canvas canvas_;
};

TEST_F(PlanTraverse, SidesAndBoxesWithWhiteInsides) {
  DrawPlan(canvas_, scene_);
  // Box of slot 0: columns 988 ... 991, rows 988 ... 991, white 2 x 2 inside.
  for (int i = 988; i <= 991; ++i) {
    EXPECT_EQ(At(i, 988), kGreen);
    EXPECT_EQ(At(i, 991), kGreen);
    EXPECT_EQ(At(988, i), kGreen);
    EXPECT_EQ(At(991, i), kGreen);
  }
  EXPECT_EQ(At(989, 989), kWhite);
  EXPECT_EQ(At(990, 990), kWhite);
  EXPECT_EQ(At(987, 987), kWhite);
  // Side slot 0 -> slot 1 along row 990, from column 992 (outside the box) to 1007.
  EXPECT_EQ(At(1000, 990), kGreen);
  EXPECT_EQ(At(1000, 989), kWhite);
  // The closing side from B to slot 0 is drawn after slot 0's box and crosses its inside.
  EXPECT_EQ(At(995, 1000), kGreen);  // on the way from (1000, 1010) to (990, 990)
  // Nothing of A without its option: no tie line, no box.
  EXPECT_EQ(At(960, 960), kWhite);
  EXPECT_EQ(At(958, 958), kWhite);
  EXPECT_EQ(At(980, 980), kWhite);
}

TEST_F(PlanTraverse, LabelsFivePixelsRight) {
  scene_.VertexLabels = true;
  scene_.ShowPointA = true;
  const std::vector<GroundPoint> points{{995, 980}, {1005, 1020}};  // (980, 1005), (1020, 995)
  scene_.Points = points;
  scene_.PointLabels = true;
  scene_.SelectedPoint = 2;
  canvas_.SetTextRecording(true);
  DrawPlan(canvas_, scene_);
  const auto& texts = canvas_.RecordedTexts();
  struct Expected {
    int x, y;
    const char* text;
    QRgb color;
  };
  const Expected expected[] = {{965, 960, "A", qRgb(0, 0, 0)},  {995, 990, "1", qRgb(0, 0, 0)},
                               {1015, 990, "2", qRgb(0, 0, 0)}, {1005, 1010, "B", qRgb(0, 0, 0)},
                               {985, 1005, "1", kBlue},         {1025, 995, "2", kBlue}};
  ASSERT_EQ(texts.size(), std::size(expected));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(texts[i].x, expected[i].x);
    EXPECT_EQ(texts[i].y, expected[i].y);
    EXPECT_EQ(texts[i].text, QString::fromUtf8(expected[i].text));
    EXPECT_EQ(texts[i].color.rgb() | 0xFF000000, expected[i].color);
    EXPECT_TRUE(texts[i].opaque);
  }
  // The tie line from A to B and A's box are drawn now.
  EXPECT_EQ(At(958, 958), kGreen);
  EXPECT_EQ(At(980, 985), kGreen);  // on the way from (960, 960) to (1000, 1010)
}

TEST_F(PlanTraverse, SelectedPointRedAroundTheOthersBlue) {
  const std::vector<GroundPoint> points{{995, 980}, {1005, 1020}};  // (980, 1005), (1020, 995)
  scene_.Points = points;
  scene_.SelectedPoint = 2;
  DrawPlan(canvas_, scene_);
  // Point 1: blue 4 x 4, columns 978 ... 981, rows 1003 ... 1006.
  EXPECT_EQ(At(978, 1003), kBlue);
  EXPECT_EQ(At(981, 1006), kBlue);
  EXPECT_EQ(At(979, 1004), kWhite);
  EXPECT_EQ(At(977, 1002), kWhite);
  // Point 2: red 6 x 6 (1017 ... 1022, 992 ... 997) around a red 4 x 4 (1018 ... 1021).
  EXPECT_EQ(At(1017, 992), kRed);
  EXPECT_EQ(At(1022, 997), kRed);
  EXPECT_EQ(At(1018, 993), kRed);
  EXPECT_EQ(At(1021, 996), kRed);
  EXPECT_EQ(At(1019, 994), kWhite);
  EXPECT_EQ(At(1016, 991), kWhite);

  scene_.SelectedPoint = 0;
  DrawPlan(canvas_, scene_);
  EXPECT_EQ(At(1018, 993), kBlue);
  EXPECT_EQ(At(1017, 992), kWhite);
}

TEST_F(PlanTraverse, NoVertexWithATieShowsOnlyAsBox) {
  scene_.Vertices = {};
  scene_.ShowPointA = true;
  DrawPlan(canvas_, scene_);
  EXPECT_EQ(At(958, 958), kGreen);
  EXPECT_EQ(At(961, 961), kGreen);
  EXPECT_EQ(At(962, 962), kWhite);
}

TEST_F(PlanTraverse, PointFarOffIsAnErrorAtItsStep) {
  const std::vector<GroundPoint> points{{1e12, 1000}};
  scene_.Points = points;
  canvas_.Fill(Qt::black);
  try {
    DrawPlan(canvas_, scene_);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Недопустимая операция при вычислении. Проверьте введённые числа.");
  }
  // The traverse before it is drawn.
  EXPECT_EQ(At(988, 988), kGreen);
}

// The box an ellipse reaches (what "Вписать" keeps in the frame) against the ellipse as
// drawn: a = 100 m and b = 40 m at the magnification, centred on the picture's centre
// at 1 pixel a metre. The chords' corners lie on the curve at every 5°, so the drawn
// extreme falls short of the true one by at most 1 - cos 2.5° (0.1 pixel here) and the
// rounding to pixels; the box is never smaller than what is drawn.
struct EllipseReachCase {
  const char* name;
  double azimuth;  // degrees from north
  double reachX;   // sqrt((a cos θ)² + (b sin θ)²), metres
  double reachY;   // sqrt((a sin θ)² + (b cos θ)²)
};

class EllipseReachPixels : public ::testing::TestWithParam<EllipseReachCase> {};

const EllipseReachCase kEllipseReaches[] = {
    {"North", 0, 100, 40},
    {"East", 90, 40, 100},
    {"Thirty", 30, 88.881944173156, 60.827625302982},  // sqrt(7900), sqrt(3700)
    {"OneHundredTwenty", 120, 60.827625302982, 88.881944173156},
};

TEST_P(EllipseReachPixels, BoxHoldsTheDrawnCurveTightly) {
  const EllipseReachCase& c = GetParam();
  const PlanEllipse ellipse{{1000, 1000}, 0.1, 0.04, c.azimuth};
  const GroundPoint reach = EllipseReach(ellipse, kDefaultEllipseMagnification);
  EXPECT_NEAR(reach.X, c.reachX, 1e-9);
  EXPECT_NEAR(reach.Y, c.reachY, 1e-9);

  Canvas canvas(2000, 2000);
  PlanScene scene = EmptyScene(1000, 1000, 1);
  const std::vector<PlanEllipse> ellipses{ellipse};
  scene.Ellipses = ellipses;
  DrawPlan(canvas, scene);
  // The fuchsia pixels' box, the caption (from the centre's column, 12 rows under it)
  // left out; no extreme of these ellipses falls in its rows.
  int left = 2000, right = -1, top = 2000, bottom = -1;
  for (int row = 800; row < 1200; ++row) {
    for (int column = 800; column < 1200; ++column) {
      const bool caption = column >= 1000 && row >= 1008 && row <= 1030;
      if (caption || At(canvas, column, row) != qRgb(255, 0, 255)) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  const double drawnY = std::max(1000 - left, right - 1000);
  const double drawnX = std::max(1000 - top, bottom - 1000);
  EXPECT_LE(drawnY, reach.Y + 1);
  EXPECT_LE(drawnX, reach.X + 1);
  EXPECT_GE(drawnY, reach.Y - 1);
  EXPECT_GE(drawnX, reach.X - 1);
}

INSTANTIATE_TEST_SUITE_P(Azimuths, EllipseReachPixels, ::testing::ValuesIn(kEllipseReaches),
                         CaseName());

}  // namespace
}  // namespace mirvel
