#pragma once
// A drawing canvas over a QImage with the pixel rules the sheet and the plan rely on:
// - a line from P1 to P2 leaves out P2 itself; the pen position moves to P2;
// - Rectangle(x1, y1, x2, y2) covers columns x1 ... x2-1 and rows y1 ... y2-1,
//   outlined with the pen and filled with the brush (nothing filled with a clear brush);
// - Polygon outlines with the pen (vertices included) and fills the inside with the
//   brush: solid, clear, or the backward-diagonal hatch "/" drawn without a background
//   (pixel (x, y) set when (x + y) % 8 == 7);
// - TextOut places the text by its top-left corner, in the font colour, on the brush
//   colour when the brush is solid and transparent when it is clear.
// Antialiasing is off. The pen is always one pixel wide.

#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

namespace mirvel {

enum class BrushStyle { Solid, Clear, BackwardDiagonal };

class Canvas {
 public:
  Canvas(int width, int height);

  // Every text drawn, in order, for tests that check which text went where.
  struct TextCall {
    int x;
    int y;
    QString text;
    QColor color;
    bool opaque;
  };

  void Resize(int width, int height);  // keeps nothing of the old picture
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  const QImage& Image() const { return image_; }

  void SetPenColor(const QColor& color) { pen_color_ = color; }
  QColor PenColor() const { return pen_color_; }
  void SetBrushColor(const QColor& color) { brush_color_ = color; }
  QColor BrushColor() const { return brush_color_; }
  void SetBrushStyle(BrushStyle style) { brush_style_ = style; }
  BrushStyle GetBrushStyle() const { return brush_style_; }
  void SetFontColor(const QColor& color) { font_color_ = color; }
  QColor FontColor() const { return font_color_; }
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  QPoint PenPosition() const { return pen_position_; }
  void Rectangle(int x1, int y1, int x2, int y2);
  void Polygon(const std::vector<QPoint>& corners);
  void TextOut(int x, int y, const QString& text);

  // Fills the whole picture with one colour (no pen), the cheapest way to blank it.
  void Fill(const QColor& color);

  void SetTextRecording(bool on) { record_texts_ = on; }
  const std::vector<TextCall>& RecordedTexts() const { return texts_; }
  void ClearRecordedTexts() { texts_.clear(); }

 private:
  // Direct pixel spans (inclusive ends, clipped to the picture): the straight lines
  // of the sheet and the plan grid are drawn this way, without a painter.
  void SetPixelRow(long long y, long long x_first, long long x_last, QRgb rgb);
  void SetPixelColumn(long long x, long long y_first, long long y_last, QRgb rgb);
  void FillArea(long long x_first, long long y_first, long long x_last, long long y_last);

  QImage image_;
  QColor pen_color_{Qt::black};
  QColor brush_color_{Qt::white};
  BrushStyle brush_style_ = BrushStyle::Solid;
  QColor font_color_{Qt::black};
  QFont font_;
  QPoint pen_position_{0, 0};
  bool record_texts_ = false;
  std::vector<TextCall> texts_;
};

}  // namespace mirvel
