#pragma once
// Blocks of cell texts as spreadsheets and text editors put them on the clipboard:
// rows separated by line breaks (CR LF, LF or CR); the cells of each row by tabs, by
// ';' in a row without a tab (a CSV export with a comma as the decimal separator), or
// by runs of blanks in a row with neither (columns lined up in a text file). Each row
// is split on its own, so rows copied from different places mix. One line break
// at the end of the text ends the last row and adds none. The texts are kept as they
// stand: either decimal separator is left to the number conversion. Only Qt Core is
// used here, so the parser can be fuzzed alone.

#include <optional>
#include <vector>

#include <QPoint>
#include <QString>
#include <QStringView>

namespace mirvel {

struct CellBlock {
  // The texts that fit the place they are meant for: at most maxRows rows of at most
  // maxColumns cells (a row may be shorter than the others).
  std::vector<std::vector<QString>> cells;
  // The size of the whole block: its rows and the cells of its widest row.
  int rows = 0;
  int columns = 0;
  // The first cell that fits but is longer than maxCellLength (x the column, y the
  // row, from 0); such a cell is not kept. Cells beyond the limits are never looked at.
  std::optional<QPoint> tooLong;
};

// Holds no more than maxRows x maxColumns texts of maxCellLength, whatever the size
// of the text.
CellBlock ParseCellBlock(QStringView text, int maxRows, int maxColumns, int maxCellLength);

// The text of a block for the clipboard: cells separated by tabs, rows by LF.
QString CellBlockText(const std::vector<std::vector<QString>>& cells);

}  // namespace mirvel
