#include "platform/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTextStream>

namespace mirvel {
namespace {

// The figure on a 64 x 64 design grid.
const QPointF kStations[] = {{14, 40}, {24, 14}, {46, 12}, {54, 34}, {36, 52}};
const QPointF kPointA{8, 58};
const QColor kSheet(0xF4, 0xF1, 0xE6);
const QColor kBorder(0x5A, 0x55, 0x48);
const QColor kTraverse(0x00, 0x80, 0x00);
const QColor kTie(0xC0, 0x20, 0x20);

// Paints at whatever size is asked for, so nothing is drawn before a window is shown.
class ProgramIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->save();
    const int side = std::min(rect.width(), rect.height());
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    PaintProgramIcon(*painter, side);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new ProgramIconEngine; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int size : kProgramIconSizes) sizes.append(QSize(size, size));
    return sizes;
  }

  QString key() const override { return QStringLiteral("mirvel-program-icon"); }
};

}  // namespace

void PaintProgramIcon(QPainter& painter, double size) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(QPen(kBorder, 2));
  painter.setBrush(kSheet);
  painter.drawRoundedRect(QRectF(3, 3, 58, 58), 6, 6);
  painter.setPen(QPen(kTie, 2, Qt::DashLine));
  painter.drawLine(kPointA, kStations[0]);
  painter.setPen(QPen(kTraverse, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(
      QPolygonF({kStations[0], kStations[1], kStations[2], kStations[3], kStations[4]}));
  painter.setPen(QPen(kTraverse, 2));
  painter.setBrush(Qt::white);
  for (const QPointF& station : kStations) painter.drawEllipse(station, 3.5, 3.5);
  painter.setPen(QPen(kTie, 2));
  painter.drawEllipse(kPointA, 3, 3);
}

QString ProgramIconSvg() {
  QString points;
  for (const QPointF& s : kStations) points += QStringLiteral("%1,%2 ").arg(s.x()).arg(s.y());
  QString svg;
  QTextStream out(&svg);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 "
         "64\">\n"
      << "  <rect x=\"3\" y=\"3\" width=\"58\" height=\"58\" rx=\"6\" fill=\"" << kSheet.name()
      << "\" stroke=\"" << kBorder.name() << "\" stroke-width=\"2\"/>\n"
      << "  <line x1=\"" << kPointA.x() << "\" y1=\"" << kPointA.y() << "\" x2=\""
      << kStations[0].x() << "\" y2=\"" << kStations[0].y() << "\" stroke=\"" << kTie.name()
      << "\" stroke-width=\"2\" stroke-dasharray=\"4 2\"/>\n"
      << "  <polygon points=\"" << points.trimmed() << "\" fill=\"none\" stroke=\""
      << kTraverse.name() << "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
  for (const QPointF& s : kStations) {
    out << "  <circle cx=\"" << s.x() << "\" cy=\"" << s.y()
        << "\" r=\"3.5\" fill=\"#ffffff\" stroke=\"" << kTraverse.name()
        << "\" stroke-width=\"2\"/>\n";
  }
  out << "  <circle cx=\"" << kPointA.x() << "\" cy=\"" << kPointA.y()
      << "\" r=\"3\" fill=\"#ffffff\" stroke=\"" << kTie.name() << "\" stroke-width=\"2\"/>\n"
      << "</svg>\n";
  return svg;
}

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

}  // namespace mirvel
