// Writes the program's icon and the icon of its data files (".thv") for the icon theme,
// at every usual size and as SVG, from the drawings the windows show.
// Usage: icon_maker OUT_DIR
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "platform/program_icon.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  if (argc < 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  struct Icon {
    const char* name;
    void (*paint)(QPainter&, double);
    QString (*svg)();
  };
  const Icon icons[] = {
      {"mirvel", mirvel::PaintProgramIcon, mirvel::ProgramIconSvg},
      {"application-x-mirvel-thv", mirvel::PaintDataFileIcon, mirvel::DataFileIconSvg}};
  for (const Icon& icon : icons) {
    for (int size : mirvel::kProgramIconSizes) {
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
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
