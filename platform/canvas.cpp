#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QPainter>

#include "platform/fonts.h"

namespace mirvel {
namespace {

// Coordinates beyond this (pixels) are clipped before Qt sees them: its rasteriser
// works in fixed point and cannot take a point typed kilometres off the picture.
constexpr int kSafeCoordinate = 1 << 20;
// Margin around the picture for clipped lines, so the visible pixels do not change.
constexpr double kClipMargin = 16;

// A set bit of the backward-diagonal hatch: the "/" lines rising to the right, eight
// pixels apart, counted from the picture's origin.
bool HatchPixel(int x, int y) { return (x + y) % 8 == 7; }

// Liang-Barsky clip of the segment to the box; false when nothing of it is inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double lo_x, double lo_y,
                 double hi_x, double hi_y) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - lo_x, hi_x - x1, y1 - lo_y, hi_y - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const double sx = x1, sy = y1;
  x1 = sx + t0 * dx;
  y1 = sy + t0 * dy;
  x2 = sx + t1 * dx;
  y2 = sy + t1 * dy;
  return true;
}

}  // namespace

Canvas::Canvas(int width, int height) : font_(PictureFont()) { Resize(width, height); }

void Canvas::Resize(int width, int height) {
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

void Canvas::SetFont(const QFont& font) {
  font_ = font;
  font_.setStyleStrategy(QFont::NoAntialias);
}

void Canvas::Fill(const QColor& color) { image_.fill(color); }

void Canvas::SetPixelRow(long long y, long long x_first, long long x_last, QRgb rgb) {
  if (y < 0 || y >= image_.height()) return;
  x_first = std::max(x_first, 0LL);
  x_last = std::min<long long>(x_last, image_.width() - 1);
  if (x_first > x_last) return;
  QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
  std::fill(row + x_first, row + x_last + 1, rgb);
}

void Canvas::SetPixelColumn(long long x, long long y_first, long long y_last, QRgb rgb) {
  if (x < 0 || x >= image_.width()) return;
  y_first = std::max(y_first, 0LL);
  y_last = std::min<long long>(y_last, image_.height() - 1);
  if (y_first > y_last) return;
  const qsizetype stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* pixel = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y_first))) + x;
  for (long long y = y_first; y <= y_last; ++y, pixel += stride) *pixel = rgb;
}

void Canvas::MoveTo(int x, int y) { pen_position_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
  const QPoint from = pen_position_;
  pen_position_ = QPoint(x, y);
  const QRgb rgb = pen_color_.rgb();
  const long long fx = from.x(), fy = from.y(), tx = x, ty = y;
  if (fy == ty) {  // horizontal: the pixels from the start up to the end, exclusive
    if (tx > fx) SetPixelRow(ty, fx, tx - 1, rgb);
    if (tx < fx) SetPixelRow(ty, tx + 1, fx, rgb);
    return;
  }
  if (fx == tx) {
    if (ty > fy) SetPixelColumn(tx, fy, ty - 1, rgb);
    if (ty < fy) SetPixelColumn(tx, ty + 1, fy, rgb);
    return;
  }
  double x1 = from.x(), y1 = from.y(), x2 = x, y2 = y;
  const bool far_off = std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) >
                       kSafeCoordinate;
  bool end_clipped = false;
  if (far_off) {
    const double ex = x2, ey = y2;
    if (!ClipSegment(x1, y1, x2, y2, -kClipMargin, -kClipMargin, image_.width() + kClipMargin,
                     image_.height() + kClipMargin)) {
      return;
    }
    end_clipped = (x2 != ex || y2 != ey);
    x1 = std::round(x1);
    y1 = std::round(y1);
    x2 = std::round(x2);
    y2 = std::round(y2);
  }
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A one-pixel pen with flat caps leaves the end point out, as the sheet and the plan
  // expect; a clipped end lies outside the picture, so drawing it changes nothing.
  painter.setPen(QPen(pen_color_, 1, Qt::SolidLine, end_clipped ? Qt::SquareCap : Qt::FlatCap));
  painter.drawLine(QLineF(x1, y1, x2, y2));
}

void Canvas::Rectangle(int left, int top, int right_bound, int bottom_bound) {
  long long x1 = left, y1 = top, x2 = right_bound, y2 = bottom_bound;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  const long long right = x2 - 1, bottom = y2 - 1;
  // Inside first, then the outline over its edge.
  if (right - x1 >= 2 && bottom - y1 >= 2) FillArea(x1 + 1, y1 + 1, right - 1, bottom - 1);
  const QRgb rgb = pen_color_.rgb();
  SetPixelRow(y1, x1, right, rgb);
  SetPixelRow(bottom, x1, right, rgb);
  SetPixelColumn(x1, y1, bottom, rgb);
  SetPixelColumn(right, y1, bottom, rgb);
}

void Canvas::FillArea(long long x_first, long long y_first, long long x_last, long long y_last) {
  const QRgb rgb = brush_color_.rgb();
  switch (brush_style_) {
    case BrushStyle::Clear:
      return;
    case BrushStyle::Solid:
      for (long long y = std::max(y_first, 0LL); y <= std::min<long long>(y_last, image_.height() - 1); ++y) {
        SetPixelRow(y, x_first, x_last, rgb);
      }
      return;
    case BrushStyle::BackwardDiagonal:
      for (long long y = std::max(y_first, 0LL); y <= std::min<long long>(y_last, image_.height() - 1); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
        for (long long x = std::max(x_first, 0LL); x <= std::min<long long>(x_last, image_.width() - 1); ++x) {
          if (HatchPixel(static_cast<int>(x), static_cast<int>(y))) row[x] = rgb;
        }
      }
      return;
  }
}

void Canvas::Polygon(const std::vector<QPoint>& corners) {
  if (corners.empty()) return;
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(pen_color_, 0));  // cosmetic: one pixel, corners included
  switch (brush_style_) {
    case BrushStyle::Clear:
      painter.setBrush(Qt::NoBrush);
      break;
    case BrushStyle::Solid:
      painter.setBrush(QBrush(brush_color_, Qt::SolidPattern));
      break;
    case BrushStyle::BackwardDiagonal:
      // The gaps between the hatch lines keep what lies under them.
      painter.setBackgroundMode(Qt::TransparentMode);
      painter.setBrush(QBrush(brush_color_, Qt::BDiagPattern));
      break;
  }
  painter.drawPolygon(corners.data(), static_cast<int>(corners.size()), Qt::OddEvenFill);
}

void Canvas::TextOut(int x, int y, const QString& text) {
  const bool opaque = brush_style_ != BrushStyle::Clear;
  if (record_texts_) texts_.push_back({x, y, text, font_color_, opaque});
  if (text.isEmpty() || std::abs(static_cast<long long>(x)) > kSafeCoordinate ||
      std::abs(static_cast<long long>(y)) > kSafeCoordinate) {
    return;
  }
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font_);
  painter.setPen(font_color_);
  if (opaque) {
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(brush_color_);
  }
  const QFontMetrics metrics(font_);
  painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

}  // namespace mirvel
