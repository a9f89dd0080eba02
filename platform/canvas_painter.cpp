// The canvas's second target: the same calls drawn through a painter, in picture-pixel
// units, as shapes and text instead of pixels. Pixel (x, y) is the unit square from
// (x, y) to (x + 1, y + 1), so what the picture sets pixel by pixel the painter covers
// as area:
// - a line covers the squares of its pixels from the start up to the end exclusive: a
//   stroke one pixel wide through the pixel centres, shifted back half a pixel along
//   its direction, with flat ends;
// - a rectangle's outline is the ring of its border pixels, its inside the brush;
// - a polygon is stroked one pixel wide through its corner pixels' centres;
// - the backward-diagonal hatch is the lines x + y = 8k through the centres of the
//   pixels the picture sets ((x + y) % 8 == 7), clipped to the shape;
// - text stands by its top-left corner in an outline font of the picture font's pixel
//   size, on a box of the brush colour when the brush is solid.
// Coordinates far outside the picture are clipped first, so that a page never holds
// a coordinate kilometres off the paper.

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/segment_clip.h"

namespace mirvel {
namespace {

// Shapes reaching beyond the picture by more than this (pixels) are cut here.
constexpr double kPainterMargin = 4;
// Width of a hatch line across its slope: the diagonal chain of pixels it stands for.
constexpr double kHatchLineWidth = 0.75;
// The hatch's lines x + y = kHatchPeriod * k.
constexpr int kHatchPeriod = 8;

QPen OnePixelPen(const QColor& color) {
  return QPen(color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

}  // namespace

void Canvas::PainterLine(QPoint from, QPoint to) {
  if (from == to) return;
  double x1 = from.x() + 0.5, y1 = from.y() + 0.5, x2 = to.x() + 0.5, y2 = to.y() + 0.5;
  const double length = std::hypot(x2 - x1, y2 - y1);
  const double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
  x1 -= ux / 2;
  y1 -= uy / 2;
  x2 -= ux / 2;
  y2 -= uy / 2;
  if (!ClipSegment(x1, y1, x2, y2, -kPainterMargin, -kPainterMargin,
                   painter_width_ + kPainterMargin, painter_height_ + kPainterMargin)) {
    return;
  }
  painter_->setPen(OnePixelPen(pen_color_));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawLine(QLineF(x1, y1, x2, y2));
}

void Canvas::PainterRectangle(long long x1, long long y1, long long x2, long long y2) {
  // Only the part near the picture: the ring's pixels beyond it are not drawn anyway.
  const long long margin = static_cast<long long>(kPainterMargin);
  const long long left = std::max(x1, -margin), top = std::max(y1, -margin);
  const long long right = std::min<long long>(x2, painter_width_ + margin);
  const long long bottom = std::min<long long>(y2, painter_height_ + margin);
  if (left >= right || top >= bottom) return;
  if (x2 - x1 >= 3 && y2 - y1 >= 3) {
    QPainterPath inside;
    inside.addRect(QRectF(QPointF(std::max(x1 + 1, left), std::max(y1 + 1, top)),
                          QPointF(std::min(x2 - 1, right), std::min(y2 - 1, bottom))));
    FillWithBrush(inside);
  }
  const QColor pen = pen_color_;
  const auto strip = [&](double sx, double sy, double w, double h) {
    painter_->fillRect(QRectF(sx, sy, w, h), pen);
  };
  const double w = static_cast<double>(right - left), h = static_cast<double>(bottom - top);
  if (y1 == top) strip(left, top, w, 1);
  if (y2 == bottom) strip(left, bottom - 1, w, 1);
  if (x1 == left) strip(left, top, 1, h);
  if (x2 == right) strip(right - 1, top, 1, h);
}

void Canvas::FillWithBrush(const QPainterPath& shape) {
  switch (brush_style_) {
    case BrushStyle::Clear:
      return;
    case BrushStyle::Solid:
      painter_->fillPath(shape, brush_color_);
      return;
    case BrushStyle::BackwardDiagonal: {
      painter_->save();
      painter_->setClipPath(shape, Qt::IntersectClip);
      painter_->setPen(QPen(brush_color_, kHatchLineWidth, Qt::SolidLine, Qt::FlatCap));
      const QRectF box = shape.boundingRect();
      const int first = static_cast<int>(std::floor((box.left() + box.top()) / kHatchPeriod));
      const int last = static_cast<int>(std::ceil((box.right() + box.bottom()) / kHatchPeriod));
      for (int k = first; k <= last; ++k) {
        const double sum = static_cast<double>(k) * kHatchPeriod;
        painter_->drawLine(
            QLineF(sum - box.top() + 1, box.top() - 1, sum - box.bottom() - 1, box.bottom() + 1));
      }
      painter_->restore();
      return;
    }
  }
}

void Canvas::PainterPolygon(const std::vector<QPoint>& corners) {
  QPainterPath outline;
  outline.setFillRule(Qt::OddEvenFill);
  outline.moveTo(corners.front().x() + 0.5, corners.front().y() + 0.5);
  for (std::size_t i = 1; i < corners.size(); ++i) {
    outline.lineTo(corners[i].x() + 0.5, corners[i].y() + 0.5);
  }
  outline.closeSubpath();
  FillWithBrush(outline);
  painter_->setPen(OnePixelPen(pen_color_));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawPath(outline);
}

void Canvas::PainterText(int x, int y, const QString& text, bool opaque) {
  if (x < -painter_width_ - kPainterMargin || x > painter_width_ + kPainterMargin ||
      y < -kPainterMargin - font_.pixelSize() || y > painter_height_ + kPainterMargin) {
    return;
  }
  const QFont font = PageFontFor(font_);
  const QFontMetricsF metrics(font, painter_->device());
  if (opaque) {
    painter_->fillRect(QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()),
                       brush_color_);
  }
  painter_->setFont(font);
  painter_->setPen(font_color_);
  painter_->drawText(QPointF(x, y + metrics.ascent()), text);
}

void Canvas::PainterVerticalLines(const std::vector<int>& columns, int top, int bottom) {
  const double first = std::max(top, 0);
  const double last = std::min(bottom, painter_height_);
  if (first >= last) return;
  for (const int x : columns) {
    if (x >= 0 && x < painter_width_)
      painter_->fillRect(QRectF(x, first, 1, last - first), pen_color_);
  }
}

void Canvas::PainterFill(const QColor& color) {
  painter_->fillRect(QRectF(0, 0, painter_width_, painter_height_), color);
}

}  // namespace mirvel
