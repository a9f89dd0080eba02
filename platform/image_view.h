#pragma once
// Shows a canvas's picture at its own size, pixel for pixel: what the tests read from
// the canvas is what the user sees. Reports the mouse with the position within the
// picture and the pointer's position on the screen; the handlers run through
// RunHandler. The view keeps the mouse while a button is held, so the release is
// reported wherever the pointer is.

#include <functional>

#include <QPoint>
#include <QWidget>

#include "platform/canvas.h"

namespace mirvel {

class ImageView : public QWidget {
  Q_OBJECT

 public:
  explicit ImageView(Canvas* canvas, QWidget* parent = nullptr);

  struct MouseEvent {
    Qt::MouseButton button;  // the button pressed or released (NoButton on a move)
    QPoint position;         // pixel within the picture
    QPoint screenPosition;   // pointer on the screen
  };

  void SetOnMouseDown(std::function<void(const MouseEvent&)> handler);
  void SetOnMouseMove(std::function<void(const MouseEvent&)> handler);
  void SetOnMouseUp(std::function<void(const MouseEvent&)> handler);
  // A right click without movement: the right button released where it was pressed
  // (within the platform's drag distance), after the press and release handlers ran.
  // A right-button drag that went further reports no click.
  void SetOnContextClick(std::function<void(QPoint screenPosition)> handler);
  // The wheel turned over the picture: whole notches (15° each, positive away from the
  // user), the pointer's pixel within the picture. A fine-grained wheel or touch pad
  // adds up its parts until a notch is reached.
  void SetOnWheel(std::function<void(int notches, QPoint position)> handler);

  // Call after drawing: resizes the view to the picture and repaints what changed in it
  // that can be seen.
  void PictureChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  Canvas* canvas_;
  std::function<void(const MouseEvent&)> on_down_;
  std::function<void(const MouseEvent&)> on_move_;
  std::function<void(const MouseEvent&)> on_up_;
  std::function<void(QPoint)> on_context_click_;
  std::function<void(int, QPoint)> on_wheel_;
  // The wheel's turn not yet reported, in eighths of a degree (less than a notch).
  int wheel_rest_ = 0;
  // The right button's press on the screen, and whether the pointer has left it since.
  QPoint right_press_;
  bool right_held_ = false;
  bool right_moved_ = false;
};

}  // namespace mirvel
