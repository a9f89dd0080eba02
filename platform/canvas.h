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
//
// A picture redrawn again and again over the same ground (the plan: white, its frame
// and its grid, with the traverse and points over it) is drawn in frames. The ground,
// rows of a few patterns, is painted once; within a frame the drawing calls are taken
// down, and at its end compared with those of the last frame: the ground is put back
// and drawn over anew only where the two differ. The pixels are those of painting
// everything afresh, at the cost of what changed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QString>

class QPainterPath;

namespace mirvel {

enum class BrushStyle { Solid, Clear, BackwardDiagonal };

// The region the boxes cover, made at once in QRegion's own form (joining boxes one by
// one to a region costs as much again for every box already in it).
QRegion RegionOf(std::span<const QRect> boxes);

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
  const QImage& Image() const {
    Unblank();
    return image_;
  }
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
  // Each line in turn as MoveTo(line.p1()), LineTo(line.p2()) would draw it (one painter
  // for them all: hundreds of short chords of a circle cost little more than one).
  void Lines(std::span<const QLine> lines);
  QPoint PenPosition() const { return pen_position_; }
  void Rectangle(int x1, int y1, int x2, int y2);
  void Polygon(const std::vector<QPoint>& corners);
  void TextOut(int x, int y, const QString& text);
  // Vertical lines in the pen colour at the given columns, each from row `top` down to
  // row `bottom` exclusive: the pixels of MoveTo(x, top), LineTo(x, bottom) for every x,
  // drawn row by row, which is far cheaper for many lines (the plan's grid on a page).
  void VerticalLines(const std::vector<int>& columns, int top, int bottom);

  // Fills the whole picture with one colour (no pen), the cheapest way to blank it.
  void Fill(const QColor& color);

  // A ground for the whole picture: each row a copy of one of a few patterns, each
  // pattern Width() pixels.
  struct Ground {
    std::vector<std::vector<QRgb>> patterns;
    std::vector<std::uint8_t> rows;  // Height() pattern numbers, top row first
  };
  // Between BeginFrame and EndFrame the drawing calls are taken down instead of drawn
  // (Image() shows the last frame meanwhile); EndFrame draws the frame. A frame's
  // drawing starts with its ground: UseGround when the last frame's ground serves
  // again, else PaintGround. The font is not changed within a frame (doing so draws
  // what came before at once). On a painter target frames change nothing.
  void BeginFrame();
  void EndFrame();
  // A frame for the life of the object; it is drawn also when an error ends the drawing.
  class Frame {
   public:
    explicit Frame(Canvas& canvas) : canvas_(canvas) { canvas_.BeginFrame(); }
    ~Frame() { canvas_.EndFrame(); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

   private:
    Canvas& canvas_;
  };
  // Within a frame, when the last frame's ground has this key: the frame is drawn over
  // it too, and true. Otherwise false (outside a frame always).
  bool UseGround(const std::string& key);
  // The whole picture from the ground, kept under the key for the frames to come;
  // outside a frame painted at once and not kept. Either ground hides what was drawn
  // in the frame before it.
  void PaintGround(std::string key, Ground ground);
  // Drops the ground kept: the next frame paints its ground whole.
  void ForgetGround();

  // What changed in the picture since the last call, for a view that shows it: the
  // whole picture, or the pixels within the listed rectangles.
  struct Changes {
    bool everything = true;
    std::vector<QRect> rects;
  };
  Changes TakeChanges();

  void SetTextRecording(bool on) { record_texts_ = on; }
  const std::vector<TextCall>& RecordedTexts() const { return texts_; }
  void ClearRecordedTexts() { texts_.clear(); }

 private:
  struct TextStamp;
  // One drawing call with everything it depends on resolved: what a frame takes down.
  struct DrawOp {
    enum class Kind : std::uint8_t { Line, VerticalLines, Rectangle, Polygon, Text, Fill };
    Kind kind = Kind::Line;
    BrushStyle brush_style = BrushStyle::Solid;
    bool opaque = false;  // a text on its brush colour
    QRgb pen = 0;
    QRgb brush = 0;
    QRgb font = 0;
    std::uint32_t font_generation = 0;
    // Line: from a to b. Rectangle: corners a and b, b excluded. Text: its top-left
    // corner a. Vertical lines: rows a.y() to b.y(), b excluded.
    QPoint a;
    QPoint b;
    std::vector<QPoint> corners;  // polygon
    std::vector<int> columns;     // vertical lines
    QString text;
    QRect bounds;  // every pixel it may set lies within, within the picture
    // A text's stamp once looked up, while the store of stamps is that generation: a
    // text is bounded and then drawn, one look-up for both.
    mutable const TextStamp* stamp = nullptr;
    mutable std::uint32_t stamp_generation = 0;

    bool operator==(const DrawOp& other) const;  // the same drawing, bounds aside
  };
  // Takes the call down within a frame, else draws it now.
  void Draw(DrawOp op);
  QRect BoundsOf(const DrawOp& op);
  // The boxes holding every pixel the call may set: its bounds, or pieces along a line.
  void DamageOf(const DrawOp& op, std::vector<QRect>& boxes) const;
  // Draws the call on the picture, within the clip when there is one; lines and
  // polygons go through `painter`, begun at the first of them.
  void Execute(const DrawOp& op, std::optional<QPainter>& painter);
  void ExecuteLine(const DrawOp& op, std::optional<QPainter>& painter);
  void ExecuteRectangle(const DrawOp& op);
  void ExecutePolygon(const DrawOp& op, std::optional<QPainter>& painter);
  QPainter& PainterOnPicture(std::optional<QPainter>& painter);
  // Every call drawn in turn with one painter.
  void DrawAll(const std::vector<DrawOp>& ops);
  void PaintWholeGround();
  void NoteChange(const QRect& box);
  void NoteChanges(const std::vector<QRect>& boxes);

  // Direct pixel spans (inclusive ends, clipped to the picture and to the clip): the
  // straight lines of the sheet and the plan grid are drawn this way, without a painter.
  template <class Span>
  void ForEachSpan(long long y, long long x_first, long long x_last, Span span) const;
  bool InClip(int x, int y) const;
  void SetPixelRow(long long y, long long x_first, long long x_last, QRgb rgb);
  void SetPixelColumn(long long x, long long y_first, long long y_last, QRgb rgb);
  void FillArea(long long x_first, long long y_first, long long x_last, long long y_last, QRgb rgb,
                BrushStyle style);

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

  // A new picture is white; it is made white only when first read or drawn on, so that
  // a picture painted whole before it is first shown never costs a fill (nor, at
  // start-up, the memory of one).
  void Unblank() const;
  mutable QImage image_;
  mutable bool blank_ = false;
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
    bool covers_all = false;  // every pixel fully covered: its rows are copied as they are
  };
  struct TextStampKey {
    QString text;
    QRgb font;
    QRgb background;
    bool opaque;
    bool operator==(const TextStampKey& other) const = default;
  };
  struct TextStampKeyHash {
    std::size_t operator()(const TextStampKey& key) const;
  };
  const TextStamp& StampOf(const QString& text, QRgb font, QRgb background, bool opaque);
  // The stamp of a text call, looked up once for the call.
  const TextStamp& StampOf(const DrawOp& op);
  // The rectangle the stamp covers with its top-left text corner at (x, y).
  static QRect StampBox(const TextStamp& stamp, int x, int y);
  void Stamp(const TextStamp& stamp, int x, int y);
  std::unordered_map<TextStampKey, TextStamp, TextStampKeyHash> text_stamps_;
  std::uint32_t stamp_generation_ = 1;  // counts the clearings of text_stamps_

  std::string ground_key_;  // empty: no ground kept
  Ground ground_;
  std::vector<DrawOp> last_ops_;  // the last frame, drawn over the ground kept
  bool in_frame_ = false;
  enum class FrameGround { None, Kept, New } frame_ground_ = FrameGround::None;
  std::string frame_ground_key_;
  Ground frame_ground_new_;
  std::vector<DrawOp> frame_ops_;
  std::uint32_t font_generation_ = 0;
  // While a frame is drawn only where it differs from the last: those parts, disjoint.
  const std::vector<QRect>* clip_ = nullptr;
  QRegion clip_region_;
  // The call being drawn sets pixels within those parts only (it is one of the calls
  // that differ, whose own boxes made them): Qt may draw it without the clip, which
  // costs it much on a line.
  bool within_clip_ = false;
  std::vector<QRect> line_boxes_;  // a line's boxes while BoundsOf works out its bounds
  bool view_everything_ = true;    // the whole picture changed since TakeChanges
  std::vector<QRect> view_changes_;
};

}  // namespace mirvel
