#pragma once
// The stake-out sheet as it leaves the program: printed pages (printer or PDF) and a
// table for spreadsheets (CSV). Both work from the sheet alone, without a window:
//
//   const StakeOutSheet sheet = MakeStakeOutSheet(task);
//   WriteFileAtomically(path, StakeOutSheetPdf({sheet, sourceName}));  // or ...CsvFile

#include <vector>

#include <QByteArray>
#include <QDate>
#include <QString>

#include "drawing/stake_out_sheet.h"
#include "platform/report_page.h"

namespace mirvel {

struct StakeOutSheetReport {
  StakeOutSheet Sheet;
  // The data set's file name as the page names it ("" when it came from no file).
  QString SourceName;
  QDate Date = QDate::currentDate();
};

// The method (and the nearest-side choice) in a first record, then the headings and
// one record per point, the texts as the window shows them; the column separator
// follows the decimal separator of NumberText (';' beside ",", ',' beside "."). Lines
// end in CR LF.
QString StakeOutSheetCsv(const StakeOutSheet& sheet);
// The file: UTF-8 with a byte-order mark, so that spreadsheet programs read the
// Cyrillic right.
QByteArray StakeOutSheetCsvFile(const StakeOutSheet& sheet);

// A4 landscape pages: the title, the source file's name and the date, the method and
// what its figures are, then the table, as many rows a page as fit, the headings
// repeated on every page. The font is made smaller, down to a limit, until the table
// is as wide as the page; texts still too wide are cut short with "…".
class StakeOutSheetDocument : public ReportDocument {
 public:
  explicit StakeOutSheetDocument(StakeOutSheetReport report);
  QString Title() const override;
  int PageCount() const override { return page_count_; }
  QPageLayout::Orientation PageOrientation(int) const override { return QPageLayout::Landscape; }
  void DrawPage(ReportPage& page, int index) const override;

 private:
  double HeaderHeight() const;

  StakeOutSheetReport report_;
  double points_ = 0;                  // the table's font size
  std::vector<double> column_widths_;  // mm
  int rows_per_page_ = 1;
  int page_count_ = 1;
};

QByteArray StakeOutSheetPdf(const StakeOutSheetReport& report);

}  // namespace mirvel
