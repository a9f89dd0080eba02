#include "platform/picture_drag.h"

#include "core/checked_math.h"

namespace mirvel {

void PictureDrag::Begin(QPoint screenPosition, QPoint pictureTopLeft) {
  active_ = true;
  start_ = screenPosition;
  picture_start_ = pictureTopLeft;
}

QPoint PictureDrag::PictureTopLeft(QPoint screenPosition) const {
  // The pointer's movement first, then the picture's start: each sum checked.
  return {CheckedSum(CheckedSum(screenPosition.x(), -start_.x()), picture_start_.x()),
          CheckedSum(CheckedSum(screenPosition.y(), -start_.y()), picture_start_.y())};
}

}  // namespace mirvel
