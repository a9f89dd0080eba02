#include "core/design_points.h"

#include <optional>

#include "core/csv_text.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

// A column shown in a message is cut to this many bytes.
constexpr std::size_t kShownColumnLength = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// True when the text is well-formed UTF-8 with no control character (C0, DEL, C1):
// such a name can be shown, drawn and written into a line of the data set's file.
bool IsPrintableUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      code = lead & 0x07u;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;
    i += length;
  }
  return true;
}

// A number as every number the user types is read (either decimal separator).
std::optional<double> NumberOf(std::string_view column) {
  try {
    return TextToNumber(column);
  } catch (const Error&) {
    return std::nullopt;
  }
}

// The columns of a line: split at ';' if it holds one, else at tabs if it holds one,
// else at runs of spaces; each trimmed; empty columns at the end dropped.
std::vector<std::string_view> ColumnsOf(std::string_view line) {
  std::vector<std::string_view> columns;
  const auto splitAt = [&](char separator) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = line.find(separator, start);
      columns.push_back(Trimmed(line.substr(start, end - start)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  };
  if (line.find(';') != std::string_view::npos) {
    splitAt(';');
  } else if (line.find('\t') != std::string_view::npos) {
    splitAt('\t');
  } else {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && line[i] == ' ') ++i;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ') ++i;
      if (i > start) columns.push_back(line.substr(start, i - start));
    }
  }
  while (!columns.empty() && columns.back().empty()) columns.pop_back();
  return columns;
}

std::string LinePrefix(std::size_t lineNumber) { return "Строка " + std::to_string(lineNumber); }

[[noreturn]] void RaiseBadLine(std::size_t lineNumber, std::string_view what) {
  throw Error(LinePrefix(lineNumber) + ": " + std::string(what) + ". Точки не импортированы.");
}

// The column as a message shows it: cut short, and left out when it cannot be shown.
std::string Shown(std::string_view column) {
  std::string_view shown = column.substr(0, kShownColumnLength);
  // Cutting may split a character: step back to its first byte.
  if (shown.size() < column.size()) {
    while (!shown.empty() && (static_cast<unsigned char>(column[shown.size()]) & 0xC0u) == 0x80u) {
      shown.remove_suffix(1);
    }
  }
  if (!IsPrintableUtf8(shown)) return {};
  return "«" + std::string(shown) + (shown.size() < column.size() ? "…" : "") + "» ";
}

DesignPoint PointOfLine(std::string_view line, std::size_t lineNumber) {
  const std::vector<std::string_view> columns = ColumnsOf(line);
  if (columns.size() != 2 && columns.size() != 3) {
    RaiseBadLine(lineNumber, "ожидается «имя; X; Y» или «X; Y»");
  }
  DesignPoint point;
  const std::size_t first = columns.size() - 2;
  if (columns.size() == 3) {
    if (!IsPrintableUtf8(columns[0]))
      RaiseBadLine(lineNumber, "имя точки содержит недопустимый знак");
    if (Utf16Length(columns[0]) > kMaxPointNameLength)
      RaiseBadLine(lineNumber,
                   "имя точки длиннее " + std::to_string(kMaxPointNameLength) + " знаков");
    point.Name = std::string(columns[0]);
  }
  const std::optional<double> x = NumberOf(columns[first]);
  if (!x) RaiseBadLine(lineNumber, "X " + Shown(columns[first]) + "не число");
  const std::optional<double> y = NumberOf(columns[first + 1]);
  if (!y) RaiseBadLine(lineNumber, "Y " + Shown(columns[first + 1]) + "не число");
  point.X = *x;
  point.Y = *y;
  return point;
}

bool IsHeading(std::string_view line) {
  for (const std::string_view column : ColumnsOf(line)) {
    if (NumberOf(column)) return false;
  }
  return true;
}

}  // namespace

std::vector<DesignPoint> ParsePointList(std::string_view text, std::size_t room) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  std::vector<DesignPoint> points;
  bool seenLine = false;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::size_t next = end;
    if (end == std::string_view::npos) {
      end = next = text.size();
    } else {
      // CR LF is one line end; a lone CR or LF is one too.
      next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    }
    const std::string_view line = text.substr(start, end - start);
    start = next;
    ++lineNumber;
    if (line.size() > kMaxPointLineLength) {
      RaiseBadLine(lineNumber, "длиннее " + std::to_string(kMaxPointLineLength) + " знаков");
    }
    if (Trimmed(line).empty()) continue;
    const bool firstLine = !seenLine;
    seenLine = true;
    if (firstLine && IsHeading(line)) continue;
    if (points.size() >= room) throw Error(std::string(kTooManyPointsText));
    points.push_back(PointOfLine(line, lineNumber));
  }
  return points;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // A lead byte starts a character; one of four bytes is beyond the BMP and takes
    // two units (a surrogate pair). Continuation bytes add nothing.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string PointFileValue(const DesignPoint& point) {
  return point.Name + ";" + NumberText(point.X) + ";" + NumberText(point.Y);
}

DesignPoint PointFromFileValue(std::string_view value) {
  const std::size_t ySeparator = value.rfind(';');
  const std::size_t xSeparator = ySeparator == std::string_view::npos || ySeparator == 0
                                     ? std::string_view::npos
                                     : value.rfind(';', ySeparator - 1);
  const auto bad = [&] {
    return Error("Точка «" + (IsPrintableUtf8(value) ? std::string(value) : std::string()) +
                 "» в файле не прочитана: ожидается «имя;X;Y».");
  };
  if (xSeparator == std::string_view::npos) throw bad();
  const std::string_view name = value.substr(0, xSeparator);
  const std::optional<double> x =
      NumberOf(Trimmed(value.substr(xSeparator + 1, ySeparator - xSeparator - 1)));
  const std::optional<double> y = NumberOf(Trimmed(value.substr(ySeparator + 1)));
  if (!x || !y || !IsPrintableUtf8(name)) throw bad();
  if (Utf16Length(name) > kMaxPointNameLength) {
    throw Error("имя точки длиннее " + std::to_string(kMaxPointNameLength) + " знаков (в нём " +
                std::to_string(Utf16Length(name)) + ").");
  }
  return {std::string(name), *x, *y};
}

}  // namespace mirvel
