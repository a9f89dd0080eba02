#pragma once
// The windows' default font: "MS Sans Serif" 8 pt where installed, otherwise the
// system's sans serif at the same pixel height, 11 px (8 pt at 96 dpi). Pixel sizes,
// so windows that are not scaled keep their designed look at any dpi.

#include <thread>

#include <QFont>

namespace mirvel {

QFont DefaultFont();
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
