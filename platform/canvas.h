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
//
// The same drawing goes to a second target, a painter (a PDF page, a printer, a large
// picture), when the canvas is made over one: every call then draws the same geometry
// in picture-pixel units, a pixel being the unit square [x, x + 1) x [y, y + 1), as
// vector shapes and text (see canvas_painter.cpp). The drawing code never knows which
// target it draws on, except where it chooses a fast path of its own (DrawsPicture()).

#include <map>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

class QPainter;
class QPainterPath;

namespace mirvel {

enum class BrushStyle { Solid, Clear, BackwardDiagonal };

class Canvas {
 public:
  Canvas(int width, int height);
  // A canvas of width x height picture pixels drawn through the painter, whose transform
  // maps picture pixels onto its device; the canvas narrows the painter's clip to the
  // picture (callers keep a wider clip with save() and restore() around it). It has no
  // picture of its own (Image() is empty); the painter must outlive the canvas, and its
  // pen, brush and font are set anew by every call.
  Canvas(QPainter& painter, int width, int height);

  // Every text drawn, in order, for tests that check which text went where.
  struct TextCall {
    int x;
    int y;
    QString text;
    QColor color;
    bool opaque;
  };

  void Resize(int width, int height);  // keeps nothing of the old picture
  int Width() const { return painter_ ? painter_width_ : image_.width(); }
  int Height() const { return painter_ ? painter_height_ : image_.height(); }
  const QImage& Image() const { return image_; }
  // True when the canvas draws into its own picture, false when through a painter.
  bool DrawsPicture() const { return painter_ == nullptr; }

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
  // Vertical lines in the pen colour at the given columns, each from row `top` down to
  // row `bottom` exclusive: the pixels of MoveTo(x, top), LineTo(x, bottom) for every x,
  // drawn row by row, which is far cheaper for many lines (the plan's grid).
  void VerticalLines(const std::vector<int>& columns, int top, int bottom);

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

  // The painter target (canvas_painter.cpp): the same calls as shapes and text.
  void PainterLine(QPoint from, QPoint to);
  void PainterRectangle(long long x1, long long y1, long long x2, long long y2);
  void PainterPolygon(const std::vector<QPoint>& corners);
  void PainterText(int x, int y, const QString& text, bool opaque);
  void PainterVerticalLines(const std::vector<int>& columns, int top, int bottom);
  void PainterFill(const QColor& color);
  void FillWithBrush(const QPainterPath& shape);

  QPainter* painter_ = nullptr;
  int painter_width_ = 0;
  int painter_height_ = 0;
  QImage image_;
  QColor pen_color_{Qt::black};
  QColor brush_color_{Qt::white};
  BrushStyle brush_style_ = BrushStyle::Solid;
  QColor font_color_{Qt::black};
  QFont font_;
  QPoint pen_position_{0, 0};
  bool record_texts_ = false;
  std::vector<TextCall> texts_;

  // A text as the painter renders it, with its background when opaque, on a transparent
  // image; stamped wherever the same text is drawn again in the same colours (the plan
  // draws the same few hundred labels at every redraw). `origin` is where the text's
  // top-left corner lies in the image.
  struct TextStamp {
    QImage image;
    QPoint origin;
  };
  struct TextStampKey {
    QString text;
    QRgb font;
    QRgb background;
    bool opaque;
    bool operator<(const TextStampKey& other) const;
  };
  const TextStamp& StampOf(const QString& text, bool opaque);
  void Stamp(const TextStamp& stamp, int x, int y);
  std::map<TextStampKey, TextStamp> text_stamps_;
};

}  // namespace mirvel
