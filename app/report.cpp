/*
 * Computes data files one after another and writes their figures as text, CSV or JSON through the
 * caller's sinks. WriteReport drives the run: ComputeDataFile reads and adjusts a file, the
 * summary and, if asked for, the sheet rows are taken from its result, and ReportWriter formats
 * them. The writer needs Begin, then Write for each computed file, then End, because its count of
 * written reports decides headers, commas and closing brackets. A file that fails goes to the
 * error sink and never reaches the writer.
 */
#include "app/report.h"

#include <exception>
#include <string>
#include <vector>

#include <QFile>

#include "core/errors.h"
#include "core/number_text.h"
#include "entry/hand_over.h"
#include "entry/source_data_file.h"
#include "results/computation_summary.h"
#include "results/coordinate_sheet.h"

namespace mirvel {
namespace {

// Field names of the sheet's columns in JSON.
constexpr const char* kSheetKeys[kSheetColumnCount] = {
    "vertex",          "measured_angle",        "corrected_angle",      "direction_angle",
    "rhumb",           "distance",              "increment_x",          "increment_y",
    "corrected_increment_x", "corrected_increment_y", "x",             "y"};

std::string Utf8(const QString& text) { return text.toStdString(); }

// Error texts are one line each on the error stream.
std::string OneLine(std::string text) {
  for (char& c : text) {
    // Replaced one for one, so a message of several lines still gives one error line.
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// What one file gave: its name as the user wrote it, and either its figures or the
// message of its failure.
struct FileReport {
  QString name;
  ComputedDataSet computed;
  std::vector<SummaryItem> summary;
  std::vector<SheetRow> sheet;  // when asked for
};

// The report's separators: the user's decimal separator, and the CSV's column
// separator, ';' where the decimal separator is a comma (what spreadsheets of that
// locale expect), ',' otherwise.
char CsvSeparator() { return DecimalSeparator() == "," ? ';' : ','; }

std::string CsvField(const std::string& text, char separator) {
  // Only a field holding the separator, a quote or a line break is quoted. With a decimal comma
  // the separator is ';', so "12,5" stays bare while "a;b" gets quotes.
  if (text.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvLine(const std::vector<std::string>& fields) {
  const char separator = CsvSeparator();
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += separator;
    line += CsvField(fields[i], separator);
  }
  return line + "\n";
}

std::string JsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of Cyrillic UTF-8 are negative and would pass the test for
    // control characters below; as unsigned they are 0x80 or more and are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// JSON allows only a point, so the user's decimal separator is bypassed here.
std::string JsonNumber(double value) { return NumberText(value, "."); }

std::string JsonValue(const std::variant<std::monostate, double, DmsAngle>& value,
                      const std::string& text) {
  if (const double* number = std::get_if<double>(&value)) return JsonNumber(*number);
  if (const DmsAngle* angle = std::get_if<DmsAngle>(&value)) {
    return "{\"degrees\": " + JsonNumber(angle->Degrees) +
           ", \"minutes\": " + JsonNumber(angle->Minutes) +
           ", \"seconds\": " + JsonNumber(angle->Seconds) + ", \"text\": " +
           JsonString(text) + "}";
  }
  // No number and no angle: the value is null and the text is dropped.
  return "null";
}

std::string SheetCellsText(const SheetRow& row) {
  std::string line;
  for (int column = 0; column < kSheetColumnCount; ++column) {
    if (column > 0) line += '\t';
    line += Utf8(row.cells[column].text);
  }
  return line + "\n";
}

std::string SheetTitlesText() {
  std::string line;
  const QStringList titles = SheetColumnTitles();
  for (qsizetype column = 0; column < titles.size(); ++column) {
    if (column > 0) line += '\t';
    line += Utf8(titles[column]);
  }
  return line + "\n";
}

// The label of a summary line without its closing ": " (a column title).
std::string SummaryTitle(const SummaryItem& item) {
  std::string_view title = item.label;
  // Only the exact ending is cut: "X: " becomes "X", and a label without it stays whole.
  if (title.ends_with(": ")) title.remove_suffix(2);
  return std::string(title);
}

// Writes the reports as the files come, so a long batch shows its progress.
class ReportWriter {
 public:
  // Both arguments are kept by reference and must outlive the writer.
  ReportWriter(const ReportCommand& command, const TextSink& out)
      : command_(command), out_(out) {}

  void Begin() {
    if (command_.format == ReportFormat::Json) out_("[");
  }

  void Write(const FileReport& report) {
    switch (command_.format) {
      case ReportFormat::Text:
        WriteText(report);
        break;
      case ReportFormat::Csv:
        WriteCsv(report);
        break;
      case ReportFormat::Json:
        WriteJson(report);
        break;
    }
    // Raised after the formatting, so the first report sees 0 and knows that nothing precedes it.
    ++written_;
  }

  void End() {
    switch (command_.format) {
      case ReportFormat::Json:
        // With no report written the output is "[" and "]", an empty array; otherwise the bracket
        // goes on a new line after the last object.
        out_(written_ == 0 ? "]\n" : "\n]\n");
        break;
      case ReportFormat::Csv:
        if (command_.sheet && !sheet_rows_.empty()) {
          // The sheets follow the table of summaries, after an empty line, as a table
          // of their own: one row per sheet row, the file's name first.
          std::vector<std::string> titles = {"Файл"};
          for (const QString& title : SheetColumnTitles()) titles.push_back(Utf8(title));
          out_("\n" + CsvLine(titles) + sheet_rows_);
        }
        break;
      case ReportFormat::Text:
        break;
    }
  }

 private:
  void WriteText(const FileReport& report) {
    // An empty line separates a report from the one before it.
    std::string text = written_ > 0 ? "\n" : "";
    text += Utf8(report.name);
    text += '\n';
    bool first = true;
    for (const SummaryItem& item : report.summary) {
      if (!first) text += '\n';
      first = false;
      text.append(item.label).append(item.text) += '\n';
    }
    if (command_.sheet) {
      text += "\n" + SheetTitlesText();
      for (const SheetRow& row : report.sheet) text += SheetCellsText(row);
    }
    out_(text);
  }

  void WriteCsv(const FileReport& report) {
    std::string text;
    // The titles come from the first report actually written, so a failed first file does not cost
    // the table its header. Later rows fit under them only while SummaryItems gives the same items
    // in the same order for every file.
    if (written_ == 0) {
      std::vector<std::string> titles = {"Файл"};
      for (const SummaryItem& item : report.summary) titles.push_back(SummaryTitle(item));
      text += CsvLine(titles);
    }
    std::vector<std::string> fields = {Utf8(report.name)};
    for (const SummaryItem& item : report.summary) {
      // The last line is a whole sentence when the misclosure is practically absent.
      fields.push_back(item.text.empty() ? "практически отсутствует" : item.text);
    }
    text += CsvLine(fields);
    out_(text);
    if (command_.sheet) {
      for (const SheetRow& row : report.sheet) {
        std::vector<std::string> cells = {Utf8(report.name)};
        for (const SheetCell& cell : row.cells) cells.push_back(Utf8(cell.text));
        // Kept until End, since sheet rows sent now would break into the table of summaries. They
        // stay in memory for the whole batch.
        sheet_rows_ += CsvLine(cells);
      }
    }
  }

  void WriteJson(const FileReport& report) {
    // The comma goes before an object, not after it, because the writer cannot know whether
    // another file will succeed.
    std::string text = written_ > 0 ? ",\n" : "\n";
    text += "  {\n    \"file\": " + JsonString(Utf8(report.name)) + ",\n";
    text += "    \"summary\": {";
    bool first = true;
    for (const SummaryItem& item : report.summary) {
      text += first ? "\n" : ",\n";
      first = false;
      text += "      " + JsonString(item.key) + ": " + JsonValue(item.value, item.text);
    }
    text += "\n    },\n    \"summary_lines\": [";
    const QStringList lines = SummaryLines(report.computed.results);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      text += (i == 0 ? "\n      " : ",\n      ") + JsonString(Utf8(lines[i]));
    }
    text += "\n    ]";
    if (command_.sheet) {
      text += ",\n    \"sheet\": [";
      bool firstRow = true;
      for (const SheetRow& row : report.sheet) {
        text += firstRow ? "\n      {" : ",\n      {";
        firstRow = false;
        text += std::string("\"row\": ") + (row.side ? "\"side\"" : "\"vertex\"");
        for (int column = 0; column < kSheetColumnCount; ++column) {
          const SheetCell& cell = row.cells[column];
          // An empty cell leaves its key out of the object, so a reader must expect missing keys
          // rather than null.
          if (cell.text.isEmpty()) continue;
          // The keys are picked by column index, so kSheetKeys must keep the order of the sheet's
          // columns.
          text += ", " + JsonString(kSheetKeys[column]) + ": ";
          // The vertex is written as a string from its text; the other columns go by the cell's
          // value, as a number, an angle object or null.
          text += column == kSheetVertex ? JsonString(Utf8(cell.text))
                                         : JsonValue(cell.value, Utf8(cell.text));
        }
        text += "}";
      }
      text += "\n    ]";
    }
    text += "\n  }";
    out_(text);
  }

  const ReportCommand& command_;
  const TextSink& out_;
  int written_ = 0;
  std::string sheet_rows_;
};

}  // namespace

ComputedDataSet ComputeDataFile(const QString& path, const ComputeOptions& options) {
  (void)options;
  const std::optional<SourceData> data = ReadChosenSourceFile(path);
  // An empty result of the read becomes an exception, so callers handle it like any other failure
  // of the file.
  if (!data) throw Error(kChooseValidPathText);
  ComputedDataSet computed;
  StoreSourceData(*data, computed.store);
  // The results are reset before the adjustment fills them; both work on the set that is returned.
  ResetResults(computed.results);
  AdjustTraverse(computed.store, computed.results);
  return computed;
}

int WriteReport(const ReportCommand& command, const TextSink& out, const TextSink& errors) {
  ReportWriter writer(command, out);
  const ComputeOptions options{command.distribution};
  int status = kExitSuccess;
  writer.Begin();
  for (const std::string& file : command.files) {
    // Made anew for each file, so no figures of the previous one can remain.
    FileReport report;
    report.name = QFile::decodeName(QByteArray::fromStdString(file));
    try {
      report.computed = ComputeDataFile(report.name, options);
      report.summary = SummaryItems(report.computed.results);
      // The rows are built inside the try, before anything is written, so a failure here leaves no
      // half-written report in the output.
      if (command.sheet) report.sheet = SheetRows(report.computed.store, report.computed.results);
    } catch (const std::exception& error) {
      errors("mirvel: " + Utf8(report.name) + ": " + OneLine(error.what()) + "\n");
      status = kExitFailure;
      // Skipping Write leaves the count unchanged, which keeps the commas and the CSV header
      // right. The remaining files are still computed, but the exit status stays a failure.
      continue;
    }
    writer.Write(report);
  }
  // Called even when every file failed, so that the JSON array is closed.
  writer.End();
  return status;
}

}  // namespace mirvel
