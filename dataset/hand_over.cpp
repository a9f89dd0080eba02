#include "dataset/hand_over.h"

#include "core/angles.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "dataset/number_strings.h"

namespace mirvel {
namespace {

// A conversion that names the file line of its text when it refuses it, and the field
// or grid cell of that text (place) when the text is no number.
template <class Convert>
auto AtLine(int index, const std::string& place, Convert convert) {
  try {
    return convert();
  } catch (const SourceTextError&) {
    throw;
  } catch (const NumberTextError& error) {
    throw SourceTextError(error.InPlace(place), index);
  } catch (const Error& error) {
    throw SourceTextError(error, index);
  }
}

// A window's text through the window's conversion; a file's UTF-8 text straight to
// the core's, which is what that conversion hands it.
double Number(const QString& text) { return NumberOf(text); }
double Number(std::string_view text) { return TextToNumber(text); }
std::int32_t VertexCount(const QString& text) { return VertexCountOf(text); }
std::int32_t VertexCount(std::string_view text) { return VertexCountFromText(text); }

template <class Text>
double NumberAt(int index, const std::string& place, const Text& text) {
  return AtLine(index, place, [&] { return Number(CompletedText(text)); });
}

std::string HeaderPlace(int index) { return FieldPlace(kHeaderFieldNames[index]); }

// The file line of grid row 1 ... N, column 1 ... 4.
int RowLine(int row, int column) {
  return kSourceHeaderLines + kSourceLinesPerRow * (row - 1) + (column - 1);
}

// The hand-over itself, whoever holds the texts (the window's QStrings or a file's
// UTF-8): rowText(row, column) gives a text or a reference to one.
template <class Text, class RowText>
void StoreTextsOf(const std::array<Text, kSourceHeaderLines>& header, const RowText& rowText,
                  TraverseKind kind, TraverseStore& store) {
  store.TieAngle.Degrees = NumberAt(0, HeaderPlace(0), header[0]);
  store.TieAngle.Minutes = NumberAt(1, HeaderPlace(1), header[1]);
  store.TieAngle.Seconds = NumberAt(2, HeaderPlace(2), header[2]);
  store.PointA.X = NumberAt(3, HeaderPlace(3), header[3]);
  store.PointA.Y = NumberAt(4, HeaderPlace(4), header[4]);
  store.PointB.X = NumberAt(5, HeaderPlace(5), header[5]);
  store.PointB.Y = NumberAt(6, HeaderPlace(6), header[6]);
  // Refused outside 1 ... 24, before any row reaches the 24 slots of the store. Its
  // message names the field itself.
  const int n = AtLine(kSourceCountLine, std::string(),
                       [&] { return VertexCount(CompletedText(header[kSourceCountLine])); });
  store.VertexCount = n;
  for (int i = 1; i <= n; ++i) {
    const auto number = [&](int column) {
      return NumberAt(RowLine(i, column), GridCellPlace(i, n, kind, column), rowText(i, column));
    };
    store.RowAngle.Degrees = number(1);
    store.RowAngle.Minutes = number(2);
    store.RowAngle.Seconds = number(3);
    store.MeasuredAngles[i - 1] = DmsToDegrees(store.RowAngle);
    store.Distances[i < n ? i : 0] = number(kSourceLinesPerRow);
  }
}

}  // namespace

std::string GridCellPlace(int row, int n, TraverseKind kind, int column) {
  // The row as the grid labels it: B or C in the last one.
  return CellPlace(VertexLabel(row, n, kind), kGridColumnNames[column - 1]);
}

const QString& CompletedText(const QString& text) {
  static const QString zero = QStringLiteral("0");
  return text.isEmpty() ? zero : text;
}

std::string_view CompletedText(std::string_view text) { return text.empty() ? "0" : text; }

void StoreTexts(const std::array<QString, kSourceHeaderLines>& header, const RowTexts& rows,
                TraverseStore& store) {
  StoreTextsOf(header, rows, store.Settings.Kind, store);
}

void StoreSourceData(const SourceData& data, TraverseStore& store) {
  // The reader gives exactly the rows its count asks for, and the count converts the
  // same way here; a row beyond them reads as empty, like a missing line.
  StoreTextsOf(
      data.header,
      [&data](int row, int column) {
        const auto index = static_cast<std::size_t>(row - 1);
        return index < data.rows.size() ? std::string_view(data.rows[index][column - 1])
                                        : std::string_view();
      },
      data.settings.Kind, store);
  store.Settings = data.settings;
}

}  // namespace mirvel
