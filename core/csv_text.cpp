/*
 * Fields are joined into records by CsvRecord, and the concatenated records go once through
 * CsvFile, which puts the byte-order mark in front. The shorter overloads take the column
 * separator from the decimal separator in force at the call.
 */
#include "core/csv_text.h"

#include "core/number_text.h"

namespace mirvel {

char CsvColumnSeparator(std::string_view decimalSeparator) {
  return decimalSeparator == "," ? ';' : ',';
}

char CsvColumnSeparator() { return CsvColumnSeparator(DecimalSeparator()); }

std::string CsvRecord(const std::vector<std::string>& fields, char separator) {
  std::string record;
  const char special[] = {separator, '"', '\r', '\n'};
  // The array has no terminating zero, so the view is given its length of 4 explicitly.
  const std::string_view needsQuotes(special, sizeof special);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += separator;
    const std::string& field = fields[i];
    const bool quoted = field.find_first_of(needsQuotes) != std::string::npos ||
                        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) {
      record += field;
      continue;
    }
    record += '"';
    for (const char c : field) {
      // A field 5"x is therefore written as "5""x".
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  record += kCsvRecordEnd;
  return record;
}

std::string CsvRecord(const std::vector<std::string>& fields) {
  return CsvRecord(fields, CsvColumnSeparator());
}

std::string CsvFile(std::string_view records) {
  std::string file;
  file.reserve(kUtf8ByteOrderMark.size() + records.size());
  file.append(kUtf8ByteOrderMark).append(records);
  return file;
}

}  // namespace mirvel
