#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include <QFontMetrics>
#include <QPainter>

#include "platform/fonts.h"
#include "platform/segment_clip.h"

namespace mirvel {
namespace {

// Coordinates beyond this (pixels) are clipped before Qt sees them: its rasteriser
// works in fixed point and cannot take a point typed kilometres off the picture.
constexpr int kSafeCoordinate = 1 << 20;
// Margin around the picture for clipped lines, so the visible pixels do not change.
constexpr double kClipMargin = 16;
// Rendered texts kept for stamping again; beyond this many the store starts afresh.
constexpr std::size_t kMaxTextStamps = 4096;

// A set bit of the backward-diagonal hatch: the "/" lines rising to the right, eight
// pixels apart, counted from the picture's origin.
bool HatchPixel(int x, int y) { return (x + y) % 8 == 7; }

}  // namespace

Canvas::Canvas(int width, int height) : font_(PictureFont()) { Resize(width, height); }

Canvas::Canvas(QPainter& painter, int width, int height)
    : painter_(&painter), painter_width_(width), painter_height_(height), font_(PictureFont()) {
  painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void Canvas::Resize(int width, int height) {
  if (painter_) {
    painter_width_ = width;
    painter_height_ = height;
    return;
  }
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

void Canvas::SetFont(const QFont& font) {
  font_ = font;
  font_.setStyleStrategy(QFont::NoAntialias);
  text_stamps_.clear();
}

void Canvas::Fill(const QColor& color) {
  if (painter_) return PainterFill(color);
  image_.fill(color);
}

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
  if (painter_) return PainterLine(from, pen_position_);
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
  // Qt rasterises a line from its lower end along the major axis and leaves out the far
  // pixel of that order: a line drawn right-to-left or upward (as the major axis goes)
  // would lose its start and keep its end. Both are put right after drawing.
  const QRect picture = image_.rect();
  const bool start_inside = picture.contains(from);
  const bool end_inside = picture.contains(QPoint(x, y));
  const QRgb end_before = end_inside ? image_.pixel(x, y) : 0;
  {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A one-pixel pen with flat caps leaves one end point out; a clipped end lies outside
    // the picture, so drawing it changes nothing.
    painter.setPen(QPen(pen_color_, 1, Qt::SolidLine, end_clipped ? Qt::SquareCap : Qt::FlatCap));
    painter.drawLine(QLineF(x1, y1, x2, y2));
  }
  if (start_inside) image_.setPixel(from, rgb);
  if (end_inside) image_.setPixel(x, y, end_before);
}

void Canvas::VerticalLines(const std::vector<int>& columns, int top, int bottom) {
  if (painter_) return PainterVerticalLines(columns, top, bottom);
  std::vector<int> inside;
  inside.reserve(columns.size());
  for (const int x : columns) {
    if (x >= 0 && x < image_.width()) inside.push_back(x);
  }
  const int first = std::max(top, 0);
  const int last = std::min(bottom, image_.height()) - 1;
  if (inside.empty() || first > last) return;
  const QRgb rgb = pen_color_.rgb();
  for (int y = first; y <= last; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (const int x : inside) row[x] = rgb;
  }
}

void Canvas::Rectangle(int left, int top, int right_bound, int bottom_bound) {
  long long x1 = left, y1 = top, x2 = right_bound, y2 = bottom_bound;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  if (painter_) return PainterRectangle(x1, y1, x2, y2);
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
  if (painter_) return PainterPolygon(corners);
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
  if (painter_) return PainterText(x, y, text, opaque);
  Stamp(StampOf(text, opaque), x, y);
}

bool Canvas::TextStampKey::operator<(const TextStampKey& other) const {
  return std::tie(text, font, background, opaque) <
         std::tie(other.text, other.font, other.background, other.opaque);
}

const Canvas::TextStamp& Canvas::StampOf(const QString& text, bool opaque) {
  const TextStampKey key{text, font_color_.rgb(), opaque ? brush_color_.rgb() : QRgb(0), opaque};
  const auto found = text_stamps_.find(key);
  if (found != text_stamps_.end()) return found->second;
  if (text_stamps_.size() >= kMaxTextStamps) text_stamps_.clear();

  const QFontMetrics metrics(font_);
  // Room on every side for glyphs that reach beyond the text's box.
  const int margin = metrics.height();
  QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font_);
    painter.setPen(font_color_);
    if (opaque) {
      painter.setBackgroundMode(Qt::OpaqueMode);
      painter.setBackground(brush_color_);
    }
    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
  }
  // Only the part the text covers is kept.
  int first_column = image.width(), last_column = -1, first_row = image.height(), last_row = -1;
  for (int j = 0; j < image.height(); ++j) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(j));
    for (int i = 0; i < image.width(); ++i) {
      if (qAlpha(row[i]) == 0) continue;
      first_column = std::min(first_column, i);
      last_column = std::max(last_column, i);
      first_row = std::min(first_row, j);
      last_row = std::max(last_row, j);
    }
  }
  TextStamp stamp;
  if (last_column >= 0) {
    stamp.image = image.copy(first_column, first_row, last_column - first_column + 1,
                             last_row - first_row + 1);
    stamp.origin = QPoint(margin - first_column, margin - first_row);
  }
  return text_stamps_.emplace(key, std::move(stamp)).first->second;
}

void Canvas::Stamp(const TextStamp& stamp, int x, int y) {
  const long long left = static_cast<long long>(x) - stamp.origin.x();
  const long long top = static_cast<long long>(y) - stamp.origin.y();
  for (int j = 0; j < stamp.image.height(); ++j) {
    const long long row = top + j;
    if (row < 0 || row >= image_.height()) continue;
    const QRgb* source = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(j));
    QRgb* target = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(row)));
    for (int i = 0; i < stamp.image.width(); ++i) {
      const long long column = left + i;
      if (column < 0 || column >= image_.width()) continue;
      const QRgb pixel = source[i];
      const int alpha = qAlpha(pixel);
      if (alpha == 0) continue;  // the text leaves this pixel alone
      if (alpha == 255) {
        target[column] = pixel;
        continue;
      }
      // Partly covered (an antialiased font, which the canvas does not use): source over.
      const QRgb under = target[column];
      const auto mix = [alpha](int over, int below) { return over + below * (255 - alpha) / 255; };
      target[column] = qRgb(mix(qRed(pixel), qRed(under)), mix(qGreen(pixel), qGreen(under)),
                            mix(qBlue(pixel), qBlue(under)));
    }
  }
}

}  // namespace mirvel
