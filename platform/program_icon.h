#pragma once
// The program's icon: a closed traverse of five stations on a sheet, with the tie line
// to point A; and the icon of its data files. One drawing serves every size, on the windows' title
// bars and task bar entries as in the menu; the SVG for the icon theme is written from the same
// figures.

#include <QIcon>
#include <QString>

class QPainter;

namespace mirvel {

// The sizes, in pixels, offered to the window manager and installed in the icon theme.
inline constexpr int kProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Paints the icon into the square (0, 0, size, size) of the painter.
void PaintProgramIcon(QPainter& painter, double size);
// The same figure as an SVG document.
QString ProgramIconSvg();
// The icon of the data files (".thv"): a page with a folded corner carrying the same
// traverse, and as SVG.
void PaintDataFileIcon(QPainter& painter, double size);
QString DataFileIconSvg();
// The icon for the windows: each size is painted when the window manager first asks.
QIcon ProgramIcon();

}  // namespace mirvel
