#pragma once
// How a text the program cannot take is marked where it stands (see field_message.h):
// the colour and width of the frame round a field or a cell.

#include <QColor>

class QPainter;
class QRect;

namespace mirvel {

// A plain red that reads on white and on the window's grey.
inline constexpr unsigned kMarkColour = 0xCC0000;
inline QColor MarkColour() { return QColor::fromRgb(kMarkColour); }
// The frame's width in pixels: seen at a glance, inside the field's or cell's own edge.
inline constexpr int kOutlineWidth = 2;

// The red outline of a marked cell, inside its rectangle.
void PaintCellMark(QPainter* painter, const QRect& cell);

}  // namespace mirvel
