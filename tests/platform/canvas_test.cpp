// Pixel rules of the canvas that the coordinate sheet and the plan are drawn with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QFontMetrics>

#include "platform/canvas.h"

namespace mirvel {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

QRgb At(const Canvas& canvas, int x, int y) { return canvas.Image().pixel(x, y) | 0xFF000000; }

int CountOf(const Canvas& canvas, QRgb colour) {
  int count = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) count += At(canvas, x, y) == colour;
  }
  return count;
}

struct LineCase {
  const char* name;
  QPoint from, to;
  int pixels;  // set pixels: every pixel of the line but its end point
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

std::string CaseName(const ::testing::TestParamInfo<LineCase>& param) {
  std::string name = param.param.name;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
}

class CanvasLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, LeavesOutTheEndPoint) {
  const LineCase& c = GetParam();
  Canvas canvas(40, 40);
  canvas.SetPenColor(Qt::black);
  canvas.MoveTo(c.from.x(), c.from.y());
  canvas.LineTo(c.to.x(), c.to.y());
  EXPECT_EQ(canvas.PenPosition(), c.to);
  EXPECT_EQ(CountOf(canvas, kBlack), c.pixels);
  if (c.pixels > 0) {
    EXPECT_EQ(At(canvas, c.from.x(), c.from.y()), kBlack);
  }
  EXPECT_EQ(At(canvas, c.to.x(), c.to.y()), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, CanvasLine,
    ::testing::Values(LineCase{"right", {2, 5}, {12, 5}, 10}, LineCase{"left", {12, 5}, {2, 5}, 10},
                      LineCase{"down", {5, 2}, {5, 30}, 28}, LineCase{"up", {5, 30}, {5, 2}, 28},
                      LineCase{"diagonal", {1, 1}, {11, 11}, 10},
                      LineCase{"steep", {3, 1}, {6, 20}, 19},
                      LineCase{"zero length", {7, 7}, {7, 7}, 0}),
    CaseName);

TEST(Canvas, LinesFarOffThePictureAreClippedNotWrapped) {
  Canvas canvas(100, 100);
  canvas.SetPenColor(Qt::black);
  canvas.MoveTo(-2000000000, 50);
  canvas.LineTo(2000000000, 50);  // horizontal span
  canvas.MoveTo(-1500000000, -1500000000);
  canvas.LineTo(2000000000, 2000000000);  // the diagonal through the picture
  for (int x = 0; x < 100; ++x) EXPECT_EQ(At(canvas, x, 50), kBlack) << x;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(At(canvas, i, i), kBlack) << i;
}

TEST(Canvas, RectangleCoversUpToTheFarCornerExclusive) {
  Canvas canvas(20, 20);
  canvas.Fill(Qt::black);
  canvas.SetPenColor(Qt::red);
  canvas.SetBrushColor(Qt::white);
  canvas.Rectangle(4, 6, 10, 10);  // columns 4..9, rows 6..9
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 4 && x <= 9 && y >= 6 && y <= 9;
      const bool edge = inside && (x == 4 || x == 9 || y == 6 || y == 9);
      const QRgb expected = !inside ? kBlack : edge ? kRed : kWhite;
      ASSERT_EQ(At(canvas, x, y), expected) << x << "," << y;
    }
  }
  canvas.Rectangle(15, 15, 16, 16);  // 1 x 1: a single outline pixel
  EXPECT_EQ(At(canvas, 15, 15), kRed);
  EXPECT_EQ(At(canvas, 16, 15), kBlack);
}

TEST(Canvas, HatchedPolygonLeavesTheGapsAndTheOutsideAlone) {
  Canvas canvas(64, 64);
  canvas.Fill(Qt::white);
  canvas.SetPenColor(Qt::black);
  canvas.SetBrushColor(Qt::red);
  canvas.SetBrushStyle(BrushStyle::BackwardDiagonal);
  canvas.Polygon({{10, 10}, {50, 10}, {50, 40}, {10, 40}});
  EXPECT_EQ(At(canvas, 10, 10), kBlack);  // corners belong to the outline
  EXPECT_EQ(At(canvas, 50, 40), kBlack);
  for (int y = 12; y < 39; ++y) {
    for (int x = 12; x < 49; ++x) {
      ASSERT_EQ(At(canvas, x, y), (x + y) % 8 == 7 ? kRed : kWhite) << x << "," << y;
    }
  }
  for (int x = 0; x < 64; ++x) EXPECT_EQ(At(canvas, x, 5), kWhite);
  for (int y = 0; y < 64; ++y) EXPECT_EQ(At(canvas, 55, y), kWhite);
}

TEST(Canvas, TextIsOpaqueOnASolidBrushAndTransparentOnAClearOne) {
  Canvas canvas(120, 40);
  canvas.Fill(Qt::black);
  canvas.SetTextRecording(true);
  canvas.SetFontColor(Qt::blue);
  canvas.SetBrushColor(Qt::white);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.TextOut(3, 4, QStringLiteral("12"));
  const QFontMetrics metrics(canvas.Font());
  // The white box is exactly the text's advance by the font's height, from (3, 4).
  EXPECT_EQ(At(canvas, 3, 4), kWhite);
  EXPECT_EQ(At(canvas, 2, 4), kBlack);
  EXPECT_EQ(At(canvas, 3, 3), kBlack);
  EXPECT_EQ(At(canvas, 3 + metrics.horizontalAdvance(QStringLiteral("12")) - 1, 4 + metrics.height() - 1),
            kWhite);

  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.TextOut(60, 4, QStringLiteral("12"));
  int blue = 0, white = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 60; x < 120; ++x) {
      blue += At(canvas, x, y) == qRgb(0, 0, 255);
      white += At(canvas, x, y) == kWhite;
    }
  }
  EXPECT_GT(blue, 0);
  EXPECT_EQ(white, 0);
  ASSERT_EQ(canvas.RecordedTexts().size(), 2u);
  EXPECT_TRUE(canvas.RecordedTexts()[0].opaque);
  EXPECT_FALSE(canvas.RecordedTexts()[1].opaque);
  EXPECT_EQ(canvas.RecordedTexts()[1].x, 60);
}

}  // namespace
}  // namespace mirvel
