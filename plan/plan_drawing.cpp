#include "plan/plan_drawing.h"

#include <algorithm>
#include <vector>

#include "core/number_text.h"
#include "platform/canvas.h"

namespace mirvel {
namespace {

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

void DrawGrid(Canvas& canvas, const PlanScene& scene) {
  canvas.SetPenColor(kPlanAqua);
  const std::int32_t step = TextToInteger(scene.GridStepText.toStdString());
  const GridLinePositions lines = PlanGridLines(scene.View, step);
  DrawFullLengthLines(canvas, lines.Columns, lines.Rows);
}

void DrawLine(Canvas& canvas, QPoint from, QPoint to) {
  canvas.MoveTo(from.x(), from.y());
  canvas.LineTo(to.x(), to.y());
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

void DrawFullLengthLines(Canvas& canvas, std::span<const std::int32_t> columns,
                         std::span<const std::int32_t> rows) {
  const std::int32_t width = canvas.Width();
  const std::int32_t height = canvas.Height();
  // Adjacent lines together make a filled band: one rectangle of the pen colour instead
  // of a line per pixel (at 0.04 pixels per metre a 1 m grid covers every pixel).
  const QColor brush = canvas.BrushColor();
  canvas.SetBrushColor(canvas.PenColor());
  ForEachRun(VisibleSorted(columns, width), [&](std::int32_t first, std::int32_t last) {
    if (first == last) {
      DrawLine(canvas, {first, 0}, {first, height});
    } else {
      canvas.Rectangle(first, 0, last + 1, height);
    }
  });
  ForEachRun(VisibleSorted(rows, height), [&](std::int32_t first, std::int32_t last) {
    if (first == last) {
      DrawLine(canvas, {0, first}, {width, first});
    } else {
      canvas.Rectangle(0, first, width, last + 1);
    }
  });
  canvas.SetBrushColor(brush);
}

void DrawPlan(Canvas& canvas, const PlanScene& scene) {
  const PlanExtents& view = scene.View;
  const auto vertexCount = static_cast<std::int32_t>(scene.Vertices.size());

  // Background: the whole picture white inside a one-pixel red frame.
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(kPlanWhite);
  canvas.SetPenColor(kPlanRed);
  canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());

  if (scene.Grid) DrawGrid(canvas, scene);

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
                k == vertexCount ? QStringLiteral("B") : QString::number(k));
    }
  }

  // A point's label goes just before its own box; later points may cover both.
  const auto pointCount = static_cast<std::int32_t>(scene.Points.size());
  for (std::int32_t p = 1; p <= pointCount; ++p) {
    const QPoint pixel = PixelOf(view, scene.Points[p - 1]);
    canvas.SetFontColor(kPlanBlue);
    if (scene.PointLabels) DrawLabel(canvas, pixel, QString::number(p));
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
