#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

namespace mirvel {
namespace {
// 8 pt at 96 dpi: the character height the windows were laid out for.
constexpr int kDefaultFontPixels = 11;

// Outline families for pages, in order of preference: their widths are close to the
// windows' font, so page texts take the room the pictures were laid out for.
QStringList OutlineFamilies() {
  return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
          QStringLiteral("Sans Serif")};
}

bool HasOutlines(const QFont& font) {
  const QFontInfo info(font);
  return QFontDatabase::isSmoothlyScalable(info.family(), info.styleName());
}
}  // namespace

QFont DefaultFont() {
  static const QFont font = [] {
    // A list of families rather than a look-up of the installed ones: asking the font
    // database up front would load every font's description at start-up, while the
    // list is resolved only when the first text is measured or drawn.
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(kDefaultFontPixels);
    return f;
  }();
  return font;
}

QFont BoldDefaultFont() {
  QFont f = DefaultFont();
  f.setBold(true);
  return f;
}

QFont PictureFont() {
  QFont f = DefaultFont();
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

FontConfigurationReader::FontConfigurationReader() : thread_([] { FcInit(); }) {}

void FontConfigurationReader::Wait() {
  if (thread_.joinable()) thread_.join();
}

QFont PageFontFor(const QFont& font) {
  // Resolving a family is slow; a page asks for the same few fonts again and again.
  static QHash<QString, bool> outlines;
  const QString key = font.key();
  auto found = outlines.constFind(key);
  if (found == outlines.constEnd()) found = outlines.insert(key, HasOutlines(font));
  QFont page = font;
  page.setStyleStrategy(QFont::PreferDefault);
  if (!*found) page.setFamilies(OutlineFamilies());
  return page;
}

QFont PageTextFont(double points, bool bold) {
  QFont font;
  font.setFamilies(OutlineFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace mirvel
