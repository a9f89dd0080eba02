#include "entry/hand_over.h"

#include <string>

#include "core/angles.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

// The text as UTF-8. Numbers are short ASCII texts: they are copied as they are and
// stay off the heap.
std::string Utf8Of(const QString& text) {
  std::string utf8;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return text.toStdString();
    utf8 += static_cast<char>(c.unicode());
  }
  return utf8;
}

double NumberOf(const QString& text) { return TextToNumber(Utf8Of(text)); }

}  // namespace

QString CompletedText(const QString& text) { return text.isEmpty() ? QStringLiteral("0") : text; }

void StoreTexts(const std::array<QString, kSourceHeaderLines>& header, const RowTexts& rows,
                TraverseStore& store) {
  store.TieAngle.Degrees = NumberOf(header[0]);
  store.TieAngle.Minutes = NumberOf(header[1]);
  store.TieAngle.Seconds = NumberOf(header[2]);
  store.PointA.X = NumberOf(header[3]);
  store.PointA.Y = NumberOf(header[4]);
  store.PointB.X = NumberOf(header[5]);
  store.PointB.Y = NumberOf(header[6]);
  // Refused outside 1 ... 24, before any row reaches the 24 slots of the store.
  const int n = VertexCountFromText(Utf8Of(header[kSourceCountLine]));
  store.VertexCount = n;
  for (int i = 1; i <= n; ++i) {
    store.RowAngle.Degrees = NumberOf(rows(i, 1));
    store.RowAngle.Minutes = NumberOf(rows(i, 2));
    store.RowAngle.Seconds = NumberOf(rows(i, 3));
    store.MeasuredAngles[i - 1] = DmsToDegrees(store.RowAngle);
    store.Distances[i < n ? i : 0] = NumberOf(rows(i, kSourceLinesPerRow));
  }
}

void StoreSourceData(const SourceData& data, TraverseStore& store) {
  std::array<QString, kSourceHeaderLines> header;
  for (int line = 0; line < kSourceHeaderLines; ++line)
    header[line] = CompletedText(data.header[line]);
  // The reader gives exactly the rows its count asks for, and the count converts the
  // same way here; a row beyond them reads as empty, like a missing line.
  StoreTexts(
      header,
      [&data](int row, int column) {
        const auto index = static_cast<std::size_t>(row - 1);
        return CompletedText(index < data.rows.size() ? data.rows[index][column - 1] : QString());
      },
      store);
}

}  // namespace mirvel
