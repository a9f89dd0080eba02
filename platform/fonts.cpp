#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>
#include <cmath>

namespace mirvel {
namespace {

// The designed face's strike: 8 pt at 96 dpi, measured from accent top to descender
// bottom. Qt registers a bitmap-only face at its first strike, this one.
constexpr int kDesignedStrikePixels = 13;
// 8 pt at 96 dpi as an outline face's em: as tall in its capitals as the designed
// strike, and Liberation Sans about 2 per cent wider; drawn 3 per cent narrower, its
// captions take no more room than the layout gives the designed ones.
constexpr int kOutlinePixels = 11;
constexpr int kOutlineStretch = 97;

const char kDesignedFamily[] = "MS Sans Serif";
const char kOutlineFamily[] = "Liberation Sans";
const char kSystemFamily[] = "Sans Serif";

bool designed_loaded = false;
WindowFace current_face = WindowFace::Outline;

bool LoadDesignedFace(const QString& file) {
  if (designed_loaded) return true;
  if (!QFile::exists(file)) return false;
  const int id = QFontDatabase::addApplicationFont(file);
  designed_loaded = id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(
                                   QString::fromLatin1(kDesignedFamily));
  return designed_loaded;
}

// A list of families rather than a look-up of the installed ones: asking the font
// database up front would load every font's description at start-up, while the list is
// resolved only when the first text is measured or drawn.
QFont OutlineFont() {
  QFont font;
  font.setFamilies({QString::fromLatin1(kOutlineFamily), QString::fromLatin1(kSystemFamily)});
  font.setPixelSize(kOutlinePixels);
  font.setStretch(kOutlineStretch);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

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

WindowFace FaceForScreen(bool designedAvailable, double devicePixelRatio) {
  // Only a ratio of exactly one draws the strike's pixels as screen pixels.
  const bool oneToOne = std::abs(devicePixelRatio - 1.0) < 1e-6;
  return designedAvailable && oneToOne ? WindowFace::Designed : WindowFace::Outline;
}

WindowFace SetUpWindowFace(double devicePixelRatio, const QString& designedFile) {
  // The file is opened only where it will be used: start-up pays for nothing else.
  const bool wanted = FaceForScreen(true, devicePixelRatio) == WindowFace::Designed;
  current_face = FaceForScreen(wanted && LoadDesignedFace(designedFile), devicePixelRatio);
  return current_face;
}

WindowFace CurrentWindowFace() { return current_face; }

bool UseWindowFace(WindowFace face) {
  if (face == WindowFace::Designed && !LoadDesignedFace(QString::fromLatin1(kDesignedFontFile)))
    return false;
  current_face = face;
  return true;
}

QFont DefaultFont() {
  if (current_face == WindowFace::Outline) return OutlineFont();
  QFont font;
  font.setFamilies({QString::fromLatin1(kDesignedFamily), QString::fromLatin1(kOutlineFamily),
                    QString::fromLatin1(kSystemFamily)});
  font.setPixelSize(kDesignedStrikePixels);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont BoldDefaultFont() {
  // The designed face has no bold strike, and Qt does not embolden its bitmaps: bold
  // texts take the outline face's bold in either face.
  QFont font = OutlineFont();
  font.setBold(true);
  return font;
}

QFont PictureFont() {
  QFont font = DefaultFont();
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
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
  if (!*found) {
    page.setFamilies(OutlineFamilies());
    // The designed face's strike stands for the outline face's smaller em.
    if (font.families().value(0) == QLatin1String(kDesignedFamily) &&
        font.pixelSize() == kDesignedStrikePixels)
      page.setPixelSize(kOutlinePixels);
  }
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
