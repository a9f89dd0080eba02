#pragma once
// Dragging a picture about inside its frame with the mouse, as both the coordinate
// sheet and the plan are dragged: the picture follows the pointer's movement on the
// screen from where the button went down, with no limits (it may leave the frame
// entirely). Positions are whole pixels.

#include <QPoint>

namespace mirvel {

class PictureDrag {
 public:
  // A button went down on the picture: the pointer's screen position and the
  // picture's top-left corner within its frame at that moment.
  void Begin(QPoint screenPosition, QPoint pictureTopLeft);
  // The button came up, or the picture was redrawn from scratch.
  void End() { active_ = false; }
  bool Active() const { return active_; }

  // Where the picture's top-left corner goes for the pointer at screenPosition.
  // Raises an invalid operation (ArithmeticError) when a coordinate leaves the 32-bit
  // range.
  QPoint PictureTopLeft(QPoint screenPosition) const;

 private:
  bool active_ = false;
  QPoint start_;          // the pointer on the screen when the drag began
  QPoint picture_start_;  // the picture's top-left corner then
};

}  // namespace mirvel
