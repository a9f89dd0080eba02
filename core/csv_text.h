#pragma once
// Comma-separated values for spreadsheet programs. The column separator follows the
// decimal separator, so that a spreadsheet program of the user's language opens the
// file directly: ';' beside a decimal comma, ',' beside a decimal point.

#include <string>
#include <string_view>
#include <vector>

namespace mirvel {

// Put in front of a CSV file so that spreadsheet programs read it as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// ';' when the decimal separator is ",", ',' otherwise.
char CsvColumnSeparator(std::string_view decimalSeparator);

// One record ending in CR LF: the fields joined by the separator. A field holding the
// separator, a double quote, a CR or an LF is enclosed in double quotes, its quotes
// doubled; a field starting or ending in a blank is quoted too, so readers keep it.
std::string CsvRecord(const std::vector<std::string>& fields, char separator);

}  // namespace mirvel
