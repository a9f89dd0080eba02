#pragma once
// The coordinate sheet of a closed traverse, drawn into a 961 x 600 picture: ruled
// columns for the measured and corrected angles, direction angles, rhumbs, distances,
// computed and corrected increments and coordinates. Vertex rows (angles, coordinates)
// are 20 pixels high; side rows (the quantities of a side) sit half a row lower,
// between the two vertices the side joins. Everything stands at fixed pixel positions:
// nothing scales with N or with the window.

#include <array>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/adjustment.h"
#include "core/angles.h"
#include "core/traverse_store.h"
#include "platform/canvas.h"

namespace mirvel {

inline constexpr int kSheetWidth = 961;
inline constexpr int kSheetHeight = 600;

// Blanks the picture and draws the frame, rules, headings, the vertex labels of both
// sides and the hatched cells for a traverse of n vertices (1 ... 24; the rows of a
// larger n would run past the bottom). Leaves the brush clear and white, so the values
// written afterwards stand on the grid without boxes of their own.
void DrawSheetGrid(Canvas& canvas, int n);

// The columns of the sheet, left to right.
enum SheetColumn {
  kSheetVertex,
  kSheetMeasuredAngle,
  kSheetCorrectedAngle,
  kSheetDirectionAngle,
  kSheetRhumb,
  kSheetDistance,
  kSheetIncrementX,
  kSheetIncrementY,
  kSheetCorrectedIncrementX,
  kSheetCorrectedIncrementY,
  kSheetX,
  kSheetY,
  kSheetColumnCount
};

// A cell as the picture shows it, and the figure its text shows (rounded where the
// text is rounded; an angle as its degrees, minutes and seconds). Empty cells and the
// vertex names have no figure.
struct SheetCell {
  QString text;
  std::variant<std::monostate, double, DmsAngle> value;
};

// One row of the sheet: a vertex row (vertex name, angles, coordinates) or the side
// row between two vertices (direction angle, rhumb, distance, increments).
struct SheetRow {
  bool side = false;
  std::array<SheetCell, kSheetColumnCount> cells;
};

// The column titles, in one line each.
QStringList SheetColumnTitles();

// Every row of the sheet from the top: A, the tie line A-B (its direction angle), B
// (the tie angle and B as entered), then side 0, vertex 1, side 1, ..., side N-1 and
// B again, with every value written as the picture shows it.
std::vector<SheetRow> SheetRows(const TraverseStore& store, const AdjustmentResults& results);

// Writes the tie angle, the direction angle of A->B, B as entered, and for each of the
// N vertices and sides of the store its angles, direction angle, rhumb, distance,
// increments and coordinates, each in its cell.
void WriteSheetValues(Canvas& canvas, const TraverseStore& store,
                      const AdjustmentResults& results);

}  // namespace mirvel
