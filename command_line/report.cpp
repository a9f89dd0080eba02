#include "command_line/report.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/csv_text.h"
#include "core/errors.h"
#include "core/json_text.h"
#include "core/least_squares.h"
#include "core/least_squares_text.h"
#include "core/number_text.h"
#include "core/sheet_columns.h"
#include "dataset/hand_over.h"
#include "dataset/source_data_file.h"
#include "drawing/computation_summary.h"
#include "drawing/coordinate_sheet.h"
#include "drawing/misclosure_verdicts.h"

namespace mirvel {
namespace {

// One line of the sheet (a vertex row or the side between two), its texts by column.
struct SheetLine {
  bool side = false;
  std::array<std::string, kSheetColumnCount> cells;
};

// The sheet's lines from the top, A, A-B, B, B-1, 1, ..., B, as the picture shows them:
// the vertex labels, then the values of the one source of the sheet's texts.
std::vector<SheetLine> SheetLines(const ComputedDataSet& computed) {
  const int n = std::clamp(computed.store.VertexCount, 0, kMaxVertexCount);
  const TraverseKind kind = computed.results.Kind;
  std::vector<SheetLine> lines(static_cast<std::size_t>(2 * SheetVertexRowCount(n, kind) - 1));
  for (std::size_t line = 0; line < lines.size(); ++line) {
    lines[line].side = line % 2 == 1;
    if (!lines[line].side) {
      lines[line].cells[0] =
          SheetVertexLabel(static_cast<int>(line / 2) + 1, n, kind).toStdString();
    }
  }
  for (const SheetCell& cell : SheetValueCells(computed.store, computed.results)) {
    const auto line = static_cast<std::size_t>(cell.line);
    if (line < lines.size())
      lines[line].cells[static_cast<int>(cell.column)] = cell.text.toStdString();
  }
  return lines;
}

// A sheet cell in JSON: a number as a number, an angle (or a rhumb, its quarter before
// a colon) as its parts beside its text, a vertex name as a string.
std::string JsonSheetCell(const std::string& text);

std::string Utf8(const QString& text) { return text.toStdString(); }

// Error texts are one line each on the error stream.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// A file's name as the user sees it, in UTF-8: as Qt decodes file names (UTF-8, a
// faulty sequence shown as U+FFFD, a byte-order mark opening the name dropped), with
// no decoding at all for the names that are plain valid UTF-8, which it leaves as
// they are.
std::string DisplayName(const std::string& bytes) {
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (view.isValidUtf8() && !view.startsWith("\xEF\xBB\xBF")) return bytes;
  // A name from the command line holds no NUL: read in place, without a copy first.
  return Utf8(QFile::decodeName(bytes.c_str()));
}

// What one file gave: its name as the user wrote it, and either its figures or the
// message of its failure.
struct FileReport {
  std::string name;  // in UTF-8
  ComputedDataSet computed;
  std::vector<SummaryItem> summary;
  MisclosureVerdicts verdicts;
  std::vector<SheetLine> sheet;         // when asked for
  LeastSquaresAdjustment leastSquares;  // when asked for
};

// A chooser's caption as a column title: without its colon, as the exported sheet's
// label cell of the same line has it.
constexpr std::string_view CaptionTitle(std::string_view caption) {
  return caption.substr(0, caption.size() - 1);
}

// The columns of the verdicts in CSV, after the summary's.
constexpr std::string_view kVerdictTitles[] = {"Заключение по угловой невязке",
                                               "Угловая невязка допустима",
                                               "Заключение по относительной невязке",
                                               "Относительная невязка допустима",
                                               CaptionTitle(kRuleCaption),
                                               CaptionTitle(kToleranceCaption),
                                               "Вид хода",
                                               "Углы",
                                               "Площадь, м²"};

// The least squares' columns in CSV, after the verdicts, when asked for.
constexpr const char* kLsqSummaryTitles[] = {"МНК: m0",           "МНК: r",
                                             "МНК: m0 не меньше", "МНК: m0 не больше",
                                             "МНК: проверка χ²",  "МНК: подозрительное измерение",
                                             "МНК: не выполнено"};

const char* YesNo(bool permissible) { return permissible ? "да" : "нет"; }

std::string JsonValue(const std::variant<std::monostate, double, DmsAngle>& value,
                      const std::string& text) {
  if (const double* number = std::get_if<double>(&value)) return JsonNumber(*number);
  if (const DmsAngle* angle = std::get_if<DmsAngle>(&value)) return JsonAngle(*angle, text);
  return "null";
}

std::string SheetCellsText(const SheetLine& row) {
  std::string line;
  for (int column = 0; column < kSheetColumnCount; ++column) {
    if (column > 0) line += '\t';
    line += row.cells[column];
  }
  return line + "\n";
}

std::string SheetTitlesText() {
  std::string line;
  for (int column = 0; column < kSheetColumnCount; ++column) {
    if (column > 0) line += '\t';
    line += kSheetColumns[column].title;
  }
  return line + "\n";
}

std::string JsonSheetCell(const std::string& text) {
  try {
    return JsonNumber(TextToNumber(text));
  } catch (const Error&) {
  }
  if (const std::optional<DmsAngle> angle = TextToDms(text)) return JsonAngle(*angle, text);
  if (const std::optional<RhumbAngle> rhumb = TextToRhumb(text)) {
    return JsonAngle(rhumb->Angle, text, QuarterText(rhumb->HorizonQuarter));
  }
  return JsonString(text);
}

// The label of a summary line without its closing ": " (a column title).
std::string SummaryTitle(const SummaryItem& item) {
  std::string_view title = item.label;
  if (title.ends_with(": ")) title.remove_suffix(2);
  return std::string(title);
}

// The summary's columns in CSV, so that files of every kind share one table: the
// closed traverse's items first (the columns a table of closed traverses always had;
// a hanging traverse's items are among them), and after the verdicts, the kind and the
// area, the items only a linked traverse has. A file leaves the columns of the items
// its kind lacks empty.
struct CsvColumns {
  std::vector<SummaryItem> leading;
  std::vector<SummaryItem> trailing;
};
const CsvColumns& CsvSummaryColumns() {
  static const CsvColumns columns = [] {
    AdjustmentResults results;
    results.Perimeter = 1;
    results.AbsoluteMisclosure = 1;  // a relative misclosure with a label of its own
    CsvColumns made;
    made.leading = SummaryItems(results);
    results.Kind = TraverseKind::Linked;
    for (SummaryItem& item : SummaryItems(results)) {
      const bool closedHasIt = std::any_of(
          made.leading.begin(), made.leading.end(),
          [&](const SummaryItem& own) { return std::string_view(own.key) == item.key; });
      if (!closedHasIt) made.trailing.push_back(std::move(item));
    }
    return made;
  }();
  return columns;
}

// The texts of the file's summary items under the columns, empty where it has none.
void AppendCsvSummaryFields(const std::vector<SummaryItem>& columns,
                            const std::vector<SummaryItem>& summary,
                            std::vector<std::string>& fields) {
  for (const SummaryItem& column : columns) {
    const auto item = std::find_if(summary.begin(), summary.end(), [&](const SummaryItem& own) {
      return std::string_view(own.key) == column.key;
    });
    if (item == summary.end()) {
      fields.emplace_back();
    } else {
      // The last line is a whole sentence when the misclosure is practically absent.
      fields.push_back(item->text.empty() ? "практически отсутствует" : item->text);
    }
  }
}

// Writes the reports as the files come, so a long batch shows its progress.
class ReportWriter {
 public:
  ReportWriter(const ReportCommand& command, const TextSink& out) : command_(command), out_(out) {}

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
    ++written_;
  }

  void End() {
    switch (command_.format) {
      case ReportFormat::Json:
        out_(written_ == 0 ? "]\n" : "\n]\n");
        break;
      case ReportFormat::Csv:
        if (command_.sheet && !sheet_rows_.empty()) {
          // The sheets follow the table of summaries, after an empty line, as a table
          // of their own: one row per sheet row, the file's name first.
          std::vector<std::string> titles = SheetColumnTitles();
          titles.insert(titles.begin(), "Файл");
          out_(CsvRecord({}) + CsvRecord(titles) + sheet_rows_);
        }
        if (command_.leastSquares && !lsq_observation_rows_.empty()) {
          // The points, then the observations, each a table of its own after an empty
          // line, the file's name first.
          std::vector<std::string> points = {"Файл"};
          points.insert(points.end(), kLsqPointTitles.begin(), kLsqPointTitles.end());
          out_(CsvRecord({}) + CsvRecord(points) + lsq_point_rows_);
          std::vector<std::string> observations = {"Файл"};
          observations.insert(observations.end(), kLsqObservationTitles.begin(),
                              kLsqObservationTitles.end());
          out_(CsvRecord({}) + CsvRecord(observations) + lsq_observation_rows_);
        }
        break;
      case ReportFormat::Text:
        break;
    }
  }

 private:
  void WriteText(const FileReport& report) {
    // One buffer for every file's text: its room stays from one file to the next.
    std::string& text = text_;
    text.assign(written_ > 0 ? "\n" : "");
    text += report.name;
    text += '\n';
    bool first = true;
    for (const SummaryItem& item : report.summary) {
      if (!first) text += '\n';
      first = false;
      text.append(item.label).append(item.text) += '\n';
    }
    // The verdicts as the window's labels word them, the rule and the class as its
    // choosers name them.
    text += '\n';
    AppendVerdictLines(text, report.verdicts);
    if (command_.sheet) {
      text += "\n" + SheetTitlesText();
      for (const SheetLine& row : report.sheet) text += SheetCellsText(row);
    }
    if (command_.leastSquares) {
      text += '\n';
      const LeastSquaresAdjustment& lsq = report.leastSquares;
      for (const std::string& line :
           LeastSquaresLines(lsq.Network, lsq.Result, report.computed.store.Settings.Sigmas)) {
        text.append(line) += '\n';
      }
    }
    out_(text);
  }

  void WriteCsv(const FileReport& report) {
    std::string text;
    if (written_ == 0) {
      // The file's first bytes: nothing at all when no file could be reported.
      text.assign(kUtf8ByteOrderMark);
      std::vector<std::string> titles = {"Файл"};
      for (const SummaryItem& item : CsvSummaryColumns().leading) {
        titles.push_back(SummaryTitle(item));
      }
      for (const std::string_view title : kVerdictTitles) titles.emplace_back(title);
      for (const SummaryItem& item : CsvSummaryColumns().trailing) {
        titles.push_back(SummaryTitle(item));
      }
      if (command_.leastSquares) {
        titles.insert(titles.end(), std::begin(kLsqSummaryTitles), std::end(kLsqSummaryTitles));
      }
      text += CsvRecord(titles);
    }
    std::vector<std::string> fields = {report.name};
    AppendCsvSummaryFields(CsvSummaryColumns().leading, report.summary, fields);
    const MisclosureVerdicts& verdicts = report.verdicts;
    const std::string_view rule = LinearMisclosureRuleTitle(verdicts.rule);
    fields.insert(fields.end(), {verdicts.angular.Text, YesNo(verdicts.angular.Permissible),
                                 verdicts.relative.Text, YesNo(verdicts.relative.Permissible),
                                 std::string(rule), ToleranceClassText(verdicts.toleranceClass)});
    // The kind and the side by their names in the file; the area, rounded as its line
    // rounds it, for a closed traverse only.
    const AdjustmentResults& results = report.computed.results;
    fields.push_back(std::string(TraverseKindName(results.Kind)));
    fields.push_back(std::string(AngleSideName(results.Angles)));
    fields.push_back(results.HasArea ? NumberText(RoundToDecimals(1, results.Area)) : "");
    AppendCsvSummaryFields(CsvSummaryColumns().trailing, report.summary, fields);
    if (command_.leastSquares) AppendLsqCsv(report, fields);
    text += CsvRecord(fields);
    out_(text);
    if (command_.sheet) {
      for (const SheetLine& row : report.sheet) {
        std::vector<std::string> cells = {report.name};
        cells.insert(cells.end(), row.cells.begin(), row.cells.end());
        sheet_rows_ += CsvRecord(cells);
      }
    }
  }

  // The least squares' columns of a file's row: m0, r, the interval, the test, the
  // suspect, or only the reason there is no result.
  void AppendLsqCsv(const FileReport& report, std::vector<std::string>& fields) {
    const LsqNetwork& network = report.leastSquares.Network;
    const LsqResult& result = report.leastSquares.Result;
    if (!result.Adjusted) {
      fields.insert(fields.end(), {"", "", "", "", "", "", result.Reason});
      return;
    }
    const auto rounded = [](double value) { return NumberText(RoundToDecimals(3, value)); };
    fields.insert(
        fields.end(),
        {rounded(result.M0), std::to_string(result.Redundancy), rounded(result.M0Lower),
         rounded(result.M0Upper), std::string(ChiSquareVerdictText(result.Verdict)),
         result.Suspect ? LsqObservationLabel(network, result.Observations[*result.Suspect]) : "",
         ""});
    for (const LsqPointResult& point : result.Points) {
      std::vector<std::string> cells = {report.name};
      for (std::string& cell : LsqPointCells(network, point)) cells.push_back(std::move(cell));
      lsq_point_rows_ += CsvRecord(cells);
    }
    for (const LsqObservationResult& observation : result.Observations) {
      std::vector<std::string> cells = {report.name};
      for (std::string& cell : LsqObservationCells(network, observation)) {
        cells.push_back(std::move(cell));
      }
      lsq_observation_rows_ += CsvRecord(cells);
    }
  }

  void WriteJson(const FileReport& report) {
    std::string text = written_ > 0 ? ",\n" : "\n";
    text += "  {\n    \"file\": " + JsonString(report.name) + ",\n";
    const AdjustmentResults& results = report.computed.results;
    text += "    \"kind\": " + JsonString(TraverseKindName(results.Kind)) + ",\n";
    text += "    \"angles\": " + JsonString(AngleSideName(results.Angles)) + ",\n";
    if (results.HasArea) {
      text += "    \"area_m2\": " + JsonNumber(RoundToDecimals(1, results.Area)) + ",\n";
    }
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
    text += "\n    ],\n" + JsonVerdicts(report);
    if (command_.sheet) {
      text += ",\n    \"sheet\": [";
      bool firstRow = true;
      for (const SheetLine& row : report.sheet) {
        text += firstRow ? "\n      {" : ",\n      {";
        firstRow = false;
        text += std::string("\"row\": ") + (row.side ? "\"side\"" : "\"vertex\"");
        for (int column = 0; column < kSheetColumnCount; ++column) {
          const std::string& cell = row.cells[column];
          if (cell.empty()) continue;
          text += ", " + JsonString(kSheetColumns[column].key) + ": ";
          text += column == 0 ? JsonString(cell) : JsonSheetCell(cell);
        }
        text += "}";
      }
      text += "\n    ]";
    }
    if (command_.leastSquares) text += ",\n" + JsonLeastSquares(report.leastSquares);
    text += "\n  }";
    out_(text);
  }

  // The verdicts with their figures as numbers: the angles as the summary gives them,
  // the relative misclosure's M (null when practically absent) and the class's M.
  static std::string JsonVerdicts(const FileReport& report) {
    const MisclosureVerdicts& verdicts = report.verdicts;
    const AdjustmentResults& results = report.computed.results;
    const DmsAngle misclosure = DegreesToDms(results.AngularMisclosure);
    const DmsAngle limit = DegreesToDms(results.PermissibleMisclosure);
    const std::optional<double> denominator = RelativeMisclosureDenominator(results);
    const std::string distribution =
        "    \"distribution\": " + JsonString(LinearMisclosureRuleName(verdicts.rule));
    if (!verdicts.checked) {
      // A hanging traverse: nothing judged, the one line that says so.
      return "    \"verdicts\": {\"checked\": false, \"text\": " +
             JsonString(verdicts.angular.Text) + "},\n" + distribution;
    }
    std::string json = "    \"verdicts\": {\n      \"angular\": {\"permissible\": ";
    json += JsonBool(verdicts.angular.Permissible);
    json += ", \"misclosure\": " + JsonValue(misclosure, DmsToText(misclosure));
    json += ", \"limit\": " + JsonValue(limit, DmsToText(limit));
    json += ", \"text\": " + JsonString(verdicts.angular.Text) + "},\n";
    json += "      \"relative\": {\"permissible\": ";
    json += JsonBool(verdicts.relative.Permissible);
    json += ", \"denominator\": " + JsonNumberOrNull(denominator);
    json += ", \"tolerance_class\": " + JsonNumber(verdicts.toleranceClass);
    json += ", \"text\": " + JsonString(verdicts.relative.Text) + "}";
    if (!verdicts.area.empty())
      json += ",\n      \"area\": {\"text\": " + JsonString(verdicts.area) + "}";
    json += "\n    },\n" + distribution;
    return json;
  }

  // The least squares with every figure a JSON number in its unit (metres, seconds,
  // degrees), null where there is none; without a result only the reason.
  static std::string JsonLeastSquares(const LeastSquaresAdjustment& lsq) {
    const LsqResult& result = lsq.Result;
    const LsqNetwork& network = lsq.Network;
    std::string json = "    \"least_squares\": {\"adjusted\": ";
    json += JsonBool(result.Adjusted);
    if (!result.Adjusted) return json + ", \"reason\": " + JsonString(result.Reason) + "}";
    const char* verdicts[] = {"passed", "too_large", "too_small"};
    json += ", \"redundancy\": " + std::to_string(result.Redundancy);
    json += ", \"iterations\": " + std::to_string(result.Iterations);
    json += ", \"m0\": " + JsonNumber(result.M0);
    json += ",\n      \"chi_square\": {\"m0_lower\": " + JsonNumber(result.M0Lower) +
            ", \"m0_upper\": " + JsonNumber(result.M0Upper) + ", \"verdict\": \"" +
            verdicts[static_cast<int>(result.Verdict)] + "\"}";
    json += ",\n      \"critical_value\": " + JsonNumber(result.CriticalValue);
    json += ", \"suspect\": " +
            (result.Suspect
                 ? JsonString(LsqObservationLabel(network, result.Observations[*result.Suspect]))
                 : std::string("null"));
    json += ",\n      \"points\": [";
    for (std::size_t k = 0; k < result.Points.size(); ++k) {
      const LsqPointResult& p = result.Points[k];
      json += k == 0 ? "\n        {" : ",\n        {";
      json += "\"name\": " + JsonString(network.Points[p.Point].Name) +
              ", \"x\": " + JsonNumber(p.X) + ", \"y\": " + JsonNumber(p.Y) +
              ", \"mx\": " + JsonNumber(p.Mx) + ", \"my\": " + JsonNumber(p.My) +
              ", \"m\": " + JsonNumber(p.M) + ", \"ellipse_a\": " + JsonNumber(p.EllipseA) +
              ", \"ellipse_b\": " + JsonNumber(p.EllipseB) +
              ", \"ellipse_azimuth\": " + JsonNumber(p.EllipseAzimuth) +
              ", \"classical_minus_x\": " + JsonNumber(p.DifferenceX) +
              ", \"classical_minus_y\": " + JsonNumber(p.DifferenceY) + "}";
    }
    json += "\n      ],\n      \"observations\": [";
    for (std::size_t k = 0; k < result.Observations.size(); ++k) {
      const LsqObservationResult& o = result.Observations[k];
      const bool angle = o.Kind == LsqObservationKind::Angle;
      json += k == 0 ? "\n        {" : ",\n        {";
      json += std::string("\"kind\": ") + (angle ? "\"angle\"" : "\"distance\"") +
              ", \"name\": " + JsonString(LsqObservationLabel(network, o)) +
              (angle ? ", \"correction_seconds\": " : ", \"correction_metres\": ") +
              JsonNumber(o.Correction) + ", \"standardised\": " +
              JsonNumberOrNull(o.Checked ? std::optional(o.Standardised) : std::nullopt) +
              ", \"redundancy_share\": " + JsonNumber(o.RedundancyShare) + "}";
    }
    return json + "\n      ]}";
  }

  const ReportCommand& command_;
  const TextSink& out_;
  int written_ = 0;
  std::string lsq_point_rows_;
  std::string lsq_observation_rows_;
  std::string sheet_rows_;
  std::string text_;
};

}  // namespace

namespace {

// ComputeDataFile into a data set of the caller's, which may hold an earlier file's: the
// hand-over rewrites every value of the store that the pass reads (as the window's does
// on its one store), and the results are reset. A report computes each file in the same
// place, without a copy of the store.
void ComputeDataFileInto(const char* fileSystemName, const ComputeOptions& options,
                         ComputedDataSet& computed) {
  const std::optional<SourceData> data = ReadChosenSourceFileNamed(fileSystemName);
  if (!data) throw Error(kChooseValidPathText);
  // The file's own settings come with it; a rule named for the command replaces its own.
  StoreSourceData(*data, computed.store);
  if (options.distribution) computed.store.Settings.SetDistribution(*options.distribution);
  ResetResults(computed.results);
  AdjustTraverse(computed.store, computed.results);
}

}  // namespace

ComputedDataSet ComputeDataFile(const std::string& fileSystemName, const ComputeOptions& options) {
  ComputedDataSet computed;
  ComputeDataFileInto(fileSystemName.c_str(), options, computed);
  return computed;
}

int JudgementToleranceClass(const JudgementOptions& options, const DataSetSettings& settings) {
  return options.toleranceClass ? *options.toleranceClass : settings.ToleranceClass;
}

int WriteReport(const ReportCommand& command, const TextSink& out, const TextSink& errors) {
  ReportWriter writer(command, out);
  const ComputeOptions options{command.judgement.distribution};
  int status = kExitSuccess;
  writer.Begin();
  // One report filled again for every file: the store and the results are rewritten
  // whole by each file's hand-over and pass, and the texts keep their room.
  FileReport report;
  for (const std::string& file : command.files) {
    report.name = DisplayName(file);
    try {
      ComputeDataFileInto(file.c_str(), options, report.computed);
      FillSummaryItems(report.computed.results, report.summary);
      const DataSetSettings& settings = report.computed.store.Settings;
      report.verdicts = JudgeMisclosures(report.computed.results, settings.Distribution,
                                         JudgementToleranceClass(command.judgement, settings));
      if (command.sheet) report.sheet = SheetLines(report.computed);
      if (command.leastSquares) {
        report.leastSquares = AdjustTraverseByLeastSquares(report.computed.store);
      }
    } catch (const std::exception& error) {
      errors("mirvel: " + report.name + ": " + OneLine(ErrorMessage(error)) + "\n");
      status = kExitFailure;
      continue;
    }
    if (!report.verdicts.Permissible() && status == kExitSuccess) status = kExitOutOfTolerance;
    writer.Write(report);
  }
  writer.End();
  return status;
}

}  // namespace mirvel
