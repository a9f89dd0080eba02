#pragma once
// The texts a data set was typed as, kept as typed (a number in the user's writing,
// an empty field, a text that is no number yet): the eight header fields, the grid's
// four texts a row, and the four coordinates of the known points C and D of a linked
// traverse. They are what the source-data file writes and what the hand-over turns
// into the store's numbers; the data-entry window shows them.

#include <array>
#include <vector>

#include <QString>

#include "dataset/source_data_file.h"

namespace mirvel {

// The header fields in the file's order: the tie angle's degrees, minutes and seconds,
// X and Y of A, X and Y of B, the vertex count (kSourceCountLine).
enum class HeaderField {
  TieDegrees,
  TieMinutes,
  TieSeconds,
  PointAX,
  PointAY,
  PointBX,
  PointBY,
  VertexCount,
};
static_assert(static_cast<int>(HeaderField::VertexCount) == kSourceCountLine);

// The known points of a linked traverse: C (the closing point) and D (its orientation).
enum class EndPointField { PointCX, PointCY, PointDX, PointDY };
inline constexpr int kEndPointFields = 4;
// Their names as the window labels them and messages name them.
inline constexpr const char* kEndPointFieldNames[kEndPointFields] = {"Xc", "Yc", "Xd", "Yd"};

struct SourceTexts {
  using RowTexts = std::array<QString, kSourceLinesPerRow>;

  std::array<QString, kSourceHeaderLines> Header;
  // Grid rows 1, 2, ... (Rows[0] is row 1): degrees, minutes, seconds, distance. Every
  // row ever used is kept, also those a lower vertex count cuts off: raising the count
  // shows their texts again.
  std::vector<RowTexts> Rows;
  std::array<QString, kEndPointFields> EndPoints;

  const QString& Field(HeaderField field) const { return Header[static_cast<int>(field)]; }
  const QString& EndPoint(EndPointField field) const { return EndPoints[static_cast<int>(field)]; }
  // Row 1 ... , column 1 ... 4; empty for a row never used.
  const QString& Cell(int row, int column) const;
  // Grows the rows as far as row.
  void SetCell(int row, int column, const QString& text);

  bool operator==(const SourceTexts&) const = default;
};

}  // namespace mirvel
