#include "platform/cell_mark.h"

#include <QPainter>
#include <QPen>
#include <QRect>

namespace mirvel {

void PaintCellMark(QPainter* painter, const QRect& cell) {
  painter->save();
  painter->setPen(QPen(MarkColour(), kOutlineWidth));
  painter->setBrush(Qt::NoBrush);
  // The pen straddles the path: inset by half its width to stay inside the cell.
  painter->drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
  painter->restore();
}

}  // namespace mirvel
