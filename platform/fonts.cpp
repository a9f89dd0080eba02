#include "platform/fonts.h"

#include <QFontDatabase>

namespace mirvel {
namespace {
// 8 pt at 96 dpi: the character height the windows were laid out for.
constexpr int kDefaultFontPixels = 11;
}  // namespace

QFont DefaultFont() {
  static const QFont font = [] {
    QFont f(QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))
                ? QStringLiteral("MS Sans Serif")
                : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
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

}  // namespace mirvel
