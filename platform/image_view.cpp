#include "platform/image_view.h"

#include <cmath>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>

#include "platform/handler.h"

namespace mirvel {
namespace {
// More changed rectangles than this are repainted as the one box around them all.
constexpr std::size_t kMaxUpdateRects = 512;
}  // namespace

ImageView::ImageView(Canvas* canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setMouseTracking(true);  // moves are reported without a button held, too
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(canvas_->Width(), canvas_->Height());
}

void ImageView::SetOnMouseDown(std::function<void(const MouseEvent&)> handler) {
  on_down_ = std::move(handler);
}

void ImageView::SetOnMouseMove(std::function<void(const MouseEvent&)> handler) {
  on_move_ = std::move(handler);
}

void ImageView::SetOnMouseUp(std::function<void(const MouseEvent&)> handler) {
  on_up_ = std::move(handler);
}

void ImageView::SetOnContextClick(std::function<void(QPoint)> handler) {
  on_context_click_ = std::move(handler);
}

void ImageView::SetOnWheel(std::function<void(int, QPoint)> handler) {
  on_wheel_ = std::move(handler);
}

void ImageView::PictureChanged() {
  if (size() != QSize(canvas_->Width(), canvas_->Height())) {
    resize(canvas_->Width(), canvas_->Height());
  }
  const Canvas::Changes changes = canvas_->TakeChanges();
  if (changes.everything) {
    update();
    return;
  }
  // Only the changed parts that can be seen: a picture larger than its frame shows a
  // small part of itself.
  const QRect visible = visibleRegion().boundingRect();
  std::vector<QRect> seen;
  QRect bounds;
  for (const QRect& rect : changes.rects) {
    const QRect part = rect & visible;
    if (part.isEmpty()) continue;
    seen.push_back(part);
    bounds |= part;
  }
  if (seen.size() > kMaxUpdateRects) {
    update(bounds);
    return;
  }
  const QRegion region = RegionOf(seen);
  if (!region.isEmpty()) update(region);
}

void ImageView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // On a scaled screen each picture pixel covers several screen pixels: at a whole
  // ratio as a clean block, at a fractional one blended, so that no line comes out
  // thicker than its neighbours.
  const qreal ratio = devicePixelRatioF();
  const bool blended = ratio != std::round(ratio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, blended);
  if (blended) {
    // Blending reads the neighbours across a part's edge: one box, seamless.
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), canvas_->Image(), area);
    return;
  }
  // Part by part: the changes along a slanting line lie in a narrow band of small boxes.
  for (const QRect& area : event->region())
    painter.drawImage(area.topLeft(), canvas_->Image(), area);
}

namespace {
ImageView::MouseEvent Describe(const QMouseEvent* event, Qt::MouseButton button) {
  return {button, event->position().toPoint(), event->globalPosition().toPoint()};
}
}  // namespace

// A widget that receives a press keeps the mouse until the last button is released
// (Qt's implicit grab), so the release arrives here wherever the pointer is.
void ImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    right_press_ = event->globalPosition().toPoint();
    right_held_ = true;
    right_moved_ = false;
  }
  if (on_down_) {
    const MouseEvent described = Describe(event, event->button());
    RunHandlerFromQt([&] { on_down_(described); });
  }
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  if (right_held_ && (event->globalPosition().toPoint() - right_press_).manhattanLength() >=
                         QApplication::startDragDistance()) {
    right_moved_ = true;
  }
  if (on_move_) {
    const MouseEvent described = Describe(event, Qt::NoButton);
    RunHandlerFromQt([&] { on_move_(described); });
  }
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
  if (on_up_) {
    const MouseEvent described = Describe(event, event->button());
    RunHandlerFromQt([&] { on_up_(described); });
  }
  if (event->button() == Qt::RightButton && right_held_) {
    right_held_ = false;
    if (!right_moved_ && on_context_click_) {
      const QPoint at = event->globalPosition().toPoint();
      RunHandlerFromQt([&] { on_context_click_(at); });
    }
  }
}

namespace {
// One notch of an ordinary mouse wheel, in Qt's eighths of a degree.
constexpr int kWheelNotch = 120;
}  // namespace

void ImageView::wheelEvent(QWheelEvent* event) {
  if (!on_wheel_) {
    event->ignore();
    return;
  }
  event->accept();
  wheel_rest_ += event->angleDelta().y();
  const int notches = wheel_rest_ / kWheelNotch;  // toward zero: the rest keeps its sign
  if (notches == 0) return;
  wheel_rest_ -= notches * kWheelNotch;
  const QPoint at = event->position().toPoint();
  RunHandlerFromQt([&] { on_wheel_(notches, at); });
}

}  // namespace mirvel
