#pragma once
// The coordinate sheet of a traverse, drawn into a 961 x 600 picture: ruled
// columns for the measured and corrected angles, direction angles, rhumbs, distances,
// computed and corrected increments and coordinates. Vertex rows (angles, coordinates)
// are 20 pixels high; side rows (the quantities of a side) sit half a row lower,
// between the two vertices the side joins. Everything stands at fixed pixel positions:
// nothing scales with N or with the window.

#include <QString>
#include <span>
#include <vector>

#include "core/adjustment.h"
#include "core/sheet_columns.h"
#include "core/traverse_store.h"
#include "platform/canvas.h"

namespace mirvel {

inline constexpr int kSheetWidth = 961;
inline constexpr int kSheetHeight = 600;

// A straight rule of the sheet, drawn from its first point up to (not including) its
// second.
struct SheetRule {
  int x1, y1, x2, y2;
};
// The rules of the heading band and between the columns, which every heading and value
// must stay clear of (the row rules and the hatched cells come on top of these).
std::span<const SheetRule> SheetColumnRules();

// The sheet's vertex rows for n grid rows (1 ... 24) of a traverse of the kind: A, B,
// 1 ... n-1, B (closed); A, B, 1 ... n-1, C, D (linked); A, B, 1 ... n (hanging).
int SheetVertexRowCount(int n, TraverseKind kind);

// Blanks the picture and draws the frame, rules, headings, the vertex labels of both
// sides and the hatched cells for a traverse of n grid rows (1 ... 24; the rows of a
// larger n would run past the bottom) of the kind. Leaves the brush clear and white,
// so the values written afterwards stand on the grid without boxes of their own.
void DrawSheetGrid(Canvas& canvas, int n, TraverseKind kind = TraverseKind::Closed);

// Writes the tie angle, the direction angle of A->B, B as entered, and for each of the
// N vertices and sides of the store its angles, direction angle, rhumb, distance,
// increments and coordinates, each in its cell; for a linked traverse also the
// direction of C->D and D as entered. The kind is the pass's (results.Kind).
void WriteSheetValues(Canvas& canvas, const TraverseStore& store, const AdjustmentResults& results);

// One value of the sheet: where WriteSheetValues writes it (the text's top-left
// corner), its sheet line and column, and its text. The sheet's lines are staggered:
// line 0 is the vertex row of A, line 1 the side A-B, line 2 the first B row, then the
// side from B to vertex 1, vertex 1, ... and line 2N + 2 the last B row (closed), C
// (linked, then C-D and D on lines 2N + 3 and 2N + 4) or the last point (hanging).
struct SheetCell {
  int x;
  int y;
  int line;
  SheetColumn column;
  QString text;
};

// The values in the order they are written on the sheet: the one source of the texts
// the sheet, its printed page and its spreadsheet export show.
std::vector<SheetCell> SheetValueCells(const TraverseStore& store,
                                       const AdjustmentResults& results);

// The label of vertex row i (1 = A, 2 = the first B row, then the points; n + 2 is the
// last B row of a closed traverse, C of a linked one, whose row n + 3 is D).
QString SheetVertexLabel(int row, int n, TraverseKind kind = TraverseKind::Closed);

}  // namespace mirvel
