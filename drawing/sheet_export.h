#pragma once
// The coordinate sheet and the summary of a computation pass as they leave the
// program: the printed page (printer or PDF), the picture (PNG) and the spreadsheet
// (CSV). Every function here works without a window, from the data it is given, so
// the results window and the command line produce the same files:
//
//   SheetReport report{&store, &results};        // after AdjustTraverse
//   WriteFileAtomically(path, SheetPdf(report));   // or SheetCsvFile, SheetPng
//
// The sheet is drawn by the same DrawSheetGrid and WriteSheetValues as on the screen,
// on the screen's picture for PNG and through the canvas's painter target for pages.

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <QList>
#include <optional>

#include "core/adjustment.h"
#include "core/traverse_store.h"
#include "drawing/misclosure_verdicts.h"
#include "platform/report_page.h"

namespace mirvel {

class Canvas;

struct SheetReport {
  const TraverseStore* store = nullptr;
  const AdjustmentResults* results = nullptr;
  // False when the pass ended before the values (an error in the adjustment): the
  // sheet is then the blank grid and there is no summary, as on the screen.
  bool valuesWritten = true;
  // The rule the pass shared the linear misclosure by; unset: the store's own rule.
  std::optional<LinearMisclosureRule> distribution;
  // The class the relative misclosure is judged by (the denominator M of 1/M).
  int toleranceClass = kDefaultToleranceClass;
  // The data set's file name as the page names it ("" when it came from no file).
  QString sourceName;
  QDate date = QDate::currentDate();
};

// The verdicts on the pass, its rule and class; none when the values were not written.
std::optional<MisclosureVerdicts> SheetVerdicts(const SheetReport& report);

// The sheet drawn whole: the grid for the store's N, then the values when written.
void DrawSheet(Canvas& canvas, const SheetReport& report);

// The sheet as the screen shows it, pixel for pixel (961 x 600).
QImage SheetImage(const SheetReport& report);
QByteArray SheetPng(const SheetReport& report);

// One row per sheet line (A, the side A-B, B, the side B-1, 1, ... B), one column per
// sheet column, the texts exactly as the sheet shows them; then an empty row and the
// summary figures, label and value; then an empty row, the two verdicts (one cell
// each, as the window words them), the rule and the class (label and value). The column separator
// follows the decimal separator of NumberText (';' beside ",", ',' beside "."). Lines end in CR LF.
QString SheetCsv(const SheetReport& report);
// The file: UTF-8 with a byte-order mark, so that spreadsheet programs read the
// Cyrillic right.
QByteArray SheetCsvFile(const SheetReport& report);

// The printed page: one A4 page, landscape when the sheet comes out larger so, with
// the title, the source file's name and the date, the sheet and the summary, and
// under the summary the verdicts in the window's colours, the rule and the class.
// When the pass wrote its values, a second page holds the least-squares block of the
// same data set ("Уравнивание по МНК", as the window and "mirvel report --lsq" word
// it), its tables in columns, landscape when they come out wider than a portrait page.
class SheetDocument : public ReportDocument {
 public:
  explicit SheetDocument(SheetReport report);
  QString Title() const override;
  int PageCount() const override { return least_squares_.isEmpty() ? 1 : 2; }
  QPageLayout::Orientation PageOrientation(int index) const override {
    return index == 0 ? orientation_ : least_squares_orientation_;
  }
  void DrawPage(ReportPage& page, int index) const override;

 private:
  SheetReport report_;
  QStringList summary_;   // the summary's lines, then the verdicts' after an empty one
  QList<QColor> colors_;  // of each line of summary_
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
  bool summary_beside_ = false;  // the summary right of the sheet, not below it
  double mm_per_pixel_ = 0;
  // The least-squares block's lines (table rows with their cells joined by tabs).
  QStringList least_squares_;
  QPageLayout::Orientation least_squares_orientation_ = QPageLayout::Portrait;
  double least_squares_scale_ = 1;  // of the text, where the tables are wider still

  void DrawLeastSquaresPage(ReportPage& page) const;
};

QByteArray SheetPdf(const SheetReport& report);

}  // namespace mirvel
