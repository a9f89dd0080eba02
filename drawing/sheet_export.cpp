/*
 * Renders one computation report as an image, PNG, CSV text or a paged document. DrawSheet paints
 * the grid and values for both the image and the printed page, while SheetCsv takes the same cells
 * as text. SheetDocument does its measuring once, in the constructor: it collects the summary,
 * verdict and least-squares lines, then fixes orientation and scale, and DrawPage only replays
 * that layout. The heights measured beforehand and the steps taken while drawing therefore have to
 * agree. The report's store is read in every case, its results only when the values were written.
 */
#include "drawing/sheet_export.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <vector>

#include "core/csv_text.h"
#include "core/least_squares.h"
#include "core/least_squares_text.h"
#include "core/number_text.h"
#include "core/sheet_columns.h"
#include "drawing/computation_summary.h"
#include "drawing/coordinate_sheet.h"
#include "platform/canvas.h"
#include "platform/fonts.h"

namespace mirvel {
namespace {

const char kSheetTitle[] = "Ведомость вычисления координат вершин теодолитного хода";

// Texts of the page, points.
// Room between the blocks of the page, mm.
constexpr double kBlockGap = 4;

QFont TitleFont() { return PageTitleFont(); }
QFont TextFont() { return PageBodyFont(); }

QStringList SummaryOf(const SheetReport& report) {
  return report.valuesWritten ? SummaryLines(*report.results) : QStringList();
}

// "Label: value" as two cells; a line without a value as one.
std::vector<std::string> LabelAndValue(const QString& line) {
  // Only the first ": " splits, so "a: b: c" gives "a" and "b: c"; the 2 skips the colon and its
  // space.
  const qsizetype colon = line.indexOf(QStringLiteral(": "));
  if (colon < 0) return {line.toStdString()};
  return {line.left(colon).toStdString(), line.mid(colon + 2).toStdString()};
}

QString InfoLine(const SheetReport& report, double width) {
  return PageSourceLine(
      TextFont(), width, report.sourceName,
      QStringLiteral("Дата: ") + report.date.toString(QStringLiteral("dd.MM.yyyy")));
}

// The empty lines between the summary's figures take half a line on the page.
double SummaryHeight(const QStringList& lines) {
  const double line = PageLineHeight(TextFont());
  double height = 0;
  // DrawPage advances by these same steps; a change to one without the other makes the summary
  // overrun the room reserved for it.
  for (const QString& text : lines) height += text.isEmpty() ? line / 2 : line;
  return height;
}

double SummaryWidth(const QStringList& lines) {
  double width = 0;
  for (const QString& text : lines) width = std::max(width, PageTextWidth(TextFont(), text));
  return width;
}

double HeaderHeight() {
  // Title, one info line and the gap, the same advances DrawPage makes before it places the sheet.
  return PageLineHeight(TitleFont()) + PageLineHeight(TextFont()) + kBlockGap;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

// The least-squares block's tables: a run of lines with tabs is a table whose columns
// start after the widest cell of the one before and this gap, mm.
constexpr double kColumnGap = 3;

QStringList LeastSquaresOf(const SheetReport& report) {
  // The adjustment is run only for a finished pass; an empty list is also what makes the document
  // a single page.
  if (!report.valuesWritten) return {};
  const LeastSquaresAdjustment lsq = AdjustTraverseByLeastSquares(*report.store);
  QStringList lines;
  for (const std::string& line :
       LeastSquaresLines(lsq.Network, lsq.Result, report.store->Settings.Sigmas)) {
    lines.append(QString::fromStdString(line));
  }
  return lines;
}

// Where each column of the table starting at line `first` begins, mm from the left, in
// the font; the table ends at the first line without a tab.
std::vector<double> ColumnStarts(const QStringList& lines, qsizetype first, const QFont& font) {
  std::vector<double> widest;
  for (qsizetype i = first; i < lines.size() && lines[i].contains(QLatin1Char('\t')); ++i) {
    const QStringList cells = lines[i].split(QLatin1Char('\t'));
    // Rows may differ in their number of cells, so the list grows to the longest row and new
    // columns start at width 0.
    if (widest.size() < static_cast<std::size_t>(cells.size())) {
      widest.resize(static_cast<std::size_t>(cells.size()));
    }
    for (qsizetype j = 0; j < cells.size(); ++j) {
      double& w = widest[static_cast<std::size_t>(j)];
      w = std::max(w, PageTextWidth(font, cells[j]));
    }
  }
  std::vector<double> starts;
  double x = 0;
  for (const double w : widest) {
    starts.push_back(x);
    x += w + kColumnGap;
  }
  // Cells 10 and 20 mm wide give starts 0 and 13; x ends at 36, and taking off the gap after the
  // last column leaves 33. The result thus has one entry more than there are columns.
  starts.push_back(x - kColumnGap);  // the table's width
  return starts;
}

// The widest line of the block in the font, a table by its columns, mm.
double LeastSquaresWidth(const QStringList& lines, const QFont& font) {
  double width = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines[i].contains(QLatin1Char('\t'))) {
      width = std::max(width, PageTextWidth(font, lines[i]));
      continue;
    }
    // The last entry is the table's width. The loop below then skips the table's other rows, which
    // ColumnStarts has already measured.
    width = std::max(width, ColumnStarts(lines, i, font).back());
    while (i + 1 < lines.size() && lines[i + 1].contains(QLatin1Char('\t'))) ++i;
  }
  return width;
}

QFont ScaledFont(double scale) {
  QFont font = TextFont();
  font.setPointSizeF(font.pointSizeF() * scale);
  return font;
}

}  // namespace

std::optional<MisclosureVerdicts> SheetVerdicts(const SheetReport& report) {
  // Returning before results is dereferenced lets a report of a failed pass go without results.
  if (!report.valuesWritten) return std::nullopt;
  return JudgeMisclosures(*report.results,
                          report.distribution.value_or(report.store->Settings.Distribution),
                          report.toleranceClass);
}

void DrawSheet(Canvas& canvas, const SheetReport& report) {
  DrawSheetGrid(canvas, report.store->VertexCount, report.store->Settings.Kind);
  if (report.valuesWritten) WriteSheetValues(canvas, *report.store, *report.results);
}

QImage SheetImage(const SheetReport& report) {
  Canvas canvas(kSheetWidth, kSheetHeight);
  // The font is set before any drawing, since the sheet's texts are written with what the canvas
  // holds.
  canvas.SetFont(PictureFont());
  DrawSheet(canvas, report);
  return canvas.Image();
}

QByteArray SheetPng(const SheetReport& report) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  SheetImage(report).save(&buffer, "PNG");
  return bytes;
}

QString SheetCsv(const SheetReport& report) {
  const int n = std::clamp(report.store->VertexCount, 0, kMaxVertexCount);
  const TraverseKind kind = report.store->Settings.Kind;
  // Vertex rows alternate with side rows and none follows the last vertex: 5 vertices take 9
  // lines, with vertices on the even ones 0 to 8.
  const int lineCount = 2 * SheetVertexRowCount(n, kind) - 1;
  std::vector<std::vector<std::string>> rows(lineCount,
                                             std::vector<std::string>(kSheetColumnCount));
  for (int line = 0; line < lineCount; line += 2) {
    rows[line][0] = Utf8(SheetVertexLabel(line / 2 + 1, n, kind));
  }
  if (report.valuesWritten) {
    for (const SheetCell& cell : SheetValueCells(*report.store, *report.results)) {
      // The indices are not checked here: the cells must come from the same store, so that their
      // lines stay within lineCount.
      rows[cell.line][static_cast<int>(cell.column)] = Utf8(cell.text);
    }
  }
  std::string csv = CsvRecord(SheetColumnTitles());
  for (const auto& row : rows) csv += CsvRecord(row);
  const QStringList summary = SummaryOf(report);
  if (!summary.isEmpty()) csv += CsvRecord({});
  for (const QString& line : summary) {
    // Empty summary lines only space the page out, so they get no row here.
    if (!line.isEmpty()) csv += CsvRecord(LabelAndValue(line));
  }
  if (const std::optional<MisclosureVerdicts> verdicts = SheetVerdicts(report)) {
    csv += CsvRecord({});
    const std::vector<std::string> lines = VerdictLines(*verdicts);
    // The verdicts are sentences; the rule, the class and the area are labelled values.
    const std::size_t sentences = verdicts->checked ? 2 : 1;
    // A sentence goes whole into one cell even if it contains ": "; only the lines after the
    // sentences are split.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      csv += CsvRecord(i < sentences ? std::vector<std::string>{lines[i]}
                                     : LabelAndValue(QString::fromStdString(lines[i])));
    }
  }
  return QString::fromStdString(csv);
}

QByteArray SheetCsvFile(const SheetReport& report) {
  return QByteArray::fromStdString(CsvFile(SheetCsv(report).toStdString()));
}

// The document copies the report but not the store and results it points to, so both must outlive
// the document: DrawPage reads them again. The initialisers use report_, not the moved-from
// parameter, and rely on report_ being declared before the two lists.
SheetDocument::SheetDocument(SheetReport report)
    : report_(std::move(report)),
      summary_(SummaryOf(report_)),
      least_squares_(LeastSquaresOf(report_)) {
  // Portrait when the block fits across it, else landscape, else smaller type.
  const double blockWidth = LeastSquaresWidth(least_squares_, TextFont());
  if (blockWidth > PrintableA4(QPageLayout::Portrait).width()) {
    least_squares_orientation_ = QPageLayout::Landscape;
    // The scale only ever shrinks the type: if landscape offered 280 mm, a block of 400 mm would
    // get 0.7 and one of 250 mm would stay at 1.
    least_squares_scale_ = std::min(1.0, PrintableA4(QPageLayout::Landscape).width() / blockWidth);
  }
  // colors_ runs parallel to summary_, and DrawPage indexes both with one counter, so every line
  // added to one needs its entry in the other.
  for (qsizetype i = 0; i < summary_.size(); ++i) colors_.append(Qt::black);
  if (const std::optional<MisclosureVerdicts> verdicts = SheetVerdicts(report_)) {
    summary_.append(QString());
    colors_.append(Qt::black);
    const std::vector<std::string> lines = VerdictLines(*verdicts);
    for (const std::string& line : lines) summary_.append(QString::fromStdString(line));
    // The verdicts in their colours (a hanging traverse's one line in black), the rest
    // in black.
    if (verdicts->checked) {
      colors_.append({VerdictColor(verdicts->angular.Permissible),
                      VerdictColor(verdicts->relative.Permissible)});
    }
    while (colors_.size() < summary_.size()) colors_.append(Qt::black);
  }
  // The larger sheet of four layouts: portrait or landscape, the summary below the
  // sheet or beside it.
  const double header = HeaderHeight();
  // Measured only now, after the verdict lines have been appended, so that they are counted in the
  // room the summary takes.
  const double summaryHeight = SummaryHeight(summary_);
  const double summaryWidth = SummaryWidth(summary_);
  for (const QPageLayout::Orientation orientation :
       {QPageLayout::Portrait, QPageLayout::Landscape}) {
    const double width = PrintableA4(orientation).width();
    const double height = PrintableA4(orientation).height();
    for (const bool beside : {false, true}) {
      // A summary beside the sheet costs width and one below costs height, each with a gap; the
      // tighter of the two directions then sets the scale.
      const double room_w = beside ? width - summaryWidth - kBlockGap : width;
      const double room_h = beside ? height - header : height - header - kBlockGap - summaryHeight;
      const double scale = std::min(room_w / kSheetWidth, room_h / kSheetHeight);
      // Strictly greater, so on a tie the earlier layout stays: portrait before landscape, below
      // before beside. As the scale starts from 0, a layout with no room left, whose scale is zero
      // or negative, is never chosen.
      if (scale > mm_per_pixel_) {
        mm_per_pixel_ = scale;
        orientation_ = orientation;
        summary_beside_ = beside;
      }
    }
  }
}

QString SheetDocument::Title() const { return QString::fromUtf8(kSheetTitle); }

void SheetDocument::DrawLeastSquaresPage(ReportPage& page) const {
  double y = 0;
  page.Text({0, y}, Title(), TitleFont());
  y += PageLineHeight(TitleFont());
  page.Text({0, y}, InfoLine(report_, page.Size().width()), TextFont());
  y += PageLineHeight(TextFont()) + kBlockGap;
  // The columns are measured and the cells drawn in this one font; mixing it with the unscaled one
  // would put the starts out of step with the text.
  const QFont font = ScaledFont(least_squares_scale_);
  const double line = PageLineHeight(font);
  std::vector<double> starts;
  for (qsizetype i = 0; i < least_squares_.size(); ++i) {
    const QString& text = least_squares_[i];
    if (text.isEmpty()) {
      y += line / 2;
      starts.clear();
      continue;
    }
    if (!text.contains(QLatin1Char('\t'))) {
      // The block's title in bold, as a heading.
      QFont lineFont = font;
      lineFont.setBold(i == 0);
      // A long line may wrap, so y moves by the height the call returns rather than by one line.
      y += page.WrappedText({0, y}, page.Size().width(), text, lineFont);
      starts.clear();
      continue;
    }
    // Worked out at a table's first row and kept for the rest of it; any line without a tab clears
    // the starts, so the next table gets columns of its own.
    if (starts.empty()) starts = ColumnStarts(least_squares_, i, font);
    const QStringList cells = text.split(QLatin1Char('\t'));
    for (qsizetype j = 0; j < cells.size(); ++j) {
      page.Text({starts[static_cast<std::size_t>(j)], y}, cells[j], font);
    }
    y += line;
  }
}

void SheetDocument::DrawPage(ReportPage& page, int index) const {
  // Index 1 is asked for only when PageCount is 2, that is, when there are least-squares lines.
  if (index == 1) {
    DrawLeastSquaresPage(page);
    return;
  }
  double y = 0;
  page.Text({0, y}, Title(), TitleFont());
  y += PageLineHeight(TitleFont());
  page.Text({0, y}, InfoLine(report_, page.Size().width()), TextFont());
  y += PageLineHeight(TextFont()) + kBlockGap;

  const QPointF sheetAt(0, y);
  // The sheet is drawn in its own pixel coordinates and scaled by the factor the constructor
  // chose, so the summary's position below uses the same product.
  page.Picture(sheetAt, mm_per_pixel_, QRect(0, 0, kSheetWidth, kSheetHeight),
               QSize(kSheetWidth, kSheetHeight),
               [this](Canvas& canvas) { DrawSheet(canvas, report_); });

  QPointF at = summary_beside_ ? QPointF(kSheetWidth * mm_per_pixel_ + kBlockGap, y)
                               : QPointF(0, y + kSheetHeight * mm_per_pixel_ + kBlockGap);
  const double line = PageLineHeight(TextFont());
  for (qsizetype i = 0; i < summary_.size(); ++i) {
    if (summary_[i].isEmpty()) {
      // Half a line, as SummaryHeight counted it.
      at.ry() += line / 2;
      continue;
    }
    page.Text(at, summary_[i], TextFont(), colors_[i]);
    at.ry() += line;
  }
}

QByteArray SheetPdf(const SheetReport& report) { return ReportPdf(SheetDocument(report)); }

}  // namespace mirvel
