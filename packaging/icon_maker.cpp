// Draws the program's icon: a closed traverse of five stations on a sheet, with the
// tie line to point A; and the icon of its data files (".thv"): a page with a folded
// corner carrying the same traverse. One drawing serves every size; the SVGs are
// written from the same figures. Usage: icon_maker OUT_DIR
#include <iterator>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextStream>

namespace {

// The figure on a 64 x 64 design grid.
const QPointF kStations[] = {{14, 40}, {24, 14}, {46, 12}, {54, 34}, {36, 52}};
const QPointF kPointA{8, 58};
const QColor kSheet(0xF4, 0xF1, 0xE6);
const QColor kBorder(0x5A, 0x55, 0x48);
const QColor kTraverse(0x00, 0x80, 0x00);
const QColor kTie(0xC0, 0x20, 0x20);

// Scaling the painter first turns every later coordinate and pen width into grid units. At size 16
// the factor is 0.25, so the 2-unit border comes out half a pixel wide. The scale multiplies
// whatever transform is already set, so the painter must arrive fresh.
void Paint(QPainter& painter, double size) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(QPen(kBorder, 2));
  painter.setBrush(kSheet);
  painter.drawRoundedRect(QRectF(3, 3, 58, 58), 6, 6);
  // The tie goes down before the traverse and the markers, which then cover both its ends.
  painter.setPen(QPen(kTie, 2, Qt::DashLine));
  painter.drawLine(kPointA, kStations[0]);
  painter.setPen(QPen(kTraverse, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(QPolygonF({kStations[0], kStations[1], kStations[2], kStations[3], kStations[4]}));
  painter.setPen(QPen(kTraverse, 2));
  // The white fill hides the line ends inside each circle. The brush stays set for A's marker
  // below.
  painter.setBrush(Qt::white);
  for (const QPointF& station : kStations) painter.drawEllipse(station, 3.5, 3.5);
  painter.setPen(QPen(kTie, 2));
  painter.drawEllipse(kPointA, 3, 3);
}

// The data file: a page on the 64 x 64 grid, its top right corner folded, with the
// program's traverse drawn smaller in its lower part.
const QPointF kPage[] = {{12, 4}, {40, 4}, {52, 16}, {52, 60}, {12, 60}};
const QPointF kFold[] = {{40, 4}, {40, 16}, {52, 16}};
const QColor kPaper(0xFF, 0xFF, 0xFF);
// Where the traverse stands on the page, and its scale.
constexpr double kFigureLeft = 14;
constexpr double kFigureTop = 18;
// The mapped stations span 22.4 to 46.4 across and 25.2 to 49.2 down, so they clear the page's
// edges and the fold, which ends at 16.
constexpr double kFigureScale = 0.6;

// Shrinks about the grid's origin, then shifts: station (14, 40) gives 14 + 8.4 = 22.4 and 18 + 24
// = 42. The PNG and the SVG both use it, so their figures agree.
QPointF OnPage(const QPointF& point) {
  return {kFigureLeft + point.x() * kFigureScale, kFigureTop + point.y() * kFigureScale};
}

void PaintDataFile(QPainter& painter, double size) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(QPen(kBorder, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(kPaper);
  painter.drawPolygon(kPage, 5);
  // Only the brush changes, so the fold keeps the page's outline pen. Its long side from (40, 4)
  // to (52, 16) falls on the page's cut corner.
  painter.setBrush(kSheet);
  painter.drawPolygon(kFold, 3);
  QPolygonF figure;
  for (const QPointF& station : kStations) figure << OnPage(station);
  painter.setPen(QPen(kTraverse, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(figure);
  painter.setPen(QPen(kTraverse, 1.5));
  painter.setBrush(Qt::white);
  // These are already page positions, so the radius 2.5 is in grid units and not reduced by
  // kFigureScale.
  for (const QPointF& station : figure) painter.drawEllipse(station, 2.5, 2.5);
}

// Writes the pairs an SVG points attribute takes: kFold gives "40,4 40,16 52,16". arg() uses a
// decimal point whatever the system's locale, so a comma only parts x from y.
QString Points(const QPointF* points, int count) {
  QString text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += QLatin1Char(' ');
    text += QStringLiteral("%1,%2").arg(points[i].x()).arg(points[i].y());
  }
  return text;
}

QString DataFileSvg() {
  QPointF figure[std::size(kStations)];
  for (std::size_t i = 0; i < std::size(kStations); ++i) figure[i] = OnPage(kStations[i]);
  QString svg;
  QTextStream out(&svg);
  // The viewBox is the design grid itself, so the figures go in unscaled. SVG paints elements in
  // document order, hence the same sequence as in PaintDataFile.
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
      << "  <polygon points=\"" << Points(kPage, 5) << "\" fill=\"" << kPaper.name() << "\" stroke=\""
      << kBorder.name() << "\" stroke-width=\"2\"/>\n"
      << "  <polygon points=\"" << Points(kFold, 3) << "\" fill=\"" << kSheet.name() << "\" stroke=\""
      << kBorder.name() << "\" stroke-width=\"2\"/>\n"
      << "  <polygon points=\"" << Points(figure, static_cast<int>(std::size(figure)))
      << "\" fill=\"none\" stroke=\"" << kTraverse.name()
      << "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n";
  for (const QPointF& s : figure) {
    out << "  <circle cx=\"" << s.x() << "\" cy=\"" << s.y() << "\" r=\"2.5\" fill=\"#ffffff\" stroke=\""
        << kTraverse.name() << "\" stroke-width=\"1.5\"/>\n";
  }
  out << "</svg>\n";
  return svg;
}

QString Svg() {
  QString points;
  // Each pair leaves a space behind it; trimmed() below drops the last one.
  for (const QPointF& s : kStations) points += QStringLiteral("%1,%2 ").arg(s.x()).arg(s.y());
  QString svg;
  QTextStream out(&svg);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
      << "  <rect x=\"3\" y=\"3\" width=\"58\" height=\"58\" rx=\"6\" fill=\"" << kSheet.name()
      << "\" stroke=\"" << kBorder.name() << "\" stroke-width=\"2\"/>\n"
      << "  <line x1=\"" << kPointA.x() << "\" y1=\"" << kPointA.y() << "\" x2=\"" << kStations[0].x()
      << "\" y2=\"" << kStations[0].y() << "\" stroke=\"" << kTie.name()
      << "\" stroke-width=\"2\" stroke-dasharray=\"4 2\"/>\n"
      << "  <polygon points=\"" << points.trimmed() << "\" fill=\"none\" stroke=\"" << kTraverse.name()
      << "\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
  for (const QPointF& s : kStations) {
    out << "  <circle cx=\"" << s.x() << "\" cy=\"" << s.y() << "\" r=\"3.5\" fill=\"#ffffff\" stroke=\""
        << kTraverse.name() << "\" stroke-width=\"2\"/>\n";
  }
  out << "  <circle cx=\"" << kPointA.x() << "\" cy=\"" << kPointA.y() << "\" r=\"3\" fill=\"#ffffff\" stroke=\""
      << kTie.name() << "\" stroke-width=\"2\"/>\n"
      << "</svg>\n";
  return svg;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The platform is chosen when the application object is constructed, so this must come first. It
  // lets the tool run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  // Exit codes: 2 for a missing argument, 1 as soon as a file cannot be saved or opened, 0
  // otherwise. Files written before a failure stay.
  if (argc < 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  // Ties a file name stem to its two outputs; both functions must draw the same figure.
  struct Icon {
    const char* name;
    void (*paint)(QPainter&, double);
    QString (*svg)();
  };
  const Icon icons[] = {{"mirvel", Paint, Svg},
                        {"application-x-mirvel-thv", PaintDataFile, DataFileSvg}};
  for (const Icon& icon : icons) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      // A new QImage holds uninitialised pixels; without the fill the area outside the sheet or
      // page would show them.
      image.fill(Qt::transparent);
      QPainter painter(&image);
      icon.paint(painter, size);
      painter.end();
      const QString name = QStringLiteral("%1-%2.png").arg(QLatin1String(icon.name)).arg(size);
      if (!image.save(out.filePath(name))) return 1;
    }
    QFile svg(out.filePath(QLatin1String(icon.name) + QStringLiteral(".svg")));
    if (!svg.open(QIODevice::WriteOnly)) return 1;
    svg.write(icon.svg().toUtf8());
  }
  return 0;
}
