#pragma once
// The one dialect of every CSV file the program writes (the sheet, the report, the
// plan's coordinates, the stake-out sheet), so that a spreadsheet program of the
// user's language opens any of them directly and one reader reads them all:
// - UTF-8 with a byte-order mark in front of the file, so that the Cyrillic reads right;
// - every record ends in CR LF;
// - the column separator follows the decimal separator the numbers are written with:
//   ';' beside a decimal comma, ',' beside a decimal point;
// - a field is enclosed in double quotes, its quotes doubled, when it holds the
//   separator, a double quote, a CR or an LF, or starts or ends in a blank (so that
//   readers keep the blank); otherwise it stands as it is.

#include <string>
#include <string_view>
#include <vector>

namespace mirvel {

// Put in front of a CSV file so that spreadsheet programs read it as UTF-8.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The end of every record.
inline constexpr std::string_view kCsvRecordEnd = "\r\n";

// ';' when the decimal separator is ",", ',' otherwise.
char CsvColumnSeparator(std::string_view decimalSeparator);
// The separator after the decimal separator NumberText writes with (DecimalSeparator()).
char CsvColumnSeparator();

// One record ending in CR LF: the fields joined by the separator and quoted as above.
// No fields make an empty record: the blank line between two tables of one file.
std::string CsvRecord(const std::vector<std::string>& fields, char separator);
// The same with CsvColumnSeparator().
std::string CsvRecord(const std::vector<std::string>& fields);

// The bytes of a file holding the records: the byte-order mark, then the records.
// The records alone are what goes to the clipboard as plain text.
std::string CsvFile(std::string_view records);

}  // namespace mirvel
