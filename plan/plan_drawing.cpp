#include "plan/plan_drawing.h"

#include <algorithm>
#include <vector>

#include "platform/canvas.h"
#include "platform/number_strings.h"

namespace mirvel {
namespace {

// The picture is drawn down in bands of this many rows: the band's white ground, its
// piece of the frame and of every vertical grid line while its rows are in the cache,
// instead of walking the whole 16 MB picture once for the ground and again for the grid.
constexpr std::int32_t kBandRows = 16;

// The visible ones of a set of distinct line positions, ascending.
std::vector<std::int32_t> VisibleSorted(std::span<const std::int32_t> positions,
                                        std::int32_t size) {
  std::vector<std::int32_t> visible;
  visible.reserve(positions.size());
  for (const std::int32_t position : positions) {
    if (position >= 0 && position < size) visible.push_back(position);
  }
  std::sort(visible.begin(), visible.end());
  visible.erase(std::unique(visible.begin(), visible.end()), visible.end());
  return visible;
}

// Calls draw(first, last) for every run of adjacent positions.
template <class Draw>
void ForEachRun(const std::vector<std::int32_t>& sorted, Draw draw) {
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t j = i;
    while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
    draw(sorted[i], sorted[j]);
    i = j + 1;
  }
}

void DrawLine(Canvas& canvas, QPoint from, QPoint to) {
  canvas.MoveTo(from.x(), from.y());
  canvas.LineTo(to.x(), to.y());
}

// A box from (left, top) to (right, bottom), bounds exclusive, all in one colour.
void FillBox(Canvas& canvas, const QColor& color, std::int32_t left, std::int32_t top,
             std::int32_t right, std::int32_t bottom) {
  canvas.SetPenColor(color);
  canvas.SetBrushColor(color);
  canvas.Rectangle(left, top, right, bottom);
}

// The whole picture white inside a one-pixel red frame.
void DrawBackground(Canvas& canvas) {
  canvas.SetBrushColor(kPlanWhite);
  canvas.SetPenColor(kPlanRed);
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
}

// The background with full-length aqua lines over it, from edge to edge: vertical ones
// at the columns, horizontal ones at the rows. Several lines on one pixel line are one
// line, adjacent lines one band of colour, and the pixels are those of the background
// followed by every line drawn on its own.
void DrawBackgroundWithGrid(Canvas& canvas, const GridLinePositions& lines) {
  const std::int32_t width = canvas.Width();
  const std::int32_t height = canvas.Height();
  const std::vector<std::int32_t> columns = VisibleSorted(lines.Columns, width);
  const std::vector<std::int32_t> rows = VisibleSorted(lines.Rows, height);
  if (static_cast<std::int32_t>(columns.size()) == width ||
      static_cast<std::int32_t>(rows.size()) == height) {
    // One family on every pixel line covers the whole picture, frame and all.
    FillBox(canvas, kPlanAqua, 0, 0, width, height);
  } else {
    for (std::int32_t top = 0; top < height; top += kBandRows) {
      const std::int32_t bottom = std::min(top + kBandRows, height);
      FillBox(canvas, kPlanWhite, 0, top, width, bottom);
      canvas.SetPenColor(kPlanRed);
      DrawLine(canvas, {0, top}, {0, bottom});
      DrawLine(canvas, {width - 1, top}, {width - 1, bottom});
      if (top == 0) DrawLine(canvas, {0, 0}, {width, 0});
      if (bottom == height) DrawLine(canvas, {0, height - 1}, {width, height - 1});
      canvas.SetPenColor(kPlanAqua);
      canvas.VerticalLines(columns, top, bottom);
    }
    ForEachRun(rows, [&](std::int32_t first, std::int32_t last) {
      if (first == last) {
        canvas.SetPenColor(kPlanAqua);
        DrawLine(canvas, {0, first}, {width, first});
      } else {
        FillBox(canvas, kPlanAqua, 0, first, width, last + 1);
      }
    });
  }
  canvas.SetBrushColor(kPlanWhite);
  canvas.SetPenColor(kPlanAqua);
}

// The background, and the grid over it when it is shown. A grid step that is no whole
// number, or is 0, fails after the background is drawn.
void DrawBackgroundAndGrid(Canvas& canvas, const PlanScene& scene) {
  if (!scene.Grid) {
    DrawBackground(canvas);
    return;
  }
  GridLinePositions lines;
  try {
    lines = PlanGridLines(scene.View, IntegerOf(scene.GridStepText));
  } catch (...) {
    DrawBackground(canvas);
    throw;
  }
  DrawBackgroundWithGrid(canvas, lines);
}

void DrawLabel(Canvas& canvas, QPoint point, const QString& text) {
  canvas.TextOut(PixelOffset(point.x(), kLabelOffset), point.y(), text);
}

}  // namespace

QPoint PixelOf(const PlanExtents& view, const GroundPoint& point) {
  const std::int32_t column = ImageColumnOf(view, point.Y);
  const std::int32_t row = ImageRowOf(view, point.X);
  return {column, row};
}

void DrawBox(Canvas& canvas, QPoint centre, std::int32_t halfSize) {
  canvas.Rectangle(PixelOffset(centre.x(), -halfSize), PixelOffset(centre.y(), -halfSize),
                   PixelOffset(centre.x(), halfSize), PixelOffset(centre.y(), halfSize));
}

void DrawPlan(Canvas& canvas, const PlanScene& scene) {
  const PlanExtents& view = scene.View;
  const auto vertexCount = static_cast<std::int32_t>(scene.Vertices.size());

  canvas.SetBrushStyle(BrushStyle::Solid);
  DrawBackgroundAndGrid(canvas, scene);

  canvas.SetPenColor(kPlanGreen);
  if (scene.ShowPointA) {
    const QPoint a = PixelOf(view, scene.PointA);
    // With no vertex there is no B to tie to: A's box alone.
    if (vertexCount > 0) DrawLine(canvas, a, PixelOf(view, scene.Vertices[vertexCount - 1]));
    DrawBox(canvas, a, kMarkerHalfSize);
  }

  // Each side before the box of the vertex it leaves; the closing side from B back to
  // vertex 1 comes last and crosses vertex 1's box.
  for (std::int32_t k = 1; k <= vertexCount; ++k) {
    const QPoint from = PixelOf(view, scene.Vertices[k - 1]);
    const QPoint to = PixelOf(view, scene.Vertices[k < vertexCount ? k : 0]);
    DrawLine(canvas, from, to);
    DrawBox(canvas, from, kMarkerHalfSize);
  }

  // Labels after all sides and boxes, so their white ground hides the lines under them.
  if (scene.VertexLabels) {
    canvas.SetFontColor(kPlanBlack);
    if (scene.ShowPointA) DrawLabel(canvas, PixelOf(view, scene.PointA), QStringLiteral("A"));
    for (std::int32_t k = 1; k <= vertexCount; ++k) {
      DrawLabel(canvas, PixelOf(view, scene.Vertices[k - 1]),
                QString::fromStdString(VertexLabel(k, vertexCount)));
    }
  }

  // A point's label goes just before its own box; later points may cover both.
  const auto pointCount = static_cast<std::int32_t>(scene.Points.size());
  for (std::int32_t p = 1; p <= pointCount; ++p) {
    const QPoint pixel = PixelOf(view, scene.Points[p - 1]);
    canvas.SetFontColor(kPlanBlue);
    if (scene.PointLabels) {
      const bool named = static_cast<std::size_t>(p) <= scene.PointNames.size() &&
                         !scene.PointNames[p - 1].isEmpty();
      DrawLabel(canvas, pixel, named ? scene.PointNames[p - 1] : QString::number(p));
    }
    if (p == scene.SelectedPoint) {
      canvas.SetPenColor(kPlanRed);
      DrawBox(canvas, pixel, kSelectedMarkerHalfSize);
      DrawBox(canvas, pixel, kMarkerHalfSize);
    } else {
      canvas.SetPenColor(kPlanBlue);
      DrawBox(canvas, pixel, kMarkerHalfSize);
    }
  }
}

}  // namespace mirvel
