// Pixel rules of the canvas that the coordinate sheet and the plan are drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QPainter>

#include "platform/canvas.h"
#include "platform/fonts.h"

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

INSTANTIATE_TEST_SUITE_P(Directions, CanvasLine,
                         ::testing::Values(LineCase{"right", {2, 5}, {12, 5}, 10},
                                           LineCase{"left", {12, 5}, {2, 5}, 10},
                                           LineCase{"down", {5, 2}, {5, 30}, 28},
                                           LineCase{"up", {5, 30}, {5, 2}, 28},
                                           LineCase{"diagonal", {1, 1}, {11, 11}, 10},
                                           LineCase{"steep", {3, 1}, {6, 20}, 19},
                                           LineCase{"diagonal back", {11, 11}, {1, 1}, 10},
                                           LineCase{"steep up", {6, 20}, {3, 1}, 19},
                                           LineCase{"shallow back", {30, 10}, {10, 14}, 20},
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
  EXPECT_EQ(
      At(canvas, 3 + metrics.horizontalAdvance(QStringLiteral("12")) - 1, 4 + metrics.height() - 1),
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

TEST(Canvas, VerticalLinesAreLinesDrawnOneByOne) {
  const std::vector<int> columns{-3, 0, 5, 6, 7, 20, 39, 40, 1000};
  for (const auto& [top, bottom] :
       {std::pair{0, 30}, std::pair{-5, 12}, std::pair{8, 100}, std::pair{9, 9}}) {
    Canvas together(40, 30), alone(40, 30);
    together.SetPenColor(Qt::red);
    alone.SetPenColor(Qt::red);
    together.VerticalLines(columns, top, bottom);
    for (const int x : columns) {
      alone.MoveTo(x, top);
      alone.LineTo(x, bottom);
    }
    EXPECT_TRUE(together.Image() == alone.Image()) << top << " " << bottom;
  }
}

// Lines drawn together with one painter: the pixels and the pen position of drawing
// them one by one, for every slope, backwards, over each other, and far off the picture.
TEST(Canvas, LinesAreLinesDrawnOneByOne) {
  const std::vector<QLine> lines{
      {3, 4, 30, 9},    {30, 9, 3, 4},  {5, 35, 6, 2}, {-10, 20, 50, 21},
      {20, -5, 20, 45}, {39, 0, 0, 39}, {7, 7, 7, 7},  {-3000000, 5, 3000000, 30},
      {12, 30, 33, 11}};
  Canvas together(40, 40), alone(40, 40);
  together.SetPenColor(Qt::red);
  alone.SetPenColor(Qt::red);
  together.Lines(lines);
  for (const QLine& line : lines) {
    alone.MoveTo(line.x1(), line.y1());
    alone.LineTo(line.x2(), line.y2());
  }
  EXPECT_TRUE(together.Image() == alone.Image());
  EXPECT_EQ(together.PenPosition(), alone.PenPosition());
}

// The shapes the plan draws as runs of lines (a circle's chords, two circles' chords in
// turn, a closed or open polyline, a star whose sides cross), placed by a number
// generator on a small picture over a pattern, so that ends fall on other lines, on
// each other and off the picture: drawn together, in a frame and outside one, they set
// the pixels of drawing each line alone. (Handing such a run to QPainter::drawLines in
// one call does not: Qt's line drawing carries a state from one line of the call to the
// next, and a star's side then comes out one pixel off where it would alone.)
TEST(Canvas, RunsOfLinesAreLinesDrawnOneByOne) {
  std::mt19937 generator(25);
  const auto next = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(generator);
  };
  const auto polyline = [](const std::vector<QPoint>& points, bool closed) {
    std::vector<QLine> lines;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      lines.emplace_back(points[i], points[i + 1]);
    if (closed && points.size() > 2) lines.emplace_back(points.back(), points.front());
    return lines;
  };
  const auto circle = [&](QPointF centre, double radius, int step) {
    std::vector<QPoint> points;
    for (int degree = 1; degree <= 361; degree += step) {
      const double angle = degree * 3.14159265358979323846 / 180;
      points.push_back(
          QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle))
              .toPoint());
    }
    return points;
  };
  Canvas::Ground ground;
  ground.patterns.assign(2, std::vector<QRgb>(30, kWhite));
  for (int x = 0; x < 30; x += 3) ground.patterns[1][x] = kRed;
  for (int y = 0; y < 30; ++y) ground.rows.push_back(y % 2 == 0 ? 1 : 0);
  for (int round = 0; round < 400; ++round) {
    std::vector<QLine> lines;
    switch (round % 5) {
      case 0:
        lines =
            polyline(circle(QPointF(next(-5, 35), next(-5, 35)), next(1, 25), next(1, 30)), false);
        break;
      case 1: {  // two circles' chords in turn, as the linear intersection draws them
        const std::vector<QPoint> first = circle(QPointF(next(0, 30), next(0, 30)), next(1, 20), 1);
        const std::vector<QPoint> second =
            circle(QPointF(next(0, 30), next(0, 30)), next(1, 20), 1);
        for (std::size_t i = 0; i + 1 < first.size(); ++i) {
          lines.emplace_back(first[i], first[i + 1]);
          lines.emplace_back(second[i], second[i + 1]);
        }
        break;
      }
      case 2:
      case 3: {
        std::vector<QPoint> points;
        const int count = next(2, 12);
        for (int i = 0; i < count; ++i) points.emplace_back(next(-4, 33), next(-4, 33));
        lines = polyline(points, round % 5 == 2);
        // Ends and starts of lines of their own, also of no length.
        for (int i = next(0, 4); i > 0; --i) {
          const QPoint on = points[static_cast<std::size_t>(next(0, count - 1))];
          lines.insert(
              lines.begin() + next(0, static_cast<int>(lines.size())),
              next(0, 1) == 0 ? QLine(QPoint(next(-4, 33), next(-4, 33)), on) : QLine(on, on));
        }
        break;
      }
      default: {
        const int corners = next(5, 13);
        std::vector<QPoint> star;
        const std::vector<QPoint> ring = circle(QPointF(15, 15), next(5, 18), 360 / corners);
        for (int i = 0; i < corners; ++i) {
          star.push_back(ring[static_cast<std::size_t>((i * 2) % corners)]);
        }
        lines = polyline(star, true);
        break;
      }
    }
    Canvas together(30, 30), framed(30, 30), alone(30, 30);
    for (Canvas* canvas : {&together, &framed, &alone}) {
      canvas->PaintGround("ground", ground);
      canvas->SetPenColor(Qt::blue);
    }
    together.Lines(lines);
    {
      const Canvas::Frame drawing(framed);
      framed.PaintGround("ground", ground);
      framed.Lines(lines);
    }
    for (const QLine& line : lines) {
      alone.MoveTo(line.x1(), line.y1());
      alone.LineTo(line.x2(), line.y2());
    }
    ASSERT_TRUE(together.Image() == alone.Image()) << "round " << round;
    ASSERT_TRUE(framed.Image() == alone.Image()) << "round " << round;
  }
}

// Drawing calls of every kind the canvas has, placed by a number generator: lines of
// every slope (also far off the picture and through its edges), batches of lines, boxes
// with each brush, polygons and texts, in several colours.
struct Call {
  int kind;
  QColor pen, brush, font;
  BrushStyle style;
  std::vector<QPoint> points;
  QString text;
};

class CallMaker {
 public:
  explicit CallMaker(unsigned seed) : state_(seed) {}
  int Next(int range) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 8) % static_cast<unsigned>(range));
  }
  Call Make() {
    static const QColor colours[] = {Qt::red, Qt::blue, Qt::black, Qt::green, Qt::white};
    Call call{Next(5),
              colours[Next(5)],
              colours[Next(5)],
              colours[Next(5)],
              static_cast<BrushStyle>(Next(3)),
              {},
              QString::number(Next(1000))};
    const int count = call.kind == 1 ? 10 : call.kind == 3 ? 3 : 2;
    for (int i = 0; i < count; ++i) call.points.push_back(Point(call.kind));
    return call;
  }
  QPoint Point(int kind) {
    if (kind <= 1 && Next(10) == 0) return {Next(4000000) - 2000000, Next(4000000) - 2000000};
    return {Next(140) - 10, Next(100) - 10};
  }

 private:
  unsigned state_;
};

void Draw(Canvas& canvas, const std::vector<Call>& calls) {
  for (const Call& call : calls) {
    canvas.SetPenColor(call.pen);
    canvas.SetBrushColor(call.brush);
    canvas.SetFontColor(call.font);
    canvas.SetBrushStyle(call.style);
    const std::vector<QPoint>& p = call.points;
    switch (call.kind) {
      case 0:
        canvas.MoveTo(p[0].x(), p[0].y());
        canvas.LineTo(p[1].x(), p[1].y());
        break;
      case 1: {
        std::vector<QLine> lines;
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) lines.emplace_back(p[i], p[i + 1]);
        canvas.Lines(lines);
        break;
      }
      case 2:
        canvas.Rectangle(p[0].x(), p[0].y(), p[1].x(), p[1].y());
        break;
      case 3:
        canvas.Polygon(p);
        break;
      default:
        canvas.TextOut(p[0].x(), p[0].y(), call.text);
        break;
    }
  }
}

// A ground of three row patterns for a 120 x 80 picture.
Canvas::Ground StripedGround() {
  Canvas::Ground ground;
  ground.patterns.assign(3, std::vector<QRgb>(120, kWhite));
  for (int x = 0; x < 120; x += 7) ground.patterns[0][x] = qRgb(0, 255, 255);
  std::fill(ground.patterns[1].begin(), ground.patterns[1].end(), kRed);
  std::fill(ground.patterns[2].begin(), ground.patterns[2].end(), qRgb(0, 255, 255));
  for (int y = 0; y < 80; ++y) ground.rows.push_back(y == 0 || y == 79 ? 1 : (y % 9 == 4 ? 2 : 0));
  return ground;
}

// Frame after frame, each a little different from the last (a call moved, recoloured,
// left out or added; now and then all new, or over another ground), the picture is the
// one the same calls give drawn afresh over the ground; and every pixel that changed
// lies in what the canvas reports as changed.
TEST(CanvasFrames, EachFrameAsIfDrawnAfresh) {
  CallMaker maker(7);
  std::vector<Call> calls;
  for (int i = 0; i < 12; ++i) calls.push_back(maker.Make());
  Canvas framed(120, 80);
  for (int frame = 1; frame <= 300; ++frame) {
    const int change = maker.Next(8);
    if (change == 0 && !calls.empty()) {
      calls[maker.Next(static_cast<int>(calls.size()))].points[0] = maker.Point(0);
    } else if (change == 1 && !calls.empty()) {
      calls[maker.Next(static_cast<int>(calls.size()))].pen = Qt::blue;
    } else if (change == 2 && !calls.empty()) {
      calls.erase(calls.begin() + maker.Next(static_cast<int>(calls.size())));
    } else if (change == 3) {
      calls.insert(calls.begin() + maker.Next(static_cast<int>(calls.size()) + 1), maker.Make());
    } else if (change == 4) {
      calls.clear();
      for (int i = 0; i < 12; ++i) calls.push_back(maker.Make());
    }
    // Now and then another ground (another view of the plan), then the first again.
    const std::string key = maker.Next(15) == 0 ? "other" : "ground";
    const QImage before = framed.Image().copy();
    {
      const Canvas::Frame drawing(framed);
      if (!framed.UseGround(key)) framed.PaintGround(key, StripedGround());
      Draw(framed, calls);
    }
    Canvas fresh(120, 80);
    fresh.PaintGround(key, StripedGround());
    Draw(fresh, calls);
    ASSERT_TRUE(framed.Image() == fresh.Image()) << "frame " << frame;

    const Canvas::Changes changes = framed.TakeChanges();
    if (changes.everything) continue;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (before.pixel(x, y) == framed.Image().pixel(x, y)) continue;
        ASSERT_TRUE(std::any_of(changes.rects.begin(), changes.rects.end(),
                                [&](const QRect& r) { return r.contains(x, y); }))
            << "frame " << frame << " pixel " << x << "," << y;
      }
    }
  }
}

// More distinct texts in one frame than the canvas keeps rendered (it then starts its
// store afresh, within the frame): each still drawn as its own, as drawn afresh.
TEST(CanvasFrames, MoreTextsThanTheStoreKeeps) {
  constexpr int kTexts = 5000;
  const auto draw = [](Canvas& canvas) {
    for (int i = 0; i < kTexts; ++i) {
      canvas.SetFontColor(i % 2 == 0 ? Qt::black : Qt::blue);
      canvas.TextOut((i * 37) % 110 - 5, (i * 13) % 75 - 5, QString::number(i));
    }
  };
  Canvas framed(120, 80);
  {
    const Canvas::Frame drawing(framed);
    framed.PaintGround("ground", StripedGround());
    draw(framed);
  }
  Canvas fresh(120, 80);
  fresh.PaintGround("ground", StripedGround());
  draw(fresh);
  EXPECT_TRUE(framed.Image() == fresh.Image());
}

TEST(CanvasFrames, OnlyTheLastFramesGroundServesAgain) {
  CallMaker maker(3);
  std::vector<Call> calls{maker.Make(), maker.Make(), maker.Make()};
  Canvas canvas(120, 80);
  const auto frameOver = [&](const std::string& key) {
    const Canvas::Frame frame(canvas);
    const bool used = canvas.UseGround(key);
    if (!used) canvas.PaintGround(key, StripedGround());
    Draw(canvas, calls);
    return used;
  };
  EXPECT_FALSE(canvas.UseGround("ground"));  // outside a frame
  EXPECT_FALSE(frameOver("ground"));         // nothing painted yet
  EXPECT_TRUE(frameOver("ground"));
  EXPECT_FALSE(frameOver("other"));
  EXPECT_FALSE(frameOver("ground"));
  EXPECT_TRUE(frameOver("ground"));
  // Drawing outside a frame, blanking the picture or a new size leave no ground.
  canvas.TextOut(5, 5, QStringLiteral("7"));
  EXPECT_FALSE(frameOver("ground"));
  canvas.Fill(Qt::white);
  EXPECT_TRUE(canvas.TakeChanges().everything);
  EXPECT_FALSE(frameOver("ground"));
  canvas.Resize(120, 80);
  EXPECT_FALSE(frameOver("ground"));
  // A frame's picture shows only when the frame ends.
  {
    const Canvas::Frame frame(canvas);
    EXPECT_TRUE(canvas.UseGround("ground"));
    const QImage before = canvas.Image().copy();
    canvas.Rectangle(0, 0, 120, 80);
    EXPECT_TRUE(canvas.Image() == before);
  }
}

// Texts are rendered once and stamped again: the pixels must be those the painter puts
// on the picture itself, wherever the text lands, clipped at the edges included.
// The region of damaged boxes is QRegion's own: the same rectangles, in the same order,
// as joining the boxes one by one would give, whatever their overlaps and contacts.
TEST(RegionOfBoxes, IsTheUnionOfTheBoxes) {
  std::mt19937 random(20261215);
  for (int trial = 0; trial < 2000; ++trial) {
    // Few distinct coordinates, so that boxes often touch, overlap, nest and repeat.
    std::uniform_int_distribution<int> corner(0, 12), size(0, 6), count(0, 12);
    std::vector<QRect> boxes(static_cast<std::size_t>(count(random)));
    for (QRect& box : boxes)
      box = QRect(corner(random), corner(random), size(random), size(random));
    QRegion joined;
    for (const QRect& box : boxes) joined |= box;
    const QRegion region = RegionOf(boxes);
    ASSERT_EQ(std::vector<QRect>(region.begin(), region.end()),
              std::vector<QRect>(joined.begin(), joined.end()))
        << "trial " << trial;
    ASSERT_EQ(region, joined);
  }
}

TEST(Canvas, TextPixelsAreThePaintersOwn) {
  struct Case {
    const char* text;
    QPoint at;
    bool opaque;
  };
  const Case cases[] = {{"12", {3, 4}, true},      {"B", {40, 10}, true},  {"300", {-4, 20}, true},
                        {"Точка", {70, -5}, true}, {"C", {95, 32}, false}, {"12", {30, 25}, false},
                        {"12", {3, 4}, true}};
  Canvas canvas(100, 40);
  QImage reference(100, 40, QImage::Format_RGB32);
  for (const QColor& background : {QColor(Qt::black), QColor(Qt::green)}) {
    canvas.Fill(background);
    reference.fill(background);
    for (const Case& c : cases) {
      const QString text = QString::fromUtf8(c.text);
      canvas.SetFontColor(Qt::blue);
      canvas.SetBrushColor(Qt::white);
      canvas.SetBrushStyle(c.opaque ? BrushStyle::Solid : BrushStyle::Clear);
      canvas.TextOut(c.at.x(), c.at.y(), text);
      QPainter painter(&reference);
      painter.setFont(canvas.Font());
      painter.setPen(Qt::blue);
      if (c.opaque) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
      }
      painter.drawText(QPoint(c.at.x(), c.at.y() + QFontMetrics(canvas.Font()).ascent()), text);
    }
    EXPECT_TRUE(canvas.Image() == reference);
  }
}

// The painter target draws the same geometry as the picture, at any resolution: drawn
// four times larger on an image, the colour at the centre of every big pixel is the
// picture's pixel. Lines (all eight directions, steep and shallow), rectangles
// (1 x 1 up to hatched and clipped ones), polygons of the sheet's kind (edges along the
// axes) with every brush.
TEST(CanvasPainterTarget, SameGeometryAsThePictureAtAnyResolution) {
  constexpr int kSize = 48;
  constexpr int kZoom = 4;
  const auto drawing = [](Canvas& canvas) {
    canvas.Fill(Qt::white);
    canvas.SetPenColor(Qt::black);
    const QPoint centre(24, 24);
    for (const QPoint& end : {QPoint(44, 24), QPoint(4, 24), QPoint(24, 3), QPoint(24, 45),
                              QPoint(40, 40), QPoint(8, 8), QPoint(40, 8), QPoint(8, 40)}) {
      canvas.MoveTo(centre.x(), centre.y());
      canvas.LineTo(end.x(), end.y());
    }
    canvas.SetPenColor(Qt::red);
    canvas.MoveTo(-30, 2);
    canvas.LineTo(kSize + 30, 2);  // beyond both edges
    canvas.SetBrushColor(Qt::white);
    canvas.SetBrushStyle(BrushStyle::Solid);
    canvas.Rectangle(2, 30, 9, 37);
    canvas.Rectangle(12, 44, 13, 45);  // a single pixel
    canvas.Rectangle(-5, -5, 6, 6);    // cut by the corner
    canvas.SetBrushColor(Qt::red);
    canvas.SetBrushStyle(BrushStyle::BackwardDiagonal);
    canvas.Polygon({{28, 28}, {46, 28}, {46, 36}, {36, 36}, {36, 46}, {28, 46}});
    canvas.Rectangle(30, 4, 46, 20);
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.Polygon({{14, 10}, {20, 10}, {20, 16}, {17, 16}, {17, 13}, {14, 13}});
    canvas.SetPenColor(Qt::blue);
    canvas.VerticalLines({10, 11, 60}, 18, 22);
  };
  Canvas picture(kSize, kSize);
  drawing(picture);

  QImage large(kSize * kZoom, kSize * kZoom, QImage::Format_RGB32);
  large.fill(Qt::green);
  {
    QPainter painter(&large);
    painter.scale(kZoom, kZoom);
    Canvas onPainter(painter, kSize, kSize);
    EXPECT_FALSE(onPainter.DrawsPicture());
    EXPECT_EQ(onPainter.Width(), kSize);
    drawing(onPainter);
  }
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      ASSERT_EQ(large.pixel(x * kZoom + kZoom / 2, y * kZoom + kZoom / 2) | 0xFF000000,
                At(picture, x, y))
          << x << "," << y;
    }
  }
}

// Texts through the painter stand by their top-left corner in an outline font of the
// picture font's size, and are recorded as on the picture.
TEST(CanvasPainterTarget, TextsStandWhereThePictureHasThem) {
  QImage large(400, 160, QImage::Format_RGB32);
  large.fill(Qt::black);
  QPainter painter(&large);
  painter.scale(4, 4);
  Canvas canvas(painter, 100, 40);
  canvas.SetTextRecording(true);
  canvas.SetFontColor(Qt::blue);
  canvas.SetBrushColor(Qt::white);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.TextOut(10, 8, QStringLiteral("B"));
  painter.end();
  const QFontMetricsF metrics(PageFontFor(canvas.Font()));
  // The white box starts at (10, 8) and is the text's height high.
  EXPECT_EQ(large.pixel(10 * 4 + 1, 8 * 4 + 1) | 0xFF000000, kWhite);
  EXPECT_EQ(large.pixel(10 * 4 - 1, 8 * 4 + 1) | 0xFF000000, kBlack);
  EXPECT_EQ(large.pixel(10 * 4 + 1, 8 * 4 - 1) | 0xFF000000, kBlack);
  EXPECT_EQ(large.pixel(10 * 4 + 1, static_cast<int>((8 + metrics.height()) * 4) + 2) | 0xFF000000,
            kBlack);
  ASSERT_EQ(canvas.RecordedTexts().size(), 1u);
  EXPECT_EQ(canvas.RecordedTexts()[0].text, "B");
}

}  // namespace
}  // namespace mirvel
