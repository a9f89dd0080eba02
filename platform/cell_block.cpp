#include "platform/cell_block.h"

#include <algorithm>
#include <limits>

#include <QStringList>

namespace mirvel {

CellBlock ParseCellBlock(QStringView text, int maxRows, int maxColumns, int maxCellLength) {
  CellBlock block;
  if (text.isEmpty()) return block;
  const QChar separator = text.contains(u'\t') ? QChar(u'\t') : QChar(u';');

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

    const int columns = clamped(line.count(separator) + 1);
    block.columns = std::max(block.columns, columns);
    if (row < maxRows) {
      std::vector<QString>& kept = block.cells.emplace_back();
      qsizetype from = 0;
      for (int column = 0; column < std::min(columns, maxColumns); ++column) {
        qsizetype to = line.indexOf(separator, from);
        if (to < 0) to = line.size();
        const QStringView cell = line.mid(from, to - from);
        if (cell.size() > maxCellLength) {
          if (!block.tooLong) block.tooLong = QPoint(column, static_cast<int>(row));
          kept.emplace_back();
        } else {
          kept.push_back(cell.toString());
        }
        from = to + 1;
      }
    }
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
