// Writes the program's icon for the icon theme, at every usual size and as SVG.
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
  for (int size : mirvel::kProgramIconSizes) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    mirvel::PaintProgramIcon(painter, size);
    painter.end();
    if (!image.save(out.filePath(QStringLiteral("mirvel-%1.png").arg(size)))) return 1;
  }
  QFile svg(out.filePath(QStringLiteral("mirvel.svg")));
  if (!svg.open(QIODevice::WriteOnly)) return 1;
  svg.write(mirvel::ProgramIconSvg().toUtf8());
  return 0;
}
