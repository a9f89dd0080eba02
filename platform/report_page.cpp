#include "platform/report_page.h"

#include <algorithm>

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "core/errors.h"
#include "platform/canvas.h"
#include "platform/fonts.h"

namespace mirvel {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// Device units of a PDF page: fine enough that no position on the page is rounded
// visibly (a unit is 0.02 mm).
constexpr int kPdfResolution = 1200;

// Texts are measured on a picture of the PDF's resolution.
constexpr double kMeasureUnitsPerMm = kPdfResolution / kMillimetresPerInch;
const QImage& MeasuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = static_cast<int>(kPdfResolution / kMillimetresPerInch * 1000 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return device;
}

QPageLayout ReportLayout(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation,
                     QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                     QPageLayout::Millimeter);
}

// Draws every page through a painter already begun on the device; `nextPage` turns to
// the following page in the given orientation.
template <class Device, class NextPage>
void DrawPages(const ReportDocument& document, Device& device, QPainter& painter,
               NextPage nextPage) {
  for (int index = 0; index < document.PageCount(); ++index) {
    if (index > 0) nextPage(document.PageOrientation(index));
    const double unitsPerMm = device.logicalDpiX() / kMillimetresPerInch;
    const QSizeF area(device.width() / unitsPerMm, device.height() / unitsPerMm);
    painter.save();
    ReportPage page(painter, area, unitsPerMm);
    try {
      document.DrawPage(page, index);
    } catch (...) {
      painter.restore();
      throw;
    }
    painter.restore();
  }
}

}  // namespace

QSizeF PrintableA4(QPageLayout::Orientation orientation) {
  return ReportLayout(orientation).paintRect(QPageLayout::Millimeter).size();
}

QFont PageTitleFont() { return PageTextFont(12, true); }
QFont PageBodyFont(bool bold) { return PageTextFont(9, bold); }

ReportPage::ReportPage(QPainter& painter, QSizeF areaMm, double unitsPerMm)
    : painter_(painter), area_(areaMm), units_per_mm_(unitsPerMm) {}

double PageLineHeight(const QFont& font) {
  return QFontMetricsF(font, &MeasuringDevice()).lineSpacing() / kMeasureUnitsPerMm;
}

double PageTextWidth(const QFont& font, const QString& text) {
  return QFontMetricsF(font, &MeasuringDevice()).horizontalAdvance(text) / kMeasureUnitsPerMm;
}

QString PageSourceLine(const QFont& font, double width, const QString& sourceName,
                       const QString& rest) {
  if (sourceName.isEmpty()) return rest;
  const QString label = QStringLiteral("Исходные данные: ");
  const QString gap = QStringLiteral("    ");
  const double room = width - PageTextWidth(font, label + gap + rest);
  const QString name =
      QFontMetricsF(font, &MeasuringDevice())
          .elidedText(sourceName, Qt::ElideMiddle, std::max(room, 0.0) * kMeasureUnitsPerMm);
  return label + name + gap + rest;
}

double PageWrappedHeight(const QFont& font, double width, const QString& text) {
  const QRectF bounds = QFontMetricsF(font, &MeasuringDevice())
                            .boundingRect(QRectF(0, 0, width * kMeasureUnitsPerMm, 1e9),
                                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return bounds.height() / kMeasureUnitsPerMm;
}

double ReportPage::WrappedText(QPointF topLeft, double width, const QString& text,
                               const QFont& font) {
  const double height = PageWrappedHeight(font, width, text);
  painter_.setFont(font);
  painter_.setPen(Qt::black);
  painter_.drawText(
      QRectF(topLeft * units_per_mm_, QSizeF(width * units_per_mm_, (height + 1) * units_per_mm_)),
      Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return height;
}

void ReportPage::Text(QPointF topLeft, const QString& text, const QFont& font,
                      const QColor& color) {
  const QFontMetricsF metrics(font, painter_.device());
  painter_.setFont(font);
  painter_.setPen(color);
  painter_.drawText(
      QPointF(topLeft.x() * units_per_mm_, topLeft.y() * units_per_mm_ + metrics.ascent()), text);
}

void ReportPage::Line(QPointF from, QPointF to, double widthMm, const QColor& color) {
  painter_.setPen(QPen(color, widthMm * units_per_mm_, Qt::SolidLine, Qt::FlatCap));
  painter_.drawLine(from * units_per_mm_, to * units_per_mm_);
}

void ReportPage::FillRect(const QRectF& box, const QColor& color) {
  painter_.fillRect(QRectF(box.topLeft() * units_per_mm_, box.size() * units_per_mm_), color);
}

void ReportPage::FrameRect(const QRectF& box, double widthMm, const QColor& color) {
  const double w = widthMm;
  FillRect(QRectF(box.left(), box.top(), box.width(), w), color);
  FillRect(QRectF(box.left(), box.bottom() - w, box.width(), w), color);
  FillRect(QRectF(box.left(), box.top(), w, box.height()), color);
  FillRect(QRectF(box.right() - w, box.top(), w, box.height()), color);
}

void ReportPage::Picture(QPointF topLeft, double mmPerPixel, const QRect& region, QSize pictureSize,
                         const std::function<void(Canvas&)>& draw) {
  painter_.save();
  const double scale = mmPerPixel * units_per_mm_;
  painter_.translate(topLeft * units_per_mm_);
  painter_.scale(scale, scale);
  painter_.translate(-region.x(), -region.y());
  painter_.setClipRect(QRectF(region), Qt::IntersectClip);
  try {
    Canvas canvas(painter_, pictureSize.width(), pictureSize.height());
    draw(canvas);
  } catch (...) {
    painter_.restore();
    throw;
  }
  painter_.restore();
}

QByteArray ReportPdf(const ReportDocument& document) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(document.Title());
    writer.setCreator(QStringLiteral("Mirvel"));
    writer.setPageLayout(ReportLayout(document.PageCount() > 0 ? document.PageOrientation(0)
                                                               : QPageLayout::Portrait));
    QPainter painter(&writer);
    DrawPages(document, writer, painter, [&](QPageLayout::Orientation orientation) {
      writer.setPageLayout(ReportLayout(orientation));
      writer.newPage();
    });
  }
  return buffer.data();
}

void PrintReport(QPagedPaintDevice& printer, const ReportDocument& document) {
  printer.setPageLayout(
      ReportLayout(document.PageCount() > 0 ? document.PageOrientation(0) : QPageLayout::Portrait));
  QPainter painter;
  if (!painter.begin(&printer)) throw Error("Не удалось начать печать.");
  DrawPages(document, printer, painter, [&](QPageLayout::Orientation orientation) {
    printer.setPageOrientation(orientation);
    printer.newPage();
  });
}

}  // namespace mirvel
