#include "drawing/coordinate_sheet.h"

#include <algorithm>
#include <string_view>

#include <QString>

#include "core/angles.h"
#include "core/number_text.h"

namespace mirvel {

namespace {

// The rules of the heading band and the columns, each drawn from its first point up to
// (not including) its second.
constexpr SheetRule kColumnRules[] = {
    {1, 60, 961, 60},     // bottom of the heading band
    {40, 1, 40, 600},     // left of the measured angles
    {40, 20, 200, 20},    // under "Горизонтальные углы"
    {200, 1, 200, 600},   // left of the direction angles
    {120, 20, 120, 600},  // between measured and corrected angles
    {280, 1, 280, 600},   // left of the rhumbs
    {360, 1, 360, 600},   // left of the distances
    {440, 1, 440, 600},   // left of the increments
    {760, 1, 760, 600},   // left of the coordinates
    {600, 20, 600, 600},  // between computed and corrected increments
    {520, 40, 520, 600},  // between computed dX and dY
    {680, 40, 680, 600},  // between corrected dX and dY
    {440, 20, 920, 20},  // under "Приращения координат" and "Координаты"
    {440, 40, 760, 40},   // under "Вычисленные" and "Исправленные"
    {840, 20, 840, 600},  // between X and Y
    {920, 1, 920, 600},   // left of the right-hand vertex labels
};

struct Heading {
  int x, y;
  std::string_view text;
};

// Line i of a column's own heading words.
constexpr std::string_view Words(SheetColumn column, int line) {
  return SheetColumnNamesOf(column).heading[static_cast<std::size_t>(line)];
}

// Where the heading band's words stand: the top-left corners of their texts.
constexpr Heading kHeadings[] = {
    {15, 17, Words(SheetColumn::Label, 0)},
    {1, 32, Words(SheetColumn::Label, 1)},
    {64, 4, kSheetAnglesHeading},
    {46, 32, Words(SheetColumn::MeasuredAngle, 0)},
    {122, 32, Words(SheetColumn::CorrectedAngle, 0)},
    {202, 17, Words(SheetColumn::DirectionAngle, 0)},
    {225, 32, Words(SheetColumn::DirectionAngle, 1)},
    {301, 24, Words(SheetColumn::Rhumb, 0)},
    {365, 10, Words(SheetColumn::Distance, 0)},
    {370, 24, Words(SheetColumn::Distance, 1)},
    {381, 38, Words(SheetColumn::Distance, 2)},
    {540, 4, kSheetIncrementsHeading},
    {485, 24, kSheetComputedIncrementsHeading},
    {475, 44, Words(SheetColumn::IncrementX, 0)},
    {555, 44, Words(SheetColumn::IncrementY, 0)},
    {643, 24, kSheetCorrectedIncrementsHeading},
    {635, 44, Words(SheetColumn::CorrectedIncrementX, 0)},
    {715, 44, Words(SheetColumn::CorrectedIncrementY, 0)},
    {810, 4, kSheetCoordinatesHeading},
    {798, 34, Words(SheetColumn::CoordX, 0)},
    {878, 34, Words(SheetColumn::CoordY, 0)},
    // The vertex labels again, right of the coordinates.
    {935, 17, Words(SheetColumn::Label, 0)},
    {921, 32, Words(SheetColumn::Label, 1)},
};

// Left edges of the value columns.
constexpr int kLabelLeftX = 15;
constexpr int kLabelRightX = 935;
constexpr int kMeasuredAngleX = 45;
constexpr int kCorrectedAngleX = 125;
constexpr int kDirectionAngleX = 205;
constexpr int kRhumbX = 285;
constexpr int kDistanceX = 365;
constexpr int kIncrementXX = 445;
constexpr int kIncrementYX = 525;
constexpr int kCorrectedIncrementXX = 605;
constexpr int kCorrectedIncrementYX = 685;
constexpr int kCoordXX = 765;
constexpr int kCoordYX = 845;

// Vertex row i (1 = A, 2 = the first B row, N + 2 = the last B row) spans
// y = 20i + 40 ... 20i + 60; side cell a spans y = 20a + 70 ... 20a + 90.
constexpr int VertexRowTextY(int i) { return 20 * i + 44; }
constexpr int VertexRowBottomY(int i) { return 20 * i + 60; }
constexpr int SideRowBottomY(int i) { return 20 * i + 70; }
constexpr int SideTextY(int a) { return 20 * a + 74; }

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Increments and coordinates are shown to the centimetre.
QString Centimetres(double metres) { return Text(NumberText(RoundToDecimals(2, metres))); }

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace

std::span<const SheetRule> SheetColumnRules() { return kColumnRules; }

int SheetVertexRowCount(int n, TraverseKind kind) {
  return kind == TraverseKind::Linked ? n + 3 : n + 2;
}

void DrawSheetGrid(Canvas& canvas, int n, TraverseKind kind) {
  canvas.SetBrushColor(Qt::white);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.Rectangle(0, 0, kSheetWidth, kSheetHeight);

  for (const SheetRule& rule : kColumnRules) Line(canvas, rule.x1, rule.y1, rule.x2, rule.y2);

  for (const Heading& heading : kHeadings) canvas.TextOut(heading.x, heading.y, Text(heading.text));

  const int rows = SheetVertexRowCount(n, kind);
  for (int i = 1; i <= rows; ++i) {
    const QString label = SheetVertexLabel(i, n, kind);
    canvas.TextOut(kLabelLeftX, VertexRowTextY(i), label);
    canvas.TextOut(kLabelRightX, VertexRowTextY(i), label);
    Line(canvas, 1, VertexRowBottomY(i), 200, VertexRowBottomY(i));
    Line(canvas, 761, VertexRowBottomY(i), 961, VertexRowBottomY(i));
    if (i != rows) Line(canvas, 200, SideRowBottomY(i), 761, SideRowBottomY(i));
  }

  canvas.SetBrushColor(Qt::red);
  canvas.SetBrushStyle(BrushStyle::BackwardDiagonal);
  // The side A-B has no rhumb, distance or increments, and A no coordinates.
  canvas.Polygon({{280, 60}, {280, 90}, {760, 90}, {760, 80}, {920, 80}, {920, 60}});
  if (kind == TraverseKind::Closed) {
    // A has no angles, and the first B row no measured angle (it shows the tie angle).
    canvas.Polygon({{40, 60}, {200, 60}, {200, 80}, {120, 80}, {120, 100}, {40, 100}});
  } else {
    // A has no angles; the angle at B is measured and corrected as the others.
    canvas.Polygon({{40, 60}, {200, 60}, {200, 80}, {40, 80}});
  }
  if (kind == TraverseKind::Linked) {
    // The side C-D has only its direction, and D no angles.
    const int sideTop = SideRowBottomY(rows - 1) - 20;
    canvas.Polygon({{280, sideTop}, {280, sideTop + 20}, {760, sideTop + 20}, {760, sideTop}});
    canvas.Polygon({{40, VertexRowBottomY(rows) - 20},
                    {40, VertexRowBottomY(rows)},
                    {200, VertexRowBottomY(rows)},
                    {200, VertexRowBottomY(rows) - 20}});
  } else if (kind == TraverseKind::Hanging) {
    // No angle is measured at the last point.
    canvas.Polygon({{40, VertexRowBottomY(rows) - 20},
                    {40, VertexRowBottomY(rows)},
                    {200, VertexRowBottomY(rows)},
                    {200, VertexRowBottomY(rows) - 20}});
  }
  // Below the last rows: the side columns end half a row above the vertex columns.
  const int vertexEnd = VertexRowBottomY(rows);
  const int sideEnd = vertexEnd - 10;
  if (vertexEnd < kSheetHeight) {
    canvas.Polygon({{1, vertexEnd},
                    {1, kSheetHeight},
                    {kSheetWidth, kSheetHeight},
                    {kSheetWidth, vertexEnd},
                    {760, vertexEnd},
                    {760, sideEnd},
                    {200, sideEnd},
                    {200, vertexEnd}});
  } else {
    canvas.Polygon({{200, sideEnd}, {200, vertexEnd}, {760, vertexEnd}, {760, sideEnd}});
  }

  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetBrushColor(Qt::white);
}

QString SheetVertexLabel(int row, int n, TraverseKind kind) {
  // Row 1 is A; row 2 + k is vertex k (B at both ends of a closed traverse).
  if (row == 1) return QStringLiteral("A");
  switch (kind) {
    case TraverseKind::Closed:
      break;
    case TraverseKind::Linked:
      if (row == 2) return QStringLiteral("B");
      if (row == n + 2) return QStringLiteral("C");
      if (row == n + 3) return QStringLiteral("D");
      return QString::number(row - 2);
    case TraverseKind::Hanging:
      if (row == 2) return QStringLiteral("B");
      return QString::number(row - 2);
  }
  return Text(VertexLabel(row - 2, n));
}

std::vector<SheetCell> SheetValueCells(const TraverseStore& store,
                                       const AdjustmentResults& results) {
  using C = SheetColumn;
  std::vector<SheetCell> cells;
  const TraverseKind kind = results.Kind;
  const bool closed = kind == TraverseKind::Closed;
  // Sheet line L: vertex row L / 2 + 1 when L is even, the side below it when odd.
  if (closed) {
    cells.push_back({kCorrectedAngleX, VertexRowTextY(2), 2, C::CorrectedAngle,
                     Text(DmsToText(store.TieAngle))});
  } else {
    // The angle at B as typed, and as corrected (a linked traverse corrects it).
    cells.push_back(
        {kMeasuredAngleX, VertexRowTextY(2), 2, C::MeasuredAngle, Text(DmsToText(store.TieAngle))});
    cells.push_back({kCorrectedAngleX, VertexRowTextY(2), 2, C::CorrectedAngle,
                     Text(DegreesToDmsText(store.CorrectedTieAngle))});
  }
  cells.push_back(
      {kDirectionAngleX, 70, 1, C::DirectionAngle, Text(DmsToText(results.DirectionAngleAB))});
  cells.push_back({kCoordXX, VertexRowTextY(2), 2, C::CoordX, Centimetres(store.PointB.X)});
  cells.push_back({kCoordYX, VertexRowTextY(2), 2, C::CoordY, Centimetres(store.PointB.Y)});

  // Sheet row a shows store slot k = a - 1: vertex k + 1 in vertex row a + 2 (line
  // 2a + 2), side k in side cell a (line 2a + 1).
  // The store holds 24 vertices; the data entry lets no larger count through.
  const int n = std::min(store.VertexCount, kMaxVertexCount);
  for (int a = 1; a <= n; ++a) {
    const int k = a - 1;
    const int vertexY = VertexRowTextY(a + 2);
    const int sideY = SideTextY(a);
    const int vertexLine = 2 * a + 2;
    const int sideLine = 2 * a + 1;
    // The last point of a hanging traverse has no angle.
    if (kind != TraverseKind::Hanging || a < n) {
      cells.push_back({kMeasuredAngleX, vertexY, vertexLine, C::MeasuredAngle,
                       Text(DegreesToDmsText(store.MeasuredAngles[k]))});
      cells.push_back({kCorrectedAngleX, vertexY, vertexLine, C::CorrectedAngle,
                       Text(DegreesToDmsText(store.CorrectedAngles[k]))});
    }
    cells.push_back({kDirectionAngleX, sideY, sideLine, C::DirectionAngle,
                     Text(DegreesToDmsText(store.DirectionAngles[k]))});
    cells.push_back({kRhumbX, sideY, sideLine, C::Rhumb,
                     Text(RhumbText(store.RhumbQuarters[k], store.Rhumbs[k]))});
    cells.push_back(
        {kDistanceX, sideY, sideLine, C::Distance, Text(NumberText(store.Distances[k]))});
    cells.push_back(
        {kIncrementXX, sideY, sideLine, C::IncrementX, Centimetres(store.IncrementsX[k])});
    cells.push_back(
        {kIncrementYX, sideY, sideLine, C::IncrementY, Centimetres(store.IncrementsY[k])});
    cells.push_back({kCorrectedIncrementXX, sideY, sideLine, C::CorrectedIncrementX,
                     Centimetres(store.CorrectedIncrementsX[k])});
    cells.push_back({kCorrectedIncrementYX, sideY, sideLine, C::CorrectedIncrementY,
                     Centimetres(store.CorrectedIncrementsY[k])});
    cells.push_back({kCoordXX, vertexY, vertexLine, C::CoordX, Centimetres(store.CoordsX[k])});
    cells.push_back({kCoordYX, vertexY, vertexLine, C::CoordY, Centimetres(store.CoordsY[k])});
  }
  if (kind == TraverseKind::Linked && store.Settings.EndOrientation) {
    // The side C-D by its known direction, and D as entered.
    cells.push_back({kDirectionAngleX, SideTextY(n + 1), 2 * n + 3, C::DirectionAngle,
                     Text(DmsToText(results.DirectionAngleCD))});
    const GroundPoint d = *store.Settings.EndOrientation;
    cells.push_back({kCoordXX, VertexRowTextY(n + 3), 2 * n + 4, C::CoordX, Centimetres(d.X)});
    cells.push_back({kCoordYX, VertexRowTextY(n + 3), 2 * n + 4, C::CoordY, Centimetres(d.Y)});
  }
  return cells;
}

void WriteSheetValues(Canvas& canvas, const TraverseStore& store,
                      const AdjustmentResults& results) {
  for (const SheetCell& cell : SheetValueCells(store, results)) {
    canvas.TextOut(cell.x, cell.y, cell.text);
  }
}

}  // namespace mirvel
