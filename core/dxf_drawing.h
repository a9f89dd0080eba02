#pragma once
// A drawing for CAD programs: plain text DXF of release 12 (AC1009), which every CAD
// program reads. Ground coordinates in metres, X north and Y east, are written as the
// drawing's y and x, so north is up in CAD as on the plan. Texts are in the Windows
// code page that the header names (ANSI_1251, the Cyrillic one of Russian CAD
// installations), the only way release 12 knows to carry names that are not ASCII.

#include <string>
#include <vector>

#include "core/traverse_store.h"

namespace mirvel {

// The text style of the names, and its font. CAD programs that take the style's font
// file find Arial, which they have or map to a font of their own with Cyrillic letters.
// Others (LibreCAD) draw a text in the font named as its style and fall back to a
// font of Latin letters only for a name they do not know: "UNICODE" is the name of
// their stroke font with Cyrillic letters.
inline constexpr char kDxfTextStyle[] = "UNICODE";
inline constexpr char kDxfTextFont[] = "arial.ttf";

// The drawing's layers.
inline constexpr char kDxfTraverseLayer[] = "TRAVERSE";  // the traverse
inline constexpr char kDxfTieLayer[] = "TIE_LINE";       // the tie line A-B (and C-D)
inline constexpr char kDxfPointLayer[] = "POINTS";       // named points and their names

struct DxfNamedPoint {
  std::string name;  // in Windows-1251; line breaks and other control bytes become '?'
  GroundPoint position;
};

struct DxfPlan {
  std::vector<GroundPoint> traverse;  // the vertices in order
  bool traverseClosed = true;         // back to the first (a closed traverse)
  bool hasTieLine = false;
  GroundPoint tieFrom;  // A
  GroundPoint tieTo;    // B
  // The closing direction C-D of a linked traverse, on the tie line's layer.
  bool hasEndLine = false;
  GroundPoint endFrom;                // C
  GroundPoint endTo;                  // D
  std::vector<DxfNamedPoint> points;  // each a POINT with its name as TEXT beside it
};

// The whole DXF file, lines ending in CR LF. Coordinates to 0.1 mm; the names' height
// follows the size of the drawing so that they read at any scale.
std::string DxfDrawing(const DxfPlan& plan);

}  // namespace mirvel
