#pragma once
// The windows' default font: "MS Sans Serif" 8 pt where installed, otherwise the
// system's sans serif at the same pixel height, 11 px (8 pt at 96 dpi). Pixel sizes,
// so windows that are not scaled keep their designed look at any dpi.

#include <QFont>

namespace mirvel {

QFont DefaultFont();
QFont BoldDefaultFont();
// Plain one-colour glyphs for the pictures (sheet, plan): no antialiasing.
QFont PictureFont();

}  // namespace mirvel
