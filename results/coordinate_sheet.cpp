#include "results/coordinate_sheet.h"

#include <algorithm>

#include <QString>

#include "core/angles.h"
#include "core/number_text.h"

namespace mirvel {

namespace {

struct Rule {
  int x1, y1, x2, y2;
};

// The rules of the heading band and the columns, each drawn from its first point up to
// (not including) its second.
constexpr Rule kColumnRules[] = {
    {1, 60, 961, 60},    // bottom of the heading band
    {40, 1, 40, 600},    // left of the measured angles
    {40, 20, 200, 20},   // under "Горизонтальные углы"
    {200, 1, 200, 600},  // left of the direction angles
    {120, 20, 120, 600}, // between measured and corrected angles
    {280, 1, 280, 600},  // left of the rhumbs
    {360, 1, 360, 600},  // left of the distances
    {440, 1, 440, 600},  // left of the increments
    {760, 1, 760, 600},  // left of the coordinates
    {600, 20, 600, 600}, // between computed and corrected increments
    {520, 40, 520, 600}, // between computed dX and dY
    {680, 40, 680, 600}, // between corrected dX and dY
    {440, 20, 920, 20},  // under "Приращения координат" and "Координаты"
    {440, 40, 760, 40},  // under "Вычисленные" and "Исправленные"
    {840, 20, 840, 600}, // between X and Y
    {920, 1, 920, 600},  // left of the right-hand vertex labels
};

struct Heading {
  int x, y;
  const char* text;
};

constexpr Heading kHeadings[] = {
    {15, 17, "№"},
    {1, 32, "вершин"},
    {64, 4, "Горизонтальные углы"},
    {46, 32, "Измеренные"},
    {122, 32, "Исправленные"},
    {202, 17, "Дирекционные"},
    {225, 32, "углы"},
    {301, 24, "Румбы"},
    {365, 10, "Горизонталь-"},
    {370, 24, "ные проло-"},
    {381, 38, "жения"},
    {540, 4, "Приращения координат"},
    {485, 24, "Вычисленные"},
    {475, 44, "dX"},
    {555, 44, "dY"},
    {643, 24, "Исправленные"},
    {635, 44, "dX"},
    {715, 44, "dY"},
    {810, 4, "Координаты"},
    {798, 34, "X"},
    {878, 34, "Y"},
    {935, 17, "№"},
    {921, 32, "вершин"},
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

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Increments and coordinates are shown to the centimetre.
SheetCell Centimetres(double metres) {
  const double shown = RoundToDecimals(2, metres);
  return {Text(NumberText(shown)), shown};
}

SheetCell Angle(const DmsAngle& angle) { return {Text(DmsToText(angle)), angle}; }

SheetCell AngleOfDegrees(double degrees) { return Angle(DegreesToDms(degrees)); }

SheetCell Name(const QString& name) { return {name, {}}; }

QString VertexLabel(int row, int n) {
  if (row == 1) return QStringLiteral("A");
  if (row == 2 || row == n + 2) return QStringLiteral("B");
  return Text(NumberText(row - 2));
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace

void DrawSheetGrid(Canvas& canvas, int n) {
  canvas.SetBrushColor(Qt::white);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.Rectangle(0, 0, kSheetWidth, kSheetHeight);

  for (const Rule& rule : kColumnRules) Line(canvas, rule.x1, rule.y1, rule.x2, rule.y2);

  for (const Heading& heading : kHeadings)
    canvas.TextOut(heading.x, heading.y, QString::fromUtf8(heading.text));

  for (int i = 1; i <= n + 2; ++i) {
    const QString label = VertexLabel(i, n);
    canvas.TextOut(kLabelLeftX, VertexRowTextY(i), label);
    canvas.TextOut(kLabelRightX, VertexRowTextY(i), label);
    Line(canvas, 1, VertexRowBottomY(i), 200, VertexRowBottomY(i));
    Line(canvas, 761, VertexRowBottomY(i), 961, VertexRowBottomY(i));
    if (i != n + 2) Line(canvas, 200, SideRowBottomY(i), 761, SideRowBottomY(i));
  }

  canvas.SetBrushColor(Qt::red);
  canvas.SetBrushStyle(BrushStyle::BackwardDiagonal);
  // The side A-B has no rhumb, distance or increments, and A no coordinates.
  canvas.Polygon({{280, 60}, {280, 90}, {760, 90}, {760, 80}, {920, 80}, {920, 60}});
  // A has no angles, and the first B row no measured angle (it shows the tie angle).
  canvas.Polygon({{40, 60}, {200, 60}, {200, 80}, {120, 80}, {120, 100}, {40, 100}});
  // Below the last rows: the side columns end half a row above the vertex columns.
  const int vertexEnd = 20 * n + 100;
  const int sideEnd = 20 * n + 90;
  canvas.Polygon({{1, vertexEnd},
                  {1, kSheetHeight},
                  {kSheetWidth, kSheetHeight},
                  {kSheetWidth, vertexEnd},
                  {760, vertexEnd},
                  {760, sideEnd},
                  {200, sideEnd},
                  {200, vertexEnd}});

  canvas.SetBrushStyle(BrushStyle::Clear);
  canvas.SetBrushColor(Qt::white);
}

QStringList SheetColumnTitles() {
  return {QStringLiteral("№ вершины"),           QStringLiteral("Измеренные углы"),
          QStringLiteral("Исправленные углы"),   QStringLiteral("Дирекционные углы"),
          QStringLiteral("Румбы"),               QStringLiteral("Горизонтальные проложения"),
          QStringLiteral("Вычисленные dX"),      QStringLiteral("Вычисленные dY"),
          QStringLiteral("Исправленные dX"),     QStringLiteral("Исправленные dY"),
          QStringLiteral("X"),                   QStringLiteral("Y")};
}

std::vector<SheetRow> SheetRows(const TraverseStore& store, const AdjustmentResults& results) {
  // The store holds 24 vertices; the data entry lets no larger count through.
  const int n = std::clamp(store.VertexCount, 0, kStoreCapacity);
  std::vector<SheetRow> rows;
  rows.reserve(static_cast<std::size_t>(2 * n + 3));

  SheetRow pointA;
  pointA.cells[kSheetVertex] = Name(QStringLiteral("A"));
  rows.push_back(pointA);
  SheetRow tieLine;
  tieLine.side = true;
  tieLine.cells[kSheetDirectionAngle] = Angle(results.DirectionAngleAB);
  rows.push_back(tieLine);
  SheetRow b;
  b.cells[kSheetVertex] = Name(QStringLiteral("B"));
  b.cells[kSheetCorrectedAngle] = Angle(store.TieAngle);
  b.cells[kSheetX] = Centimetres(store.PointB.X);
  b.cells[kSheetY] = Centimetres(store.PointB.Y);
  rows.push_back(b);

  // Sheet row r shows store slot k = r - 1: side k, then vertex k + 1.
  for (int row = 1; row <= n; ++row) {
    const std::size_t k = static_cast<std::size_t>(row - 1);
    SheetRow side;
    side.side = true;
    side.cells[kSheetDirectionAngle] = AngleOfDegrees(store.DirectionAngles[k]);
    SheetCell rhumb = AngleOfDegrees(store.Rhumbs[k]);
    rhumb.text = Text(store.RhumbQuarters[k]) + QLatin1Char(':') + rhumb.text;
    side.cells[kSheetRhumb] = rhumb;
    side.cells[kSheetDistance] = {Text(NumberText(store.Distances[k])), store.Distances[k]};
    side.cells[kSheetIncrementX] = Centimetres(store.IncrementsX[k]);
    side.cells[kSheetIncrementY] = Centimetres(store.IncrementsY[k]);
    side.cells[kSheetCorrectedIncrementX] = Centimetres(store.CorrectedIncrementsX[k]);
    side.cells[kSheetCorrectedIncrementY] = Centimetres(store.CorrectedIncrementsY[k]);
    rows.push_back(side);

    SheetRow vertex;
    vertex.cells[kSheetVertex] = Name(VertexLabel(row + 2, n));
    vertex.cells[kSheetMeasuredAngle] = AngleOfDegrees(store.MeasuredAngles[k]);
    vertex.cells[kSheetCorrectedAngle] = AngleOfDegrees(store.CorrectedAngles[k]);
    vertex.cells[kSheetX] = Centimetres(store.CoordsX[k]);
    vertex.cells[kSheetY] = Centimetres(store.CoordsY[k]);
    rows.push_back(vertex);
  }
  return rows;
}

void WriteSheetValues(Canvas& canvas, const TraverseStore& store,
                      const AdjustmentResults& results) {
  const std::vector<SheetRow> rows = SheetRows(store, results);
  const auto text = [](const SheetRow& row, SheetColumn column) { return row.cells[column].text; };
  const SheetRow& b = rows[2];
  canvas.TextOut(kCorrectedAngleX, VertexRowTextY(2), text(b, kSheetCorrectedAngle));
  // The direction angle of A-B stands a little higher than the other sides' values.
  canvas.TextOut(kDirectionAngleX, 70, text(rows[1], kSheetDirectionAngle));
  canvas.TextOut(kCoordXX, VertexRowTextY(2), text(b, kSheetX));
  canvas.TextOut(kCoordYX, VertexRowTextY(2), text(b, kSheetY));

  // Sheet row a: side a - 1 in side cell a, then vertex a in vertex row a + 2.
  for (std::size_t r = 3; r + 1 < rows.size(); r += 2) {
    const int a = static_cast<int>((r - 3) / 2) + 1;
    const SheetRow& side = rows[r];
    const SheetRow& vertex = rows[r + 1];
    const int vertexY = VertexRowTextY(a + 2);
    const int sideY = SideTextY(a);
    canvas.TextOut(kMeasuredAngleX, vertexY, text(vertex, kSheetMeasuredAngle));
    canvas.TextOut(kCorrectedAngleX, vertexY, text(vertex, kSheetCorrectedAngle));
    canvas.TextOut(kDirectionAngleX, sideY, text(side, kSheetDirectionAngle));
    canvas.TextOut(kRhumbX, sideY, text(side, kSheetRhumb));
    canvas.TextOut(kDistanceX, sideY, text(side, kSheetDistance));
    canvas.TextOut(kIncrementXX, sideY, text(side, kSheetIncrementX));
    canvas.TextOut(kIncrementYX, sideY, text(side, kSheetIncrementY));
    canvas.TextOut(kCorrectedIncrementXX, sideY, text(side, kSheetCorrectedIncrementX));
    canvas.TextOut(kCorrectedIncrementYX, sideY, text(side, kSheetCorrectedIncrementY));
    canvas.TextOut(kCoordXX, vertexY, text(vertex, kSheetX));
    canvas.TextOut(kCoordYX, vertexY, text(vertex, kSheetY));
  }
}

}  // namespace mirvel
