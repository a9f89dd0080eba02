#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QStringList>

namespace mirvel {
namespace {
// 8 pt at 96 dpi: the character height the windows were laid out for.
constexpr int kDefaultFontPixels = 11;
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

}  // namespace mirvel
