#pragma once
// Design points: places given by their ground coordinates (building corners, pegs of a
// plot) that the surveyor sets out from the traverse. They come from a drawing or a
// list, are typed, clicked on the plan or read from a point list, and belong to the
// data set: they do not depend on the adjustment. Coordinates in metres, X north,
// Y east; names UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirvel {

// The plan holds at most this many points.
inline constexpr std::int32_t kMaxDesignPoints = 300;
inline constexpr std::string_view kTooManyPointsText = "Нельзя установить больше 300 точек.";

// The longest name of a point, in characters as the edits count them (UTF-16 units):
// far more than any peg or corner is called, and short enough that 300 points with
// such names and their coordinates still fit in the data set's file, which its reader
// takes back whole (dataset/source_data_file.h checks that at compile time). A longer
// name is refused where it is typed, pasted or read from a point list.
inline constexpr std::size_t kMaxPointNameLength = 200;
inline constexpr std::string_view kPointNameTooLongText = "Имя точки длиннее 200 знаков.";

// The length of a UTF-8 text in UTF-16 units, as Qt counts a QString.
std::size_t Utf16Length(std::string_view utf8);

struct DesignPoint {
  std::string Name;  // may be empty: the point is then known by its number
  double X = 0;
  double Y = 0;

  bool operator==(const DesignPoint&) const = default;
};

// A line of a point list longer than this many bytes is refused: no point line comes
// near it, and the bound keeps a file that is no point list from being held whole.
inline constexpr std::size_t kMaxPointLineLength = 1000;

// Reads a point list (a text or CSV file, or text from the clipboard), UTF-8:
// - one point per line, "name; X; Y" or "X; Y"; lines end in LF, CR LF or CR; blank
//   lines are skipped, as is a UTF-8 byte-order mark at the start;
// - the columns are separated by ';' when the line holds one, else by tabs when it
//   holds one, else by runs of spaces; blanks around a column do not count, nor do
//   empty columns at the end of a line (spreadsheets write them);
// - a number takes ',' or '.' as its decimal separator, whatever the user's is;
// - the first non-blank line is a heading and skipped when none of its columns is a
//   number ("Имя; X; Y").
// The name may be empty; it may not hold control characters nor be longer than
// kMaxPointNameLength.
// Nothing is returned from a list with a bad line: raises an error naming the line's
// number and what is wrong. Raises kTooManyPointsText as soon as the list holds more
// than `room` points (the room left on the plan).
std::vector<DesignPoint> ParsePointList(std::string_view text, std::size_t room);

// A point as the data set's file keeps it: "name;X;Y", the numbers in the general
// number format with the user's decimal separator.
std::string PointFileValue(const DesignPoint& point);
// Reads such a value back: X and Y are the last two ';' columns (either decimal
// separator), the name is everything before them, ';' included. Raises an error for
// anything else, a name longer than kMaxPointNameLength included.
DesignPoint PointFromFileValue(std::string_view value);

}  // namespace mirvel
