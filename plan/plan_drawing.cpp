#include "plan/plan_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/checked_math.h"
#include "dataset/number_strings.h"
#include "plan/plan_traverse.h"
#include "platform/canvas.h"

namespace mirvel {
namespace {

// The patterns of the plan's ground rows.
enum GroundRow : std::uint8_t {
  kInsideRow,  // white between the red frame's sides, aqua on the grid's columns
  kFrameRow,   // the frame's top and bottom: red, aqua on the grid's columns
  kGridRow,    // a line of the grid across the whole picture
};

// The ellipses' caption stands this many pixels under the fitted set's lowest row.
constexpr std::int32_t kEllipseCaptionBelow = 12;

void DrawLine(Canvas& canvas, QPoint from, QPoint to) {
  canvas.MoveTo(from.x(), from.y());
  canvas.LineTo(to.x(), to.y());
}

// The whole picture white inside a one-pixel red frame, and the grid's full-length aqua
// lines over it, from edge to edge: vertical ones at the columns, then horizontal ones
// at the rows. Every row is one of three patterns.
Canvas::Ground PlanGround(std::int32_t width, std::int32_t height, const GridLinePositions* lines) {
  const QRgb white = kPlanWhite.rgb(), red = kPlanRed.rgb(), aqua = kPlanAqua.rgb();
  const auto w = static_cast<std::size_t>(width);
  Canvas::Ground ground;
  ground.patterns.assign(3, std::vector<QRgb>(w, white));
  std::vector<QRgb>& inside = ground.patterns[kInsideRow];
  std::vector<QRgb>& frame = ground.patterns[kFrameRow];
  std::fill(frame.begin(), frame.end(), red);
  std::fill(ground.patterns[kGridRow].begin(), ground.patterns[kGridRow].end(), aqua);
  if (width > 0) inside.front() = inside.back() = red;
  ground.rows.assign(static_cast<std::size_t>(height), kInsideRow);
  if (height > 0) ground.rows.front() = ground.rows.back() = kFrameRow;
  if (lines != nullptr) {
    for (const std::int32_t column : lines->Columns) {
      if (column < 0 || column >= width) continue;
      inside[static_cast<std::size_t>(column)] = frame[static_cast<std::size_t>(column)] = aqua;
    }
    for (const std::int32_t row : lines->Rows) {
      if (row >= 0 && row < height) ground.rows[static_cast<std::size_t>(row)] = kGridRow;
    }
  }
  return ground;
}

// What the ground depends on: the picture's size, the view, and the grid (none, or the
// text of its step). Two redraws with the same key have the same ground.
std::string GroundKey(const Canvas& canvas, const PlanExtents& view, const QString* step) {
  std::string key;
  const auto append = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  append(canvas.Width());
  append(canvas.Height());
  append(view.MinX);
  append(view.MinY);
  append(view.MaxX);
  append(view.MaxY);
  append(view.Scale);
  key.push_back(step != nullptr ? 'g' : '-');
  if (step != nullptr) key.append(step->toStdString());
  return key;
}

// The background, and the grid over it when it is shown; when the canvas already holds
// the same ground, only where the last drawing covered it. A grid step that is no whole
// number, or is 0, fails after the background is drawn.
// On a page (a painter target): the same background and lines as shapes.
void DrawBackgroundAndGridAsShapes(Canvas& canvas, const PlanScene& scene) {
  const std::int32_t width = canvas.Width(), height = canvas.Height();
  canvas.Rectangle(0, 0, width, height);
  if (!scene.Grid) return;
  const GridLinePositions lines = PlanGridLines(scene.View, IntegerOf(scene.GridStepText));
  canvas.SetPenColor(kPlanAqua);
  canvas.VerticalLines(lines.Columns, 0, height);
  for (const std::int32_t row : lines.Rows) DrawLine(canvas, {0, row}, {width, row});
}

void DrawBackgroundAndGrid(Canvas& canvas, const PlanScene& scene) {
  const std::int32_t width = canvas.Width(), height = canvas.Height();
  // The colours the frame, then the grid, leave set.
  canvas.SetBrushColor(kPlanWhite);
  canvas.SetPenColor(kPlanRed);
  if (!canvas.DrawsPicture()) {
    DrawBackgroundAndGridAsShapes(canvas, scene);
    return;
  }
  const auto drawBackground = [&] {
    const std::string key = GroundKey(canvas, scene.View, nullptr);
    if (!canvas.UseGround(key)) canvas.PaintGround(key, PlanGround(width, height, nullptr));
  };
  if (!scene.Grid) {
    drawBackground();
    return;
  }
  const std::string key = GroundKey(canvas, scene.View, &scene.GridStepText);
  if (!canvas.UseGround(key)) {
    GridLinePositions lines;
    try {
      lines = PlanGridLines(scene.View, IntegerOf(scene.GridStepText));
    } catch (...) {
      drawBackground();
      throw;
    }
    canvas.PaintGround(key, PlanGround(width, height, &lines));
  }
  canvas.SetPenColor(kPlanAqua);
}

// A point's number as its label: made once for every number, as the plan is drawn again
// at every keystroke with up to 300 of them (the texts are shared, not copied).
const QString& PointNumberLabel(std::int32_t number) {
  static std::vector<QString> labels;
  const auto index = static_cast<std::size_t>(number);
  while (labels.size() <= index) labels.push_back(QString::number(labels.size()));
  return labels[index];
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

namespace {

// The tie line and A's box while A is shown, then each side and the box of the vertex
// it leaves, then the labels.
void DrawClosedTraverse(Canvas& canvas, const PlanScene& scene) {
  const PlanExtents& view = scene.View;
  const auto vertexCount = static_cast<std::int32_t>(scene.Vertices.size());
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
}

// The stations from A to the last one: each side, then the box of the station it
// leaves; the last station's box; then the labels.
void DrawOpenTraverse(Canvas& canvas, const PlanScene& scene) {
  const PlanExtents& view = scene.View;
  const auto count = static_cast<std::int32_t>(scene.Vertices.size());
  for (std::int32_t k = 1; k <= count; ++k) {
    const QPoint from = PixelOf(view, scene.Vertices[k - 1]);
    if (k < count) DrawLine(canvas, from, PixelOf(view, scene.Vertices[k]));
    DrawBox(canvas, from, kMarkerHalfSize);
  }
  if (!scene.VertexLabels) return;
  canvas.SetFontColor(kPlanBlack);
  for (std::int32_t k = 1; k <= count; ++k) {
    DrawLabel(canvas, PixelOf(view, scene.Vertices[k - 1]),
              QString::fromStdString(StationLabel(k, count, scene.Kind)));
  }
}

// The ellipses in fuchsia, each as its chords, then the caption under the fitted set's
// lower left corner. A point whose pixel does not fit ends the drawing there.
void DrawEllipses(Canvas& canvas, const PlanScene& scene) {
  if (scene.Ellipses.empty()) return;
  const PlanExtents& view = scene.View;
  canvas.SetPenColor(kPlanFuchsia);
  std::vector<QLine> chords;
  for (const PlanEllipse& ellipse : scene.Ellipses) {
    const long double azimuth = DegreesToRadians(ellipse.Azimuth);
    const long double a = static_cast<long double>(ellipse.A) * scene.EllipseMagnification;
    const long double b = static_cast<long double>(ellipse.B) * scene.EllipseMagnification;
    // The major axis along the azimuth (X north, Y east), the minor one across it.
    const auto at = [&](std::int32_t degree) {
      const long double t = DegreesToRadians(static_cast<long double>(degree));
      const long double along = a * std::cos(t);
      const long double across = b * std::sin(t);
      return PixelOf(
          view,
          {StoreDouble(ellipse.Centre.X + along * std::cos(azimuth) - across * std::sin(azimuth)),
           StoreDouble(ellipse.Centre.Y + along * std::sin(azimuth) + across * std::cos(azimuth))});
    };
    QPoint from = at(0);
    for (std::int32_t degree = kEllipseChordDegrees; degree <= 360;
         degree += kEllipseChordDegrees) {
      const QPoint to = at(degree);
      chords.emplace_back(from, to);
      from = to;
    }
  }
  canvas.Lines(chords);
  canvas.SetFontColor(kPlanFuchsia);
  canvas.TextOut(ImageColumnOf(view, view.MinY),
                 PixelOffset(ImageRowOf(view, view.MinX), kEllipseCaptionBelow),
                 EllipseCaption(scene.EllipseMagnification));
}

}  // namespace

QString EllipseCaption(double magnification) {
  return QStringLiteral("Эллипсы ошибок ×") + NumberString(magnification);
}

void DrawPlan(Canvas& canvas, const PlanScene& scene) {
  const PlanExtents& view = scene.View;

  canvas.SetBrushStyle(BrushStyle::Solid);
  DrawBackgroundAndGrid(canvas, scene);

  canvas.SetPenColor(kPlanGreen);
  if (StationsClose(scene.Kind)) {
    DrawClosedTraverse(canvas, scene);
  } else {
    DrawOpenTraverse(canvas, scene);
  }
  DrawEllipses(canvas, scene);

  // A point's label goes just before its own box; later points may cover both.
  const auto pointCount = static_cast<std::int32_t>(scene.Points.size());
  for (std::int32_t p = 1; p <= pointCount; ++p) {
    const QPoint pixel = PixelOf(view, scene.Points[p - 1]);
    canvas.SetFontColor(kPlanBlue);
    if (scene.PointLabels) {
      const bool named = static_cast<std::size_t>(p) <= scene.PointNames.size() &&
                         !scene.PointNames[p - 1].isEmpty();
      DrawLabel(canvas, pixel, named ? scene.PointNames[p - 1] : PointNumberLabel(p));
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
