#include "drawing/stake_out_sheet_export.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "core/csv_text.h"
#include "platform/fonts.h"

namespace mirvel {
namespace {

const char kSheetTitle[] = "Ведомость выноса точек";
const char kNearestSideNote[] = "для каждой точки — ближайшая сторона хода";

// The table's largest and smallest text size, points.
constexpr double kTablePoints = 10;
constexpr double kSmallestTablePoints = 5;
// Room between the blocks of the page, and on each side of a cell's text, mm.
constexpr double kBlockGap = 3;
constexpr double kCellPadding = 1;
// The rules of the table, mm.
constexpr double kRuleWidth = 0.15;
// Landscape A4 within the margins, mm.
double PageWidth() { return PrintableA4(QPageLayout::Landscape).width(); }
double PageHeight() { return PrintableA4(QPageLayout::Landscape).height(); }

QFont TitleFont() { return PageTitleFont(); }
QFont TextFont() { return PageBodyFont(); }

std::string Utf8(const QString& text) { return text.toStdString(); }

QString InfoLine(const StakeOutSheetReport& report, double width) {
  return PageSourceLine(
      TextFont(), width, report.SourceName,
      QStringLiteral("Дата: ") + report.Date.toString(QStringLiteral("dd.MM.yyyy")));
}

QString MethodLine(const StakeOutSheet& sheet) {
  QString line = sheet.Explanation;
  if (sheet.NearestSide)
    line += QStringLiteral(" Вершины: ") + QString::fromUtf8(kNearestSideNote) + '.';
  return line;
}

// A text's room is its column's width less the padding, and the column's width its
// widest text's plus the padding: the two roundings may leave the room a hair narrower
// than the text it was made for. A text within this of its room fits, mm.
constexpr double kWidthSlack = 1e-6;

// The text cut short with "…" to fit the width, mm.
QString Fitted(const QFont& font, const QString& text, double width) {
  if (PageTextWidth(font, text) <= width + kWidthSlack) return text;
  QString cut = text;
  while (!cut.isEmpty() && PageTextWidth(font, cut + QStringLiteral("…")) > width) cut.chop(1);
  return cut + QStringLiteral("…");
}

}  // namespace

QString StakeOutSheetCsv(const StakeOutSheet& sheet) {
  std::vector<std::string> first{kSheetTitle, Utf8(sheet.Method)};
  if (sheet.NearestSide) first.push_back(kNearestSideNote);
  std::string csv = CsvRecord(first);
  std::vector<std::string> headings;
  for (const QString& heading : sheet.Headings) headings.push_back(Utf8(heading));
  csv += CsvRecord(headings);
  for (const QStringList& row : sheet.Rows) {
    std::vector<std::string> fields;
    for (const QString& text : row) fields.push_back(Utf8(text));
    csv += CsvRecord(fields);
  }
  return QString::fromStdString(csv);
}

QByteArray StakeOutSheetCsvFile(const StakeOutSheet& sheet) {
  return QByteArray::fromStdString(CsvFile(StakeOutSheetCsv(sheet).toStdString()));
}

StakeOutSheetDocument::StakeOutSheetDocument(StakeOutSheetReport report)
    : report_(std::move(report)) {
  const StakeOutSheet& sheet = report_.Sheet;
  const auto widthsAt = [&](double points) {
    const QFont font = PageTextFont(points);
    const QFont bold = PageTextFont(points, true);
    std::vector<double> widths;
    for (qsizetype column = 0; column < sheet.Headings.size(); ++column) {
      double width = PageTextWidth(bold, sheet.Headings[column]);
      for (const QStringList& row : sheet.Rows) {
        if (column < row.size()) width = std::max(width, PageTextWidth(font, row[column]));
      }
      widths.push_back(width + 2 * kCellPadding);
    }
    return widths;
  };
  // The largest size at which the table is as wide as the page, half a point at a time.
  points_ = kTablePoints;
  column_widths_ = widthsAt(points_);
  const auto total = [this] {
    return std::accumulate(column_widths_.begin(), column_widths_.end(), 0.0);
  };
  while (total() > PageWidth() && points_ > kSmallestTablePoints) {
    points_ -= 0.5;
    column_widths_ = widthsAt(points_);
  }
  // Still too wide: the widest columns give way, their texts cut short (only the
  // names can be long enough for that; every other column keeps its heading whole).
  while (total() > PageWidth()) {
    auto widest = std::max_element(column_widths_.begin(), column_widths_.end());
    *widest = std::max(*widest - (total() - PageWidth()), *widest / 2);
  }
  const double rowHeight = PageLineHeight(PageTextFont(points_));
  rows_per_page_ = std::max(1, static_cast<int>((PageHeight() - HeaderHeight()) / rowHeight) - 1);
  const int rows = static_cast<int>(sheet.Rows.size());
  page_count_ = std::max(1, (rows + rows_per_page_ - 1) / rows_per_page_);
}

QString StakeOutSheetDocument::Title() const { return QString::fromUtf8(kSheetTitle); }

double StakeOutSheetDocument::HeaderHeight() const {
  return PageLineHeight(TitleFont()) + PageLineHeight(TextFont()) +
         PageWrappedHeight(TextFont(), PageWidth(),
                           report_.Sheet.Method + ". " + MethodLine(report_.Sheet)) +
         kBlockGap;
}

void StakeOutSheetDocument::DrawPage(ReportPage& page, int index) const {
  const StakeOutSheet& sheet = report_.Sheet;
  double y = 0;
  QString title = Title();
  if (page_count_ > 1) title += QStringLiteral(" (лист %1 из %2)").arg(index + 1).arg(page_count_);
  page.Text({0, y}, title, TitleFont());
  y += PageLineHeight(TitleFont());
  page.Text({0, y}, InfoLine(report_, page.Size().width()), TextFont());
  y += PageLineHeight(TextFont());
  y += page.WrappedText({0, y}, page.Size().width(), sheet.Method + ". " + MethodLine(sheet),
                        TextFont());
  y += kBlockGap;

  const QFont font = PageTextFont(points_);
  const QFont bold = PageTextFont(points_, true);
  const double rowHeight = PageLineHeight(font);
  const double tableWidth = std::accumulate(column_widths_.begin(), column_widths_.end(), 0.0);
  const auto drawRow = [&](const QStringList& texts, const QFont& rowFont) {
    double x = 0;
    for (std::size_t column = 0; column < column_widths_.size(); ++column) {
      const QString text = static_cast<qsizetype>(column) < texts.size()
                               ? texts[static_cast<qsizetype>(column)]
                               : QString();
      const double room = column_widths_[column] - 2 * kCellPadding;
      page.Text({x + kCellPadding, y}, Fitted(rowFont, text, room), rowFont);
      page.Line({x, y}, {x, y + rowHeight}, kRuleWidth);
      x += column_widths_[column];
    }
    page.Line({x, y}, {x, y + rowHeight}, kRuleWidth);
    page.Line({0, y}, {tableWidth, y}, kRuleWidth);
    y += rowHeight;
  };
  drawRow(sheet.Headings, bold);
  const int first = index * rows_per_page_;
  const int last = std::min(static_cast<int>(sheet.Rows.size()), first + rows_per_page_);
  for (int row = first; row < last; ++row) drawRow(sheet.Rows[static_cast<std::size_t>(row)], font);
  page.Line({0, y}, {tableWidth, y}, kRuleWidth);
}

QByteArray StakeOutSheetPdf(const StakeOutSheetReport& report) {
  return ReportPdf(StakeOutSheetDocument(report));
}

}  // namespace mirvel
