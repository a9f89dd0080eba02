#include "core/csv_text.h"

namespace mirvel {

char CsvColumnSeparator(std::string_view decimalSeparator) {
  return decimalSeparator == "," ? ';' : ',';
}

std::string CsvRecord(const std::vector<std::string>& fields, char separator) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += separator;
    const std::string& field = fields[i];
    const bool quoted =
        field.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string::npos ||
        (!field.empty() && (field.front() == ' ' || field.back() == ' '));
    if (!quoted) {
      record += field;
      continue;
    }
    record += '"';
    for (const char c : field) {
      if (c == '"') record += '"';
      record += c;
    }
    record += '"';
  }
  record += "\r\n";
  return record;
}

}  // namespace mirvel
