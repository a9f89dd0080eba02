#include "platform/cell_block.h"

#include <algorithm>
#include <limits>

#include <QStringList>

namespace mirvel {
namespace {

// Calls cell(index, text) for each cell of a row as RowSplit splits it, and returns how
// many there are.
template <class Cell>
qsizetype ForEachCell(QStringView line, Cell cell) {
  const QChar separator = line.contains(u'\t')  ? QChar(u'\t')
                          : line.contains(u';') ? QChar(u';')
                                                : QChar(u' ');
  if (separator != u' ') {
    qsizetype count = 0;
    qsizetype from = 0;
    for (;;) {
      qsizetype to = line.indexOf(separator, from);
      if (to < 0) to = line.size();
      cell(count++, line.mid(from, to - from));
      if (to == line.size()) return count;
      from = to + 1;
    }
  }
  // Columns lined up with blanks: a run of blanks between two texts separates them,
  // blanks at either end separate nothing. A blank row is one empty cell.
  qsizetype count = 0;
  qsizetype pos = 0;
  const qsizetype size = line.size();
  while (pos < size && line[pos] == u' ') ++pos;
  if (pos == size) {
    cell(count++, QStringView());
    return count;
  }
  while (pos < size) {
    qsizetype end = pos;
    while (end < size && line[end] != u' ') ++end;
    cell(count++, line.mid(pos, end - pos));
    while (end < size && line[end] == u' ') ++end;
    pos = end;
  }
  return count;
}

}  // namespace

CellBlock ParseCellBlock(QStringView text, int maxRows, int maxColumns, int maxCellLength) {
  CellBlock block;
  if (text.isEmpty()) return block;

  // Sizes beyond an int are clamped: no grid comes near them.
  const auto clamped = [](qsizetype n) {
    return static_cast<int>(std::min<qsizetype>(n, std::numeric_limits<int>::max()));
  };
  qsizetype rows = 0;
  qsizetype pos = 0;
  const qsizetype size = text.size();
  // Each pass reads one row up to its line break; the break that ends the text ends
  // the loop, so it adds no empty row.
  while (pos < size) {
    qsizetype end = pos;
    while (end < size && text[end] != u'\n' && text[end] != u'\r') ++end;
    const QStringView line = text.mid(pos, end - pos);
    if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n') ++end;
    pos = end + 1;  // past the line break, or past the end
    const bool lastLine = pos >= size;
    const qsizetype row = rows++;

    std::vector<QString>* kept = row < maxRows ? &block.cells.emplace_back() : nullptr;
    const qsizetype columns = ForEachCell(line, [&](qsizetype column, QStringView cell) {
      if (kept == nullptr || column >= maxColumns) return;
      if (cell.size() > maxCellLength) {
        if (!block.tooLong) {
          block.tooLong = QPoint(static_cast<int>(column), static_cast<int>(row));
        }
        kept->emplace_back();
      } else {
        kept->push_back(cell.toString());
      }
    });
    block.columns = std::max(block.columns, clamped(columns));
    if (lastLine) break;
  }
  block.rows = clamped(rows);
  return block;
}

QString CellBlockText(const std::vector<std::vector<QString>>& cells) {
  QStringList rows;
  for (const std::vector<QString>& row : cells) {
    QStringList texts(row.begin(), row.end());
    rows << texts.join(u'\t');
  }
  return rows.join(u'\n');
}

}  // namespace mirvel
