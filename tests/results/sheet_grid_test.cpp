// The ruled coordinate sheet: every pixel of the grid against the sheet's geometry
// (rules without their end pixel, the frame, the three hatched areas), its headings and
// vertex labels, and the blanking at the start of each drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFontMetrics>
#include <QRect>

#include "drawing/coordinate_sheet.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000; }

// A rule from (x1, y1) up to, not including, (x2, y2); only level and upright ones.
struct Rule {
  int x1, y1, x2, y2;
  bool Covers(int x, int y) const {
    if (y1 == y2) return y == y1 && (x2 > x1 ? x >= x1 && x < x2 : x <= x1 && x > x2);
    return x == x1 && (y2 > y1 ? y >= y1 && y < y2 : y <= y1 && y > y2);
  }
};

// A polygon with level and upright edges: outlined corner to corner, hatched inside.
struct Area {
  std::vector<QPoint> corners;

  bool OnOutline(int x, int y) const {
    for (size_t i = 0; i < corners.size(); ++i) {
      const QPoint a = corners[i];
      const QPoint b = corners[(i + 1) % corners.size()];
      if (x >= std::min(a.x(), b.x()) && x <= std::max(a.x(), b.x()) &&
          y >= std::min(a.y(), b.y()) && y <= std::max(a.y(), b.y())) {
        return true;
      }
    }
    return false;
  }
  // The pixel's centre lies inside (odd-even rule) and the outline does not cover it.
  bool Inside(int x, int y) const {
    const double px = x + 0.5, py = y + 0.5;
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const QPoint a = corners[i], b = corners[j];
      if ((a.y() > py) != (b.y() > py) &&
          px < (b.x() - a.x()) * (py - a.y()) / double(b.y() - a.y()) + a.x()) {
        inside = !inside;
      }
    }
    return inside && !OnOutline(x, y);
  }
};

// The sheet for n vertices as its layout describes it, written out independently of
// the drawing code: the heading-band rules, then for each vertex row i = 1 ... n + 2
// its closing rules across the vertex columns at 20i + 60 and, but for the last row,
// a side rule across the side columns at 20i + 70.
std::vector<Rule> SheetRules(int n) {
  std::vector<Rule> rules = {
      {1, 60, 961, 60},    {40, 1, 40, 600},    {40, 20, 200, 20},   {200, 1, 200, 600},
      {120, 20, 120, 600}, {280, 1, 280, 600},  {360, 1, 360, 600},  {440, 1, 440, 600},
      {760, 1, 760, 600},  {600, 20, 600, 600}, {520, 40, 520, 600}, {680, 40, 680, 600},
      {440, 20, 920, 20},  {440, 40, 760, 40},  {840, 20, 840, 600}, {920, 1, 920, 600},
  };
  for (int i = 1; i <= n + 2; ++i) {
    rules.push_back({1, 20 * i + 60, 200, 20 * i + 60});
    rules.push_back({761, 20 * i + 60, 961, 20 * i + 60});
    if (i < n + 2) rules.push_back({200, 20 * i + 70, 761, 20 * i + 70});
  }
  return rules;
}

std::vector<Area> SheetAreas(int n) {
  const int vertexEnd = 20 * n + 100, sideEnd = 20 * n + 90;
  return {
      {{{280, 60}, {280, 90}, {760, 90}, {760, 80}, {920, 80}, {920, 60}}},
      {{{40, 60}, {200, 60}, {200, 80}, {120, 80}, {120, 100}, {40, 100}}},
      {{{1, vertexEnd},
        {1, 600},
        {961, 600},
        {961, vertexEnd},
        {760, vertexEnd},
        {760, sideEnd},
        {200, sideEnd},
        {200, vertexEnd}}},
  };
}

// The colour a pixel must have: the frame and the rules black, then each area's
// "/" hatch in red inside it (over the rules, pixels with (x + y) % 8 == 7) and its
// outline in black. Everything else white.
QRgb ExpectedPixel(int x, int y, const std::vector<Rule>& rules, const std::vector<Area>& areas) {
  QRgb colour = kWhite;
  if (x == 0 || y == 0 || x == kSheetWidth - 1 || y == kSheetHeight - 1) colour = kBlack;
  for (const Rule& rule : rules) {
    if (rule.Covers(x, y)) colour = kBlack;
  }
  for (const Area& area : areas) {
    if (area.Inside(x, y) && (x + y) % 8 == 7) colour = kRed;
    if (area.OnOutline(x, y)) colour = kBlack;
  }
  return colour;
}

// The boxes of texts drawn on the solid brush: their pixels are the text's own.
std::vector<QRect> TextBoxes(const Canvas& canvas) {
  const QFontMetrics metrics(canvas.Font());
  std::vector<QRect> boxes;
  for (const Canvas::TextCall& call : canvas.RecordedTexts()) {
    boxes.emplace_back(call.x, call.y, metrics.horizontalAdvance(call.text), metrics.height());
  }
  return boxes;
}

class SheetGridPixels : public ::testing::TestWithParam<int> {};

TEST_P(SheetGridPixels, MatchTheRuledSheetOutsideTheTexts) {
  const int n = GetParam();
  Canvas canvas(kSheetWidth, kSheetHeight);
  canvas.SetTextRecording(true);
  DrawSheetGrid(canvas, n);

  const std::vector<Rule> rules = SheetRules(n);
  const std::vector<Area> areas = SheetAreas(n);
  const std::vector<QRect> boxes = TextBoxes(canvas);
  int wrong = 0;
  for (int y = 0; y < kSheetHeight; ++y) {
    for (int x = 0; x < kSheetWidth; ++x) {
      bool inText = false;
      for (const QRect& box : boxes) inText = inText || box.contains(x, y);
      if (inText) continue;
      const QRgb expected = ExpectedPixel(x, y, rules, areas);
      if (At(canvas.Image(), x, y) != expected && ++wrong <= 10) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                      << At(canvas.Image(), x, y) << ", expected " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  // No red ever lands in a text box: the headings and labels lie outside the hatch.
  for (const QRect& box : boxes) {
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= std::min(box.right(), kSheetWidth - 1); ++x) {
        EXPECT_NE(At(canvas.Image(), x, y), kRed) << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(canvas.GetBrushStyle(), BrushStyle::Clear);
  EXPECT_EQ(canvas.BrushColor(), QColor(Qt::white));
}

// 5: the sample data set; 1 and 24: the smallest traverse and the store's capacity.
INSTANTIATE_TEST_SUITE_P(VertexCounts, SheetGridPixels, ::testing::Values(1, 5, 24));

TEST(SheetGrid, SampleRowsEndWithTheSideRuleAt190AndTheHatchBelow) {
  // N = 5: the last side rule at 20 * 6 + 70 = 190, the last vertex row closed at
  // 20 * 7 + 60 = 200; the hatch starts on the next pixel rows.
  Canvas canvas(kSheetWidth, kSheetHeight);
  DrawSheetGrid(canvas, 5);
  const QImage& image = canvas.Image();
  for (int x = 200; x <= 760; ++x) EXPECT_EQ(At(image, x, 190), kBlack) << x;
  EXPECT_EQ(At(image, 761, 190), kWhite);  // the end pixel of the side rule
  for (int x = 1; x < 200; ++x) EXPECT_EQ(At(image, x, 200), kBlack) << x;
  for (int x = 761; x < 961; ++x) EXPECT_EQ(At(image, x, 200), kBlack) << x;
  // First hatch pixels below: (x + y) % 8 == 7 at y 191 in the side columns, y 201 else.
  EXPECT_EQ(At(image, 208, 191), kRed);
  EXPECT_EQ(At(image, 206, 201), kRed);
  EXPECT_EQ(At(image, 190, 193), kWhite);  // a vertex column above its hatch
  EXPECT_EQ(At(image, 14, 201), kRed);
}

TEST(SheetGrid, FullStoreClosesAt580) {
  // N = 24: the last vertex row i = 26 closes at 20 * 26 + 60 = 580, the last side
  // rule lies at 20 * 25 + 70 = 570; the hatch fills the 19 rows below 580.
  Canvas canvas(kSheetWidth, kSheetHeight);
  canvas.SetTextRecording(true);
  DrawSheetGrid(canvas, 24);
  const QImage& image = canvas.Image();
  for (int x = 1; x < 200; ++x) EXPECT_EQ(At(image, x, 580), kBlack) << x;
  for (int x = 200; x <= 760; ++x) EXPECT_EQ(At(image, x, 570), kBlack) << x;
  EXPECT_EQ(At(image, 5, 586), kRed);
  EXPECT_EQ(At(image, 306, 573), kRed);
  const Canvas::TextCall& last = canvas.RecordedTexts().back();
  EXPECT_EQ(last.y, 20 * 26 + 44);
  EXPECT_EQ(last.text, "B");
}

struct PlacedText {
  int x, y;
  QString text;
};

TEST(SheetGrid, WritesHeadingsThenBothLabelsOfEveryVertexRowOnTheSolidBrush) {
  Canvas canvas(kSheetWidth, kSheetHeight);
  canvas.SetTextRecording(true);
  DrawSheetGrid(canvas, 5);

  std::vector<PlacedText> expected = {
      {15, 17, "№"},
      {1, 32, "вершин"},
      {64, 4, "Горизонтальные углы"},
      {46, 32, "Измеренные"},
      {122, 32, "Исправленные"},
      {202, 17, "Дирекционные"},
      {225, 32, "углы"},
      {301, 24, "Румбы"},
      {365, 10, "Горизонталь-"},
      {370, 24, "ные проло-"},
      {381, 38, "жения"},
      {540, 4, "Приращения координат"},
      {485, 24, "Вычисленные"},
      {475, 44, "dX"},
      {555, 44, "dY"},
      {643, 24, "Исправленные"},
      {635, 44, "dX"},
      {715, 44, "dY"},
      {810, 4, "Координаты"},
      {798, 34, "X"},
      {878, 34, "Y"},
      {935, 17, "№"},
      {921, 32, "вершин"},
  };
  // Vertex rows A, B, 1 ... 4, B at 20i + 44 for i = 1 ... 7, left and right.
  const char* labels[] = {"A", "B", "1", "2", "3", "4", "B"};
  for (int i = 1; i <= 7; ++i) {
    expected.push_back({15, 20 * i + 44, labels[i - 1]});
    expected.push_back({935, 20 * i + 44, labels[i - 1]});
  }

  const std::vector<Canvas::TextCall>& calls = canvas.RecordedTexts();
  ASSERT_EQ(calls.size(), expected.size());
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].x, expected[i].x) << i;
    EXPECT_EQ(calls[i].y, expected[i].y) << i;
    EXPECT_EQ(calls[i].text, expected[i].text) << i;
    EXPECT_TRUE(calls[i].opaque) << i;
    EXPECT_EQ(calls[i].color, QColor(Qt::black)) << i;
  }
}

TEST(SheetGrid, BlanksWhateverThePictureHeld) {
  Canvas fresh(kSheetWidth, kSheetHeight);
  DrawSheetGrid(fresh, 3);

  Canvas used(kSheetWidth, kSheetHeight);
  DrawSheetGrid(used, 24);
  used.SetFontColor(Qt::black);
  used.TextOut(500, 300, QStringLiteral("9590,7"));
  used.SetBrushStyle(BrushStyle::Solid);
  used.SetBrushColor(Qt::blue);
  used.Rectangle(700, 500, 900, 590);
  DrawSheetGrid(used, 3);

  EXPECT_EQ(used.Image(), fresh.Image());
}

}  // namespace
}  // namespace mirvel
