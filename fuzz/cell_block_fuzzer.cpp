// Any text on the clipboard pasted into the grid: the parser keeps no more than fits,
// no kept text holds a line break or the cell separator or exceeds the cell length,
// the sizes it reports cover what it kept, and a copied block pastes back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <QString>

#include "fuzz/fuzz_checks.h"
#include "platform/cell_block.h"

namespace {

// The grid of the data entry: up to 24 rows of 4 data cells, texts of 1000 characters.
constexpr int kMaxRows = 24;
constexpr int kMaxColumns = 4;
constexpr int kMaxCellLength = 1000;

void CheckBlock(const QString& text, int maxRows, int maxColumns, int maxCellLength) {
  const mirvel::CellBlock block = mirvel::ParseCellBlock(text, maxRows, maxColumns, maxCellLength);
  Check(block.rows >= 0 && block.columns >= 0);
  Check(text.isEmpty() == (block.rows == 0));
  Check(block.cells.size() == static_cast<std::size_t>(std::min(block.rows, maxRows)));
  bool foundTooLong = false;
  for (std::size_t r = 0; r < block.cells.size(); ++r) {
    const std::vector<QString>& row = block.cells[r];
    Check(!row.empty() || maxColumns == 0);
    Check(row.size() <= static_cast<std::size_t>(std::min(block.columns, maxColumns)));
    for (std::size_t c = 0; c < row.size(); ++c) {
      const QString& cell = row[c];
      Check(cell.size() <= maxCellLength);
      // A tab always separates; ';' separates in every row without a tab.
      Check(!cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(u'\t'));
      if (!text.contains(u'\t')) Check(!cell.contains(u';'));
      if (block.tooLong && block.tooLong->y() == static_cast<int>(r) &&
          block.tooLong->x() == static_cast<int>(c)) {
        foundTooLong = true;
        Check(cell.isEmpty());
      }
    }
  }
  Check(foundTooLong == block.tooLong.has_value());

  // Copied and pasted again: the same cells, unless the last row is a single empty
  // cell (its line break ends the text) or a row is a single cell with a ';' or a blank
  // (without a tab in its row, they separate cells).
  if (!block.tooLong && block.rows <= maxRows && block.columns <= maxColumns && block.columns > 1) {
    const std::vector<QString>& last = block.cells.back();
    if (last.size() == 1 && last.front().isEmpty()) return;
    for (const std::vector<QString>& row : block.cells) {
      if (row.size() == 1 && (row.front().contains(u';') || row.front().contains(u' '))) return;
    }
    const mirvel::CellBlock again = mirvel::ParseCellBlock(mirvel::CellBlockText(block.cells),
                                                           maxRows, maxColumns, maxCellLength);
    Check(again.cells == block.cells);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckBlock(text, kMaxRows, kMaxColumns, kMaxCellLength);
  // Small limits reach the edges of the place often.
  CheckBlock(text, 2, 2, 3);
  CheckBlock(text, 0, 0, 0);
  return 0;
}
