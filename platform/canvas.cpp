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
// Rectangles noted over the ground, and for the view; beyond this many the ground is
// painted whole again, and the view repaints everything.
constexpr std::size_t kMaxNotedRects = 1 << 15;
// A line Qt rasterises is noted as boxes around pieces of this many pixels along it,
// widened by a margin that holds every pixel the rasteriser may set for the piece.
constexpr double kLinePieceLength = 32;
constexpr int kLineNoteMargin = 2;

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
  blank_ = true;
  ForgetGround();
  view_everything_ = true;
}

void Canvas::SetFont(const QFont& font) {
  font_ = font;
  font_.setStyleStrategy(QFont::NoAntialias);
  text_stamps_.clear();
}

void Canvas::Unblank() const {
  if (!blank_) return;
  image_.fill(Qt::white);
  blank_ = false;
}

void Canvas::Fill(const QColor& color) {
  if (painter_) return PainterFill(color);
  image_.fill(color);
  blank_ = false;
  ForgetGround();
  view_everything_ = true;
}

void Canvas::ForgetGround() {
  ground_key_.clear();
  ground_ = {};
  over_ground_.clear();
}

void Canvas::Touched(long long x1, long long y1, long long x2, long long y2) {
  x1 = std::max(x1, 0LL);
  y1 = std::max(y1, 0LL);
  x2 = std::min<long long>(x2, image_.width() - 1);
  y2 = std::min<long long>(y2, image_.height() - 1);
  if (x1 > x2 || y1 > y2) return;
  const QRect rect(QPoint(static_cast<int>(x1), static_cast<int>(y1)),
                   QPoint(static_cast<int>(x2), static_cast<int>(y2)));
  if (!ground_key_.empty()) {
    if (over_ground_.size() >= kMaxNotedRects) {
      ForgetGround();
    } else {
      over_ground_.push_back(rect);
    }
  }
  if (!view_everything_) {
    if (view_changes_.size() >= kMaxNotedRects) {
      view_everything_ = true;
      view_changes_.clear();
    } else {
      view_changes_.push_back(rect);
    }
  }
}

void Canvas::PaintGround(std::string key, Ground ground) {
  const auto width = static_cast<std::size_t>(image_.width());
  for (int y = 0; y < image_.height(); ++y) {
    const std::vector<QRgb>& pattern = ground.patterns[ground.rows[static_cast<std::size_t>(y)]];
    std::copy_n(pattern.data(), width, reinterpret_cast<QRgb*>(image_.scanLine(y)));
  }
  blank_ = false;
  ground_key_ = std::move(key);
  ground_ = std::move(ground);
  over_ground_.clear();
  view_everything_ = true;
  view_changes_.clear();
}

bool Canvas::RestoreGround(const std::string& key) {
  if (ground_key_.empty() || key != ground_key_) return false;
  for (const QRect& rect : over_ground_) {
    const auto left = static_cast<std::size_t>(rect.left());
    const auto width = static_cast<std::size_t>(rect.width());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      const std::vector<QRgb>& pattern =
          ground_.patterns[ground_.rows[static_cast<std::size_t>(y)]];
      std::copy_n(pattern.data() + left, width, reinterpret_cast<QRgb*>(image_.scanLine(y)) + left);
    }
  }
  if (!view_everything_) {
    if (view_changes_.size() + over_ground_.size() > kMaxNotedRects) {
      view_everything_ = true;
      view_changes_.clear();
    } else {
      view_changes_.insert(view_changes_.end(), over_ground_.begin(), over_ground_.end());
    }
  }
  over_ground_.clear();
  return true;
}

Canvas::Changes Canvas::TakeChanges() {
  Changes changes{view_everything_, std::move(view_changes_)};
  if (changes.everything) changes.rects.clear();
  view_everything_ = false;
  view_changes_.clear();
  return changes;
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
  Unblank();
  std::optional<QPainter> painter;
  DrawLineTo(x, y, painter);
}

void Canvas::Lines(std::span<const QLine> lines) {
  Unblank();
  std::optional<QPainter> painter;
  for (const QLine& line : lines) {
    MoveTo(line.x1(), line.y1());
    DrawLineTo(line.x2(), line.y2(), painter);
  }
}

void Canvas::DrawLineTo(int x, int y, std::optional<QPainter>& painter) {
  const QPoint from = pen_position_;
  pen_position_ = QPoint(x, y);
  if (painter_) return PainterLine(from, pen_position_);
  const QRgb rgb = pen_color_.rgb();
  const long long fx = from.x(), fy = from.y(), tx = x, ty = y;
  if (fy == ty) {  // horizontal: the pixels from the start up to the end, exclusive
    if (tx > fx) {
      SetPixelRow(ty, fx, tx - 1, rgb);
      Touched(fx, ty, tx - 1, ty);
    }
    if (tx < fx) {
      SetPixelRow(ty, tx + 1, fx, rgb);
      Touched(tx + 1, ty, fx, ty);
    }
    return;
  }
  if (fx == tx) {
    if (ty > fy) {
      SetPixelColumn(tx, fy, ty - 1, rgb);
      Touched(tx, fy, tx, ty - 1);
    }
    if (ty < fy) {
      SetPixelColumn(tx, ty + 1, fy, rgb);
      Touched(tx, ty + 1, tx, fy);
    }
    return;
  }
  double x1 = from.x(), y1 = from.y(), x2 = x, y2 = y;
  const bool far_off =
      std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) > kSafeCoordinate;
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
  if (!painter) {
    painter.emplace(&image_);
    painter->setRenderHint(QPainter::Antialiasing, false);
  }
  // A one-pixel pen with flat caps leaves one end point out; a clipped end lies outside
  // the picture, so drawing it changes nothing.
  const Qt::PenCapStyle cap = end_clipped ? Qt::SquareCap : Qt::FlatCap;
  const QPen& pen = painter->pen();
  if (pen.color() != pen_color_ || pen.capStyle() != cap || pen.widthF() != 1) {
    painter->setPen(QPen(pen_color_, 1, Qt::SolidLine, cap));
  }
  painter->drawLine(QLineF(x1, y1, x2, y2));
  if (start_inside) image_.setPixel(from, rgb);
  if (end_inside) image_.setPixel(x, y, end_before);
  // The pixels drawn, noted piece by piece along the line.
  const double length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kLinePieceLength)));
  for (int i = 0; i < pieces; ++i) {
    const double t0 = static_cast<double>(i) / pieces, t1 = static_cast<double>(i + 1) / pieces;
    const double ax = x1 + t0 * (x2 - x1), ay = y1 + t0 * (y2 - y1);
    const double bx = x1 + t1 * (x2 - x1), by = y1 + t1 * (y2 - y1);
    Touched(static_cast<long long>(std::floor(std::min(ax, bx))) - kLineNoteMargin,
            static_cast<long long>(std::floor(std::min(ay, by))) - kLineNoteMargin,
            static_cast<long long>(std::ceil(std::max(ax, bx))) + kLineNoteMargin,
            static_cast<long long>(std::ceil(std::max(ay, by))) + kLineNoteMargin);
  }
  if (start_inside) Touched(from.x(), from.y(), from.x(), from.y());
}

void Canvas::VerticalLines(const std::vector<int>& columns, int top, int bottom) {
  if (painter_) return PainterVerticalLines(columns, top, bottom);
  Unblank();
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
  Touched(inside.front(), first, inside.back(), last);
}

void Canvas::Rectangle(int left, int top, int right_bound, int bottom_bound) {
  Unblank();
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
  Touched(x1, y1, right, bottom);
}

void Canvas::FillArea(long long x_first, long long y_first, long long x_last, long long y_last) {
  const QRgb rgb = brush_color_.rgb();
  switch (brush_style_) {
    case BrushStyle::Clear:
      return;
    case BrushStyle::Solid:
      for (long long y = std::max(y_first, 0LL);
           y <= std::min<long long>(y_last, image_.height() - 1); ++y) {
        SetPixelRow(y, x_first, x_last, rgb);
      }
      return;
    case BrushStyle::BackwardDiagonal:
      for (long long y = std::max(y_first, 0LL);
           y <= std::min<long long>(y_last, image_.height() - 1); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
        for (long long x = std::max(x_first, 0LL);
             x <= std::min<long long>(x_last, image_.width() - 1); ++x) {
          if (HatchPixel(static_cast<int>(x), static_cast<int>(y))) row[x] = rgb;
        }
      }
      return;
  }
}

void Canvas::Polygon(const std::vector<QPoint>& corners) {
  if (corners.empty()) return;
  if (painter_) return PainterPolygon(corners);
  Unblank();
  long long left = corners.front().x(), right = left, top = corners.front().y(), bottom = top;
  for (const QPoint& corner : corners) {
    left = std::min<long long>(left, corner.x());
    right = std::max<long long>(right, corner.x());
    top = std::min<long long>(top, corner.y());
    bottom = std::max<long long>(bottom, corner.y());
  }
  Touched(left - kLineNoteMargin, top - kLineNoteMargin, right + kLineNoteMargin,
          bottom + kLineNoteMargin);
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
  Unblank();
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
  // The part of the stamp on the picture: its columns i_first ... i_end - 1 and rows
  // j_first ... j_end - 1.
  const long long i_first = std::max(0LL, -left);
  const long long i_end = std::min<long long>(stamp.image.width(), image_.width() - left);
  const long long j_first = std::max(0LL, -top);
  const long long j_end = std::min<long long>(stamp.image.height(), image_.height() - top);
  if (i_first >= i_end || j_first >= j_end) return;
  Touched(left + i_first, top + j_first, left + i_end - 1, top + j_end - 1);
  for (long long j = j_first; j < j_end; ++j) {
    const QRgb* source =
        reinterpret_cast<const QRgb*>(stamp.image.constScanLine(static_cast<int>(j)));
    QRgb* target = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(top + j))) + left;
    for (long long i = i_first; i < i_end; ++i) {
      const QRgb pixel = source[i];
      const int alpha = qAlpha(pixel);
      if (alpha == 255) {
        target[i] = pixel;
      } else if (alpha != 0) {  // else the text leaves this pixel alone
        // Partly covered (an antialiased font, which the canvas does not use): source over.
        const QRgb under = target[i];
        const auto mix = [alpha](int over, int below) {
          return over + below * (255 - alpha) / 255;
        };
        target[i] = qRgb(mix(qRed(pixel), qRed(under)), mix(qGreen(pixel), qGreen(under)),
                         mix(qBlue(pixel), qBlue(under)));
      }
    }
  }
}

}  // namespace mirvel
