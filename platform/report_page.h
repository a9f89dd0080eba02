#pragma once
// Printed reports (the coordinate sheet, the plan, stake-out sheets): one page drawing
// that goes to a PDF file, to a printer and to the print preview alike. A page is laid
// out in millimetres from the top-left corner of its printable area, A4 with margins of
// kPageMarginMm; pictures are drawn onto it by the same code that draws them on the
// screen, through the canvas's painter target, so lines stay lines and texts stay
// texts that can be selected and searched.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace mirvel {

class Canvas;

inline constexpr double kPageMarginMm = 10;

// The printable area of an A4 sheet within the margins, mm, upright or on its side.
QSizeF PrintableA4(QPageLayout::Orientation orientation);
// The title of a printed page and the text under it, as every page of the program sets
// them: 12 pt bold and 9 pt.
QFont PageTitleFont();
QFont PageBodyFont(bool bold = false);

class ReportPage {
 public:
  // `unitsPerMm`: the painter's device units in a millimetre; the painter's origin is
  // the printable area's top-left corner.
  ReportPage(QPainter& painter, QSizeF areaMm, double unitsPerMm);

  // The printable area, mm.
  QSizeF Size() const { return area_; }

  // A text by its top-left corner.
  void Text(QPointF topLeft, const QString& text, const QFont& font,
            const QColor& color = Qt::black);
  // A text broken into lines at blanks to fit the width, from its top-left corner;
  // returns the height it takes, mm.
  double WrappedText(QPointF topLeft, double width, const QString& text, const QFont& font);
  void Line(QPointF from, QPointF to, double widthMm, const QColor& color = Qt::black);
  void FillRect(const QRectF& box, const QColor& color);
  // A frame drawn inside the box's edge.
  void FrameRect(const QRectF& box, double widthMm, const QColor& color = Qt::black);

  // The part `region` of a picture of `pictureSize` pixels, drawn by `draw` on a canvas
  // over this page, with its top-left corner at `topLeft` and `mmPerPixel` millimetres
  // for a picture pixel. Nothing outside the region reaches the page. An error of `draw`
  // ends the drawing there and goes on to the caller.
  void Picture(QPointF topLeft, double mmPerPixel, const QRect& region, QSize pictureSize,
               const std::function<void(Canvas&)>& draw);

 private:
  QPainter& painter_;
  QSizeF area_;
  double units_per_mm_;
};

// Measures of texts on a page, mm, the same on every device (a page is laid out before
// it is known where it goes).
double PageLineHeight(const QFont& font);
double PageTextWidth(const QFont& font, const QString& text);
double PageWrappedHeight(const QFont& font, double width, const QString& text);
// The line under a page's title: "Исходные данные: <file name>    <rest>" (the rest is
// the date and what follows it), or the rest alone without a file. A file name too long
// for the width is shortened in its middle ("…"), so that the date always stays on the
// page and both ends of the name, its folder-like start and its ending, stay readable.
QString PageSourceLine(const QFont& font, double width, const QString& sourceName,
                       const QString& rest);

class ReportDocument {
 public:
  virtual ~ReportDocument() = default;
  // The title recorded in the PDF file.
  virtual QString Title() const = 0;
  virtual int PageCount() const = 0;
  virtual QPageLayout::Orientation PageOrientation(int index) const = 0;
  // Draws page `index` (0 ... PageCount() - 1).
  virtual void DrawPage(ReportPage& page, int index) const = 0;
};

// The document as the bytes of a PDF file: A4 pages, vector drawing and text. Raises an
// error of a page's drawing.
QByteArray ReportPdf(const ReportDocument& document);
// Prints the document on a paged device already set up (a printer: a real one, a
// print-to-file one or the preview's): the page size becomes A4 with the report's
// margins, the orientation the one of each page.
void PrintReport(QPagedPaintDevice& printer, const ReportDocument& document);

}  // namespace mirvel
