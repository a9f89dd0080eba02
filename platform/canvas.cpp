#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
// Changed boxes noted for the view; beyond this many it repaints everything.
constexpr std::size_t kMaxNotedRects = 1 << 15;
// Boxes where a frame differs from the last; beyond this many the frame is drawn whole.
constexpr std::size_t kMaxDamageBoxes = 512;
// Rows of the ground copied at once. The ground is 16 MB, most of a full redraw's
// memory traffic. A copy of one row (8 000 bytes) is done with ordinary stores, which
// read every cache line of the picture before overwriting it; a copy of several rows
// is long enough for the processor's string copy, which writes whole lines without
// reading them first: on its own about 1.6 times as fast here, and a full redraw of the
// typical plan about 7 % faster. The rows copied from stay in the cache.
constexpr int kGroundBlockRows = 8;
// A line Qt rasterises is noted as boxes around pieces of this many pixels along it,
// widened by a margin that holds every pixel the rasteriser may set for the piece.
constexpr double kLinePieceLength = 64;
constexpr int kLineNoteMargin = 2;

// A set bit of the backward-diagonal hatch: the "/" lines rising to the right, eight
// pixels apart, counted from the picture's origin.
bool HatchPixel(int x, int y) { return (x + y) % 8 == 7; }

}  // namespace

QRegion RegionOf(std::span<const QRect> boxes) {
  // The region in QRegion's own form, built in one sweep down the picture: the rows are
  // cut into bands at every box's top and bottom, so that each box covers a band whole
  // or not at all; a band's boxes give its spans, joined where they overlap or touch;
  // a band with the same spans as the band just above it lengthens that band's boxes.
  // That is the form QRegion's unions give: bands as tall as they can be, spans as wide.
  std::vector<int> edges;
  edges.reserve(2 * boxes.size());
  for (const QRect& box : boxes) {
    if (box.isEmpty()) continue;
    edges.push_back(box.top());
    edges.push_back(box.bottom() + 1);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<QRect> rects;
  std::vector<std::pair<int, int>> spans;     // this band's, left and right inclusive
  std::vector<std::pair<int, int>> previous;  // the band just above's, if it touches
  std::size_t previous_start = 0;             // its first box in rects
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const int top = edges[band], bottom = edges[band + 1] - 1;
    spans.clear();
    for (const QRect& box : boxes) {
      if (!box.isEmpty() && box.top() <= top && box.bottom() >= bottom) {
        spans.emplace_back(box.left(), box.right());
      }
    }
    if (spans.empty()) {
      previous.clear();
      continue;
    }
    std::sort(spans.begin(), spans.end());
    std::size_t joined = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
      if (spans[i].first <= spans[joined].second + 1) {
        spans[joined].second = std::max(spans[joined].second, spans[i].second);
      } else {
        spans[++joined] = spans[i];
      }
    }
    spans.resize(joined + 1);
    if (spans == previous) {
      for (std::size_t i = previous_start; i < rects.size(); ++i) rects[i].setBottom(bottom);
      continue;
    }
    previous_start = rects.size();
    for (const auto& [left, right] : spans) {
      rects.emplace_back(QPoint(left, top), QPoint(right, bottom));
    }
    previous.swap(spans);
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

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
  if (in_frame_) {
    // What was drawn so far in the frame is drawn in the font it was drawn with.
    EndFrame();
    BeginFrame();
  }
  font_ = font;
  font_.setStyleStrategy(QFont::NoAntialias);
  text_stamps_.clear();
  ++stamp_generation_;
  ++font_generation_;
}

void Canvas::Unblank() const {
  if (!blank_) return;
  image_.fill(Qt::white);
  blank_ = false;
}

// ---- Drawing calls -------------------------------------------------------------------

void Canvas::MoveTo(int x, int y) { pen_position_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
  const QPoint from = pen_position_;
  pen_position_ = QPoint(x, y);
  if (painter_) return PainterLine(from, pen_position_);
  DrawOp op;
  op.kind = DrawOp::Kind::Line;
  op.pen = pen_color_.rgb();
  op.a = from;
  op.b = pen_position_;
  Draw(std::move(op));
}

void Canvas::Lines(std::span<const QLine> lines) {
  if (painter_) {
    for (const QLine& line : lines) {
      MoveTo(line.x1(), line.y1());
      LineTo(line.x2(), line.y2());
    }
    return;
  }
  if (lines.empty()) return;
  std::vector<DrawOp> ops;
  ops.reserve(lines.size());
  for (const QLine& line : lines) {
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.pen = pen_color_.rgb();
    op.a = line.p1();
    op.b = line.p2();
    ops.push_back(std::move(op));
  }
  pen_position_ = lines.back().p2();
  if (in_frame_) {
    for (DrawOp& op : ops) Draw(std::move(op));
    return;
  }
  // One painter for them all.
  for (DrawOp& op : ops) op.bounds = BoundsOf(op);
  Unblank();
  ForgetGround();
  DrawAll(ops);
  for (const DrawOp& op : ops) NoteChange(op.bounds);
}

void Canvas::VerticalLines(const std::vector<int>& columns, int top, int bottom) {
  if (painter_) return PainterVerticalLines(columns, top, bottom);
  DrawOp op;
  op.kind = DrawOp::Kind::VerticalLines;
  op.pen = pen_color_.rgb();
  op.columns = columns;
  op.a = QPoint(0, top);
  op.b = QPoint(0, bottom);
  Draw(std::move(op));
}

void Canvas::Rectangle(int left, int top, int right_bound, int bottom_bound) {
  long long x1 = left, y1 = top, x2 = right_bound, y2 = bottom_bound;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  if (painter_) return PainterRectangle(x1, y1, x2, y2);
  DrawOp op;
  op.kind = DrawOp::Kind::Rectangle;
  op.pen = pen_color_.rgb();
  op.brush_style = brush_style_;
  if (brush_style_ != BrushStyle::Clear) op.brush = brush_color_.rgb();
  // The corners as given, normalised; the far one (x2, y2) is excluded.
  op.a = QPoint(static_cast<int>(x1), static_cast<int>(y1));
  op.b = QPoint(static_cast<int>(x2), static_cast<int>(y2));
  Draw(std::move(op));
}

void Canvas::Polygon(const std::vector<QPoint>& corners) {
  if (corners.empty()) return;
  if (painter_) return PainterPolygon(corners);
  DrawOp op;
  op.kind = DrawOp::Kind::Polygon;
  op.pen = pen_color_.rgb();
  op.brush_style = brush_style_;
  if (brush_style_ != BrushStyle::Clear) op.brush = brush_color_.rgb();
  op.corners = corners;
  Draw(std::move(op));
}

void Canvas::TextOut(int x, int y, const QString& text) {
  const bool opaque = brush_style_ != BrushStyle::Clear;
  if (record_texts_) texts_.push_back({x, y, text, font_color_, opaque});
  if (text.isEmpty() || std::abs(static_cast<long long>(x)) > kSafeCoordinate ||
      std::abs(static_cast<long long>(y)) > kSafeCoordinate) {
    return;
  }
  if (painter_) return PainterText(x, y, text, opaque);
  DrawOp op;
  op.kind = DrawOp::Kind::Text;
  op.opaque = opaque;
  op.font = font_color_.rgb();
  if (opaque) op.brush = brush_color_.rgb();
  op.font_generation = font_generation_;
  op.a = QPoint(x, y);
  op.text = text;
  Draw(std::move(op));
}

void Canvas::Fill(const QColor& color) {
  if (painter_) return PainterFill(color);
  if (!in_frame_) {
    image_.fill(color);
    blank_ = false;
    ForgetGround();
    view_everything_ = true;
    view_changes_.clear();
    return;
  }
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.brush = color.rgb();
  Draw(std::move(op));
}

bool Canvas::DrawOp::operator==(const DrawOp& other) const {
  return kind == other.kind && brush_style == other.brush_style && opaque == other.opaque &&
         pen == other.pen && brush == other.brush && font == other.font &&
         font_generation == other.font_generation && a == other.a && b == other.b &&
         corners == other.corners && columns == other.columns && text == other.text;
}

void Canvas::Draw(DrawOp op) {
  if (in_frame_) {
    // A text's bounds take a look-up of its stamp: found when the frame ends, and then
    // taken from the last frame's same call wherever the two frames agree.
    if (op.kind != DrawOp::Kind::Text) op.bounds = BoundsOf(op);
    frame_ops_.push_back(std::move(op));
    return;
  }
  op.bounds = BoundsOf(op);
  // Drawn outside a frame, the picture is no longer the ground and the last frame.
  Unblank();
  ForgetGround();
  std::optional<QPainter> painter;
  Execute(op, painter);
  painter.reset();
  if (op.kind == DrawOp::Kind::Line) {
    std::vector<QRect> boxes;
    DamageOf(op, boxes);
    NoteChanges(boxes);
  } else {
    NoteChange(op.bounds);
  }
}

// ---- Where a call draws ------------------------------------------------------------

QRect Canvas::BoundsOf(const DrawOp& op) {
  const QRect picture(0, 0, image_.width(), image_.height());
  switch (op.kind) {
    case DrawOp::Kind::Line: {
      const QPoint from = op.a, to = op.b;
      if (from.x() != to.x() && from.y() != to.y() && picture.contains(from) &&
          picture.contains(to)) {
        // A slanted line within the picture: the boxes of its pieces, whose ends lie
        // between its own, join into the box of its ends widened by the margin, which
        // holds the start pixel too; the picture cuts the margin alike either way.
        // Hundreds of chords are bounded so at every redraw of a circle.
        return QRect(QPoint(std::min(from.x(), to.x()) - kLineNoteMargin,
                            std::min(from.y(), to.y()) - kLineNoteMargin),
                     QPoint(std::max(from.x(), to.x()) + kLineNoteMargin,
                            std::max(from.y(), to.y()) + kLineNoteMargin)) &
               picture;
      }
      line_boxes_.clear();
      DamageOf(op, line_boxes_);
      QRect bounds;
      for (const QRect& box : line_boxes_) bounds |= box;
      return bounds & picture;
    }
    case DrawOp::Kind::VerticalLines: {
      int left = image_.width(), right = -1;
      for (const int x : op.columns) {
        if (x < 0 || x >= image_.width()) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
      const int top = std::max(op.a.y(), 0);
      const int bottom = std::min(op.b.y(), image_.height()) - 1;
      if (right < left || bottom < top) return {};
      return QRect(QPoint(left, top), QPoint(right, bottom));
    }
    case DrawOp::Kind::Rectangle:
      return QRect(op.a, op.b - QPoint(1, 1)) & picture;
    case DrawOp::Kind::Polygon: {
      QRect bounds(op.corners.front(), op.corners.front());
      for (const QPoint& corner : op.corners) bounds |= QRect(corner, corner);
      return bounds.adjusted(-kLineNoteMargin, -kLineNoteMargin, kLineNoteMargin, kLineNoteMargin) &
             picture;
    }
    case DrawOp::Kind::Text:
      return StampBox(StampOf(op), op.a.x(), op.a.y()) & picture;
    case DrawOp::Kind::Fill:
      return picture;
  }
  return {};
}

void Canvas::DamageOf(const DrawOp& op, std::vector<QRect>& boxes) const {
  if (op.kind != DrawOp::Kind::Line) {
    if (!op.bounds.isEmpty()) boxes.push_back(op.bounds);
    return;
  }
  const QRect picture(0, 0, image_.width(), image_.height());
  const auto note = [&](double left, double top, double right, double bottom, int margin) {
    const QRect box = QRect(QPoint(static_cast<int>(std::floor(left)) - margin,
                                   static_cast<int>(std::floor(top)) - margin),
                            QPoint(static_cast<int>(std::ceil(right)) + margin,
                                   static_cast<int>(std::ceil(bottom)) + margin)) &
                      picture;
    if (!box.isEmpty()) boxes.push_back(box);
  };
  const QPoint from = op.a, to = op.b;
  if (from.y() == to.y() || from.x() == to.x()) {
    // A straight span: its pixels from the start up to the end, exclusive.
    if (from == to) return;
    const QPoint last = from.y() == to.y()
                            ? QPoint(to.x() > from.x() ? to.x() - 1 : to.x() + 1, to.y())
                            : QPoint(to.x(), to.y() > from.y() ? to.y() - 1 : to.y() + 1);
    note(std::min(from.x(), last.x()), std::min(from.y(), last.y()), std::max(from.x(), last.x()),
         std::max(from.y(), last.y()), 0);
    return;
  }
  double x1 = from.x(), y1 = from.y(), x2 = to.x(), y2 = to.y();
  if (std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) > kSafeCoordinate) {
    if (!ClipSegment(x1, y1, x2, y2, -kClipMargin, -kClipMargin, image_.width() + kClipMargin,
                     image_.height() + kClipMargin)) {
      return;
    }
    x1 = std::round(x1);
    y1 = std::round(y1);
    x2 = std::round(x2);
    y2 = std::round(y2);
  }
  const double length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kLinePieceLength)));
  for (int i = 0; i < pieces; ++i) {
    const double t0 = static_cast<double>(i) / pieces, t1 = static_cast<double>(i + 1) / pieces;
    const double ax = x1 + t0 * (x2 - x1), ay = y1 + t0 * (y2 - y1);
    const double bx = x1 + t1 * (x2 - x1), by = y1 + t1 * (y2 - y1);
    note(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), kLineNoteMargin);
  }
  // The start pixel, which the line sets also when Qt leaves it out.
  note(from.x(), from.y(), from.x(), from.y(), 0);
}

// ---- Drawing a call on the picture -----------------------------------------------------

QPainter& Canvas::PainterOnPicture(std::optional<QPainter>& painter) {
  if (!painter) {
    painter.emplace(&image_);
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (clip_ != nullptr) painter->setClipRegion(clip_region_);
  }
  return *painter;
}

void Canvas::Execute(const DrawOp& op, std::optional<QPainter>& painter) {
  switch (op.kind) {
    case DrawOp::Kind::Line:
      return ExecuteLine(op, painter);
    case DrawOp::Kind::VerticalLines:
      for (const int x : op.columns) SetPixelColumn(x, op.a.y(), op.b.y() - 1LL, op.pen);
      return;
    case DrawOp::Kind::Rectangle:
      return ExecuteRectangle(op);
    case DrawOp::Kind::Polygon:
      return ExecutePolygon(op, painter);
    case DrawOp::Kind::Text:
      return Stamp(StampOf(op), op.a.x(), op.a.y());
    case DrawOp::Kind::Fill:
      return FillArea(0, 0, image_.width() - 1LL, image_.height() - 1LL, op.brush,
                      BrushStyle::Solid);
  }
}

void Canvas::ExecuteLine(const DrawOp& op, std::optional<QPainter>& painter) {
  const QPoint from = op.a, to = op.b;
  const QRgb rgb = op.pen;
  const long long fx = from.x(), fy = from.y(), tx = to.x(), ty = to.y();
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
  double x1 = fx, y1 = fy, x2 = tx, y2 = ty;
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
  const bool start_inside = picture.contains(from) && InClip(from.x(), from.y());
  const bool end_inside = picture.contains(to) && InClip(to.x(), to.y());
  // Read and written straight in the picture's rows, as QImage::pixel and setPixel
  // would (an RGB32 pixel's unused alpha byte set), without their calls for each end.
  const auto pixel = [this](QPoint at) -> QRgb& {
    return reinterpret_cast<QRgb*>(image_.scanLine(at.y()))[at.x()];
  };
  const QRgb end_before = end_inside ? pixel(to) | 0xFF000000u : 0;
  QPainter& onPicture = PainterOnPicture(painter);
  // A one-pixel pen with flat caps leaves one end point out; a clipped end lies outside
  // the picture, so drawing it changes nothing.
  const Qt::PenCapStyle cap = end_clipped ? Qt::SquareCap : Qt::FlatCap;
  const QPen& pen = onPicture.pen();
  if (pen.color().rgb() != rgb || pen.capStyle() != cap || pen.widthF() != 1 ||
      pen.style() != Qt::SolidLine) {
    onPicture.setPen(QPen(QColor(rgb), 1, Qt::SolidLine, cap));
  }
  if (within_clip_ && clip_ != nullptr) {
    onPicture.setClipping(false);
    onPicture.drawLine(QLineF(x1, y1, x2, y2));
    onPicture.setClipping(true);
  } else {
    onPicture.drawLine(QLineF(x1, y1, x2, y2));
  }
  if (start_inside) pixel(from) = rgb | 0xFF000000u;
  if (end_inside) pixel(to) = end_before;
}

void Canvas::ExecuteRectangle(const DrawOp& op) {
  const long long x1 = op.a.x(), y1 = op.a.y(), right = op.b.x() - 1LL, bottom = op.b.y() - 1LL;
  // Inside first, then the outline over its edge.
  if (right - x1 >= 2 && bottom - y1 >= 2) {
    FillArea(x1 + 1, y1 + 1, right - 1, bottom - 1, op.brush, op.brush_style);
  }
  SetPixelRow(y1, x1, right, op.pen);
  SetPixelRow(bottom, x1, right, op.pen);
  SetPixelColumn(x1, y1, bottom, op.pen);
  SetPixelColumn(right, y1, bottom, op.pen);
}

void Canvas::ExecutePolygon(const DrawOp& op, std::optional<QPainter>& painter) {
  QPainter& onPicture = PainterOnPicture(painter);
  onPicture.setPen(QPen(QColor(op.pen), 0));  // cosmetic: one pixel, corners included
  // The gaps between the hatch lines keep what lies under them.
  onPicture.setBackgroundMode(Qt::TransparentMode);
  switch (op.brush_style) {
    case BrushStyle::Clear:
      onPicture.setBrush(Qt::NoBrush);
      break;
    case BrushStyle::Solid:
      onPicture.setBrush(QBrush(QColor(op.brush), Qt::SolidPattern));
      break;
    case BrushStyle::BackwardDiagonal:
      onPicture.setBrush(QBrush(QColor(op.brush), Qt::BDiagPattern));
      break;
  }
  onPicture.drawPolygon(op.corners.data(), static_cast<int>(op.corners.size()), Qt::OddEvenFill);
}

void Canvas::DrawAll(const std::vector<DrawOp>& ops) {
  std::optional<QPainter> painter;
  for (const DrawOp& op : ops) Execute(op, painter);
}

// ---- Pixels ------------------------------------------------------------------------

template <class Span>
void Canvas::ForEachSpan(long long y, long long x_first, long long x_last, Span span) const {
  if (y < 0 || y >= image_.height()) return;
  x_first = std::max(x_first, 0LL);
  x_last = std::min<long long>(x_last, image_.width() - 1);
  if (x_first > x_last) return;
  if (clip_ == nullptr) {
    span(static_cast<int>(y), static_cast<int>(x_first), static_cast<int>(x_last));
    return;
  }
  for (const QRect& box : *clip_) {
    if (y < box.top() || y > box.bottom()) continue;
    const long long first = std::max<long long>(x_first, box.left());
    const long long last = std::min<long long>(x_last, box.right());
    if (first <= last) span(static_cast<int>(y), static_cast<int>(first), static_cast<int>(last));
  }
}

bool Canvas::InClip(int x, int y) const {
  if (clip_ == nullptr) return true;
  return std::any_of(clip_->begin(), clip_->end(),
                     [x, y](const QRect& box) { return box.contains(x, y); });
}

void Canvas::SetPixelRow(long long y, long long x_first, long long x_last, QRgb rgb) {
  ForEachSpan(y, x_first, x_last, [this, rgb](int row, int first, int last) {
    QRgb* pixels = reinterpret_cast<QRgb*>(image_.scanLine(row));
    std::fill(pixels + first, pixels + last + 1, rgb);
  });
}

void Canvas::SetPixelColumn(long long x, long long y_first, long long y_last, QRgb rgb) {
  if (x < 0 || x >= image_.width()) return;
  y_first = std::max(y_first, 0LL);
  y_last = std::min<long long>(y_last, image_.height() - 1);
  if (y_first > y_last) return;
  const qsizetype stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  const auto column = [&](long long first, long long last) {
    QRgb* pixel = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(first))) + x;
    for (long long y = first; y <= last; ++y, pixel += stride) *pixel = rgb;
  };
  if (clip_ == nullptr) return column(y_first, y_last);
  for (const QRect& box : *clip_) {
    if (x < box.left() || x > box.right()) continue;
    const long long first = std::max<long long>(y_first, box.top());
    const long long last = std::min<long long>(y_last, box.bottom());
    if (first <= last) column(first, last);
  }
}

void Canvas::FillArea(long long x_first, long long y_first, long long x_last, long long y_last,
                      QRgb rgb, BrushStyle style) {
  if (style == BrushStyle::Clear) return;
  const long long top = std::max(y_first, 0LL);
  const long long bottom = std::min<long long>(y_last, image_.height() - 1);
  for (long long y = top; y <= bottom; ++y) {
    if (style == BrushStyle::Solid) {
      SetPixelRow(y, x_first, x_last, rgb);
      continue;
    }
    ForEachSpan(y, x_first, x_last, [this, rgb](int row, int first, int last) {
      QRgb* pixels = reinterpret_cast<QRgb*>(image_.scanLine(row));
      for (int x = first; x <= last; ++x) {
        if (HatchPixel(x, row)) pixels[x] = rgb;
      }
    });
  }
}

// ---- Texts -------------------------------------------------------------------------

std::size_t Canvas::TextStampKeyHash::operator()(const TextStampKey& key) const {
  return qHashMulti(0, key.text, key.font, key.background, key.opaque);
}

const Canvas::TextStamp& Canvas::StampOf(const QString& text, QRgb font, QRgb background,
                                         bool opaque) {
  const TextStampKey key{text, font, opaque ? background : QRgb(0), opaque};
  const auto found = text_stamps_.find(key);
  if (found != text_stamps_.end()) return found->second;
  if (text_stamps_.size() >= kMaxTextStamps) {
    text_stamps_.clear();
    ++stamp_generation_;
  }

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
    painter.setPen(QColor(font));
    if (opaque) {
      painter.setBackgroundMode(Qt::OpaqueMode);
      painter.setBackground(QColor(background));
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
    stamp.covers_all = true;
    for (int j = 0; j < stamp.image.height() && stamp.covers_all; ++j) {
      const QRgb* row = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(j));
      stamp.covers_all = std::all_of(row, row + stamp.image.width(),
                                     [](QRgb pixel) { return qAlpha(pixel) == 255; });
    }
  }
  return text_stamps_.emplace(key, std::move(stamp)).first->second;
}

const Canvas::TextStamp& Canvas::StampOf(const DrawOp& op) {
  if (op.stamp != nullptr && op.stamp_generation == stamp_generation_) return *op.stamp;
  // The store's elements stay where they are until it is cleared.
  const TextStamp& stamp = StampOf(op.text, op.font, op.brush, op.opaque);
  op.stamp = &stamp;
  op.stamp_generation = stamp_generation_;
  return stamp;
}

QRect Canvas::StampBox(const TextStamp& stamp, int x, int y) {
  if (stamp.image.isNull()) return {};
  return QRect(x - stamp.origin.x(), y - stamp.origin.y(), stamp.image.width(),
               stamp.image.height());
}

void Canvas::Stamp(const TextStamp& stamp, int x, int y) {
  const long long left = static_cast<long long>(x) - stamp.origin.x();
  const long long top = static_cast<long long>(y) - stamp.origin.y();
  for (int j = 0; j < stamp.image.height(); ++j) {
    const QRgb* source = reinterpret_cast<const QRgb*>(stamp.image.constScanLine(j));
    ForEachSpan(top + j, left, left + stamp.image.width() - 1, [&](int row, int first, int last) {
      QRgb* target = reinterpret_cast<QRgb*>(image_.scanLine(row));
      if (stamp.covers_all) {  // a text on its opaque ground, as the plan's labels
        std::copy(source + (first - left), source + (last - left) + 1, target + first);
        return;
      }
      for (int column = first; column <= last; ++column) {
        const QRgb pixel = source[column - left];
        const int alpha = qAlpha(pixel);
        if (alpha == 255) {
          target[column] = pixel;
        } else if (alpha != 0) {  // else the text leaves this pixel alone
          // Partly covered (an antialiased font, which the canvas does not
          // use): source over.
          const QRgb under = target[column];
          const auto mix = [alpha](int over, int below) {
            return over + below * (255 - alpha) / 255;
          };
          target[column] = qRgb(mix(qRed(pixel), qRed(under)), mix(qGreen(pixel), qGreen(under)),
                                mix(qBlue(pixel), qBlue(under)));
        }
      }
    });
  }
}

// ---- Ground and frames -------------------------------------------------------------

void Canvas::BeginFrame() {
  if (painter_ || in_frame_) return;
  in_frame_ = true;
  frame_ground_ = FrameGround::None;
  frame_ops_.clear();
  frame_ops_.reserve(last_ops_.size() + 16);
}

bool Canvas::UseGround(const std::string& key) {
  if (!in_frame_ || ground_key_.empty() || key != ground_key_) return false;
  // The ground hides whatever the frame drew before it.
  frame_ops_.clear();
  frame_ground_ = FrameGround::Kept;
  return true;
}

void Canvas::PaintGround(std::string key, Ground ground) {
  if (painter_) return;
  if (in_frame_) {
    frame_ops_.clear();
    frame_ground_ = FrameGround::New;
    frame_ground_key_ = std::move(key);
    frame_ground_new_ = std::move(ground);
    return;
  }
  ground_ = std::move(ground);
  PaintWholeGround();
  ForgetGround();
}

void Canvas::PaintWholeGround() {
  // Each run of rows of one pattern: its first row from the pattern, the others copied
  // from the run's first rows, up to kGroundBlockRows at a time.
  const int height = image_.height();
  const auto width = static_cast<std::size_t>(image_.width());
  const auto stride = static_cast<std::size_t>(image_.bytesPerLine());
  uchar* const bits = height > 0 ? image_.bits() : nullptr;
  const auto row = [&](int y) { return bits + static_cast<std::size_t>(y) * stride; };
  for (int first = 0; first < height;) {
    const std::uint8_t pattern = ground_.rows[static_cast<std::size_t>(first)];
    int end = first + 1;
    while (end < height && ground_.rows[static_cast<std::size_t>(end)] == pattern) ++end;
    std::copy_n(ground_.patterns[pattern].data(), width, reinterpret_cast<QRgb*>(row(first)));
    for (int done = 1; done < end - first;) {
      const int rows = std::min({done, end - first - done, kGroundBlockRows});
      std::memcpy(row(first + done), row(first), static_cast<std::size_t>(rows) * stride);
      done += rows;
    }
    first = end;
  }
  blank_ = false;
  view_everything_ = true;
  view_changes_.clear();
}

void Canvas::ForgetGround() {
  ground_key_.clear();
  ground_ = {};
  last_ops_.clear();
}

void Canvas::EndFrame() {
  if (!in_frame_) return;
  in_frame_ = false;
  std::vector<DrawOp> ops = std::move(frame_ops_);
  frame_ops_ = std::vector<DrawOp>();
  const FrameGround ground = frame_ground_;
  frame_ground_ = FrameGround::None;
  const auto find_text_bounds = [this](DrawOp& op) {
    if (op.kind == DrawOp::Kind::Text) op.bounds = BoundsOf(op);
  };

  if (ground != FrameGround::Kept) {
    for (DrawOp& op : ops) find_text_bounds(op);
  }
  if (ground == FrameGround::None) {
    // Drawn over whatever the picture holds: no longer the ground and the last frame.
    Unblank();
    ForgetGround();
    DrawAll(ops);
    for (const DrawOp& op : ops) NoteChange(op.bounds);
    return;
  }
  if (ground == FrameGround::New) {
    ground_key_ = std::move(frame_ground_key_);
    ground_ = std::move(frame_ground_new_);
    PaintWholeGround();
    DrawAll(ops);
    last_ops_ = std::move(ops);
    return;
  }

  // The same ground: the calls both frames begin and end with draw the same pixels
  // (each over the same ones), so only the boxes of the calls in between can differ.
  const std::size_t old_count = last_ops_.size(), new_count = ops.size();
  std::size_t prefix = 0;
  while (prefix < old_count && prefix < new_count && last_ops_[prefix] == ops[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < old_count - prefix && suffix < new_count - prefix &&
         last_ops_[old_count - 1 - suffix] == ops[new_count - 1 - suffix]) {
    ++suffix;
  }
  for (std::size_t i = 0; i < prefix; ++i) ops[i].bounds = last_ops_[i].bounds;
  for (std::size_t i = prefix; i < new_count - suffix; ++i) find_text_bounds(ops[i]);
  for (std::size_t i = 0; i < suffix; ++i) {
    ops[new_count - 1 - i].bounds = last_ops_[old_count - 1 - i].bounds;
  }
  std::vector<QRect> damage;
  for (std::size_t i = prefix; i < old_count - suffix && damage.size() <= kMaxDamageBoxes; ++i) {
    DamageOf(last_ops_[i], damage);
  }
  for (std::size_t i = prefix; i < new_count - suffix && damage.size() <= kMaxDamageBoxes; ++i) {
    DamageOf(ops[i], damage);
  }
  if (damage.size() > kMaxDamageBoxes) {
    PaintWholeGround();
    DrawAll(ops);
  } else if (!damage.empty()) {
    // There the ground is put back and every call of the frame drawn again, each within
    // those boxes only: the pixels of drawing the whole frame afresh.
    const QRegion region = RegionOf(damage);
    const std::vector<QRect> boxes(region.begin(), region.end());
    for (const QRect& box : boxes) {
      const auto left = static_cast<std::size_t>(box.left());
      const auto width = static_cast<std::size_t>(box.width());
      for (int y = box.top(); y <= box.bottom(); ++y) {
        const std::vector<QRgb>& pattern =
            ground_.patterns[ground_.rows[static_cast<std::size_t>(y)]];
        std::copy_n(pattern.data() + left, width,
                    reinterpret_cast<QRgb*>(image_.scanLine(y)) + left);
      }
    }
    const QRect area = region.boundingRect();
    clip_ = &boxes;
    clip_region_ = region;
    {
      std::optional<QPainter> painter;
      for (std::size_t i = 0; i < new_count; ++i) {
        const DrawOp& op = ops[i];
        if (!op.bounds.intersects(area)) continue;
        if (!region.intersects(op.bounds)) continue;
        within_clip_ = i >= prefix && i < new_count - suffix;
        Execute(op, painter);
      }
      within_clip_ = false;
    }
    clip_ = nullptr;
    clip_region_ = QRegion();
    NoteChanges(boxes);
  }
  last_ops_ = std::move(ops);
}

// ---- The view ----------------------------------------------------------------------

void Canvas::NoteChange(const QRect& box) {
  if (view_everything_ || box.isEmpty()) return;
  if (view_changes_.size() >= kMaxNotedRects) {
    view_everything_ = true;
    view_changes_.clear();
    return;
  }
  view_changes_.push_back(box);
}

void Canvas::NoteChanges(const std::vector<QRect>& boxes) {
  for (const QRect& box : boxes) NoteChange(box);
}

Canvas::Changes Canvas::TakeChanges() {
  Changes changes{view_everything_, std::move(view_changes_)};
  if (changes.everything) changes.rects.clear();
  view_everything_ = false;
  view_changes_.clear();
  return changes;
}

}  // namespace mirvel
