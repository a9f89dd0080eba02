/*
 * Reads and writes grid texts by row and column counted from 1, over storage counted from 0.
 */
#include "dataset/source_texts.h"

#include <cstddef>

namespace mirvel {

const QString& SourceTexts::Cell(int row, int column) const {
  static const QString kEmpty;
  if (row < 1 || static_cast<std::size_t>(row) > Rows.size() || column < 1 ||
      column > kSourceLinesPerRow) {
    return kEmpty;
  }
  return Rows[static_cast<std::size_t>(row) - 1][static_cast<std::size_t>(column) - 1];
}

void SourceTexts::SetCell(int row, int column, const QString& text) {
  if (row < 1 || column < 1 || column > kSourceLinesPerRow) return;
  // Growing may move the rows in memory, so a reference got from Cell must not be held across it.
  if (static_cast<std::size_t>(row) > Rows.size()) Rows.resize(static_cast<std::size_t>(row));
  Rows[static_cast<std::size_t>(row) - 1][static_cast<std::size_t>(column) - 1] = text;
}

}  // namespace mirvel
