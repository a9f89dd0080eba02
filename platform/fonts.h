#pragma once
// The windows' fonts. Every window, the coordinate sheet and the plan were laid out for
// "MS Sans Serif" 8 pt: a bitmap face whose 13-pixel strike (11-pixel capitals, 13 pixels
// from the top of the accents to the bottom of the descenders) shows each pixel of the
// design as one pixel of the screen. Debian's fonts-wine ships that face; fontconfig does
// not index its folder, so the program loads the file itself.
//
// Where the designed face cannot be shown pixel for pixel (the file is missing, or the
// screen scales: Qt then scales the painter, and a bitmap strike would be drawn unscaled
// between scaled advances) the windows use an outline face of about the same width at
// the same 11-pixel size: Liberation Sans, and failing that the system's sans serif.
// Pixel sizes throughout, so that the designed pixel positions hold at any screen dpi.

#include <thread>

#include <QFont>
#include <QString>

namespace mirvel {

enum class WindowFace {
  Designed,  // "MS Sans Serif", its 13-pixel strike
  Outline,   // Liberation Sans 11 px, then the system's sans serif 11 px
};

// Where Debian's fonts-wine puts the designed face.
inline constexpr char kDesignedFontFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The face for a screen of this device pixel ratio when the designed face is (or is not)
// available: the designed one only where its strike meets the screen pixel for pixel.
WindowFace FaceForScreen(bool designedAvailable, double devicePixelRatio);

// At start-up, before any window exists: loads the designed face from `designedFile`
// when the screen shows it pixel for pixel and the file loads, and makes the chosen face
// the one the functions below give. The outline face costs nothing to set up: it is
// resolved when the first text is measured.
WindowFace SetUpWindowFace(double devicePixelRatio,
                           const QString& designedFile = QString::fromLatin1(kDesignedFontFile));

// The face the functions below give now.
WindowFace CurrentWindowFace();
// Switches the face for windows made from now on (tests lay the windows out in both).
// The designed face needs its file loaded first; returns false, changing nothing, when it
// is not.
bool UseWindowFace(WindowFace face);

QFont DefaultFont();
// Bold captions and the results summary: the outline face's bold in either face.
QFont BoldDefaultFont();
// Plain one-colour glyphs for the pictures (sheet, plan): no antialiasing.
QFont PictureFont();

// Reads the system's font configuration (some fifty files of settings) on a thread of
// its own, begun before the application object and waited for before the first window
// is made: the two take milliseconds each, and no window can be measured or drawn before
// the fonts are known. The thread touches nothing of the program.
class FontConfigurationReader {
 public:
  FontConfigurationReader();
  ~FontConfigurationReader() { Wait(); }
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  void Wait();

 private:
  std::thread thread_;
};

// A font as it is written on a page (PDF, printer): the same family when it has
// outlines, otherwise an outline sans serif of the same size, so that the text of a
// page stays text that can be selected and searched rather than bitmaps.
QFont PageFontFor(const QFont& font);
// The outline sans serif of a page's own texts (titles, summaries), in points.
QFont PageTextFont(double points, bool bold = false);

}  // namespace mirvel
