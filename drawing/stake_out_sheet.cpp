#include "drawing/stake_out_sheet.h"

#include "core/errors.h"
#include "core/number_text.h"
#include "drawing/plan_traverse.h"
#include "drawing/stake_out_geometry.h"

namespace mirvel {
namespace {

// One second of arc, the last place the sheet writes, in degrees. An angle below it
// has no sense of rotation worth telling: for a point on the line of the side it is
// rounding noise, and its complement to 360 degrees would read 360°0'0".
constexpr double kAngleResolution = 1.0 / 3600;

const char kRight[] = "вправо";
const char kLeft[] = "влево";
const char kClockwise[] = "по часовой";
const char kCounterclockwise[] = "против часовой";

// A point's coordinate as the sheet writes it: to the millimetre, as the distances.
QString CoordinateText(double value) {
  try {
    return StakeOutDistanceText(value);
  } catch (const Error&) {
    // Beyond the range that rounds to millimetres: as it stands.
    return QString::fromStdString(NumberText(value));
  }
}

// The angle at `station` from the direction to `other` to the point, clockwise,
// 0 ... 360 degrees, from the unsigned angle between them, as text: a point on the left
// gets 360° less the unsigned angle's whole seconds, so that the sheet's figure and the
// instructions' add up to exactly 360°0'0".
QString ClockwiseAngleText(double angle, const GroundPoint& station, const GroundPoint& other,
                           const GroundPoint& p) {
  if (SideOfLine(station, other, p) >= 0 || angle < kAngleResolution) {
    return StakeOutAngleText(angle);
  }
  return StakeOutOtherWayAngleText(angle);
}

// The sense in which an angle at `station` from `other` to the point is laid off;
// none for a point on the line.
QString Sense(double angle, const GroundPoint& station, const GroundPoint& other,
              const GroundPoint& p) {
  if (angle < kAngleResolution || angle > 180 - kAngleResolution) return {};
  return QString::fromUtf8(SideOfLine(station, other, p) > 0 ? kClockwise : kCounterclockwise);
}

// The side of the line V1-V2 the point is on, looking from V1 to V2; none for a point
// on the line to the millimetre, or when the vertices coincide.
QString SideText(const StakeOutPoints& points, double offset) {
  if (RoundToDecimals(3, offset) == 0) return {};
  const std::int32_t side = SideOfLine(points.V1, points.V2, points.P);
  if (side == 0) return {};
  return QString::fromUtf8(side > 0 ? kRight : kLeft);
}

QStringList MethodHeadings(StakeOutMethod method) {
  switch (method) {
    case StakeOutMethod::Polar:
      return {QStringLiteral("Угол по часовой стрелке"), QStringLiteral("Расстояние, м")};
    case StakeOutMethod::RectangularCoordinates:
      return {QStringLiteral("По стороне, м"), QStringLiteral("Перпендикуляр, м"),
              QStringLiteral("Сторона")};
    case StakeOutMethod::AngularIntersection:
      return {QStringLiteral("Угол в вершине 1"), QStringLiteral("Отсчёт 1"),
              QStringLiteral("Угол в вершине 2"), QStringLiteral("Отсчёт 2")};
    case StakeOutMethod::LinearIntersection:
      return {QStringLiteral("Радиус от вершины 1, м"), QStringLiteral("Радиус от вершины 2, м"),
              QStringLiteral("Сторона")};
  }
  return {};
}

// The figures of one point from one pair, the vertices after MergeCoincident; raises the
// error of the stake-out.
QStringList Figures(StakeOutMethod method, const StakeOutPoints& points) {
  switch (method) {
    case StakeOutMethod::Polar: {
      const PolarFigures figures = PolarStakeOut(points);
      return {ClockwiseAngleText(figures.Angle, points.V2, points.V1, points.P),
              StakeOutDistanceText(figures.Distance)};
    }
    case StakeOutMethod::RectangularCoordinates: {
      const RectangularFigures figures = RectangularStakeOut(points);
      QString along = StakeOutDistanceText(figures.AlongSide);
      if (figures.BehindV1 && along != QLatin1String("0")) along.prepend(QLatin1Char('-'));
      return {along, StakeOutDistanceText(figures.Offset), SideText(points, figures.Offset)};
    }
    case StakeOutMethod::AngularIntersection: {
      const IntersectionAngles figures = AngularStakeOut(points);
      return {StakeOutAngleText(figures.AtV1), Sense(figures.AtV1, points.V1, points.V2, points.P),
              StakeOutAngleText(figures.AtV2), Sense(figures.AtV2, points.V2, points.V1, points.P)};
    }
    case StakeOutMethod::LinearIntersection: {
      const IntersectionRadii figures = LinearStakeOut(points);
      // Which crossing: the side of the line, when there is a line and the point is off it.
      const bool oneVertex = points.V1.X == points.V2.X && points.V1.Y == points.V2.Y;
      const QString side =
          oneVertex ? QString() : SideText(points, RectangularStakeOut(points).Offset);
      return {StakeOutDistanceText(figures.FromV1), StakeOutDistanceText(figures.FromV2), side};
    }
  }
  return {};
}

}  // namespace

std::int32_t NearestSideItem(std::span<const GroundPoint> vertices, const GroundPoint& p,
                             TraverseKind kind) {
  const auto count = static_cast<std::int32_t>(vertices.size());
  std::int32_t nearest = 0;
  double nearestDistance = 0;
  for (std::int32_t item = 1; item <= StationSideCount(count, kind); ++item) {
    const GroundPoint& v1 = vertices[item - 1];
    const GroundPoint& v2 = vertices[NextStationItem(item, count, kind) - 1];
    if (GroundDistance(v1, v2) < kCoincidenceTolerance) continue;
    const double distance = DistanceToSide(p, v1, v2);
    // On a tie (a point nearest to a vertex is as near to both its sides) the side
    // met first round the traverse.
    if (nearest == 0 || distance < nearestDistance) {
      nearest = item;
      nearestDistance = distance;
    }
  }
  return nearest;
}

StakeOutSheet MakeStakeOutSheet(const StakeOutSheetTask& task) {
  StakeOutSheet sheet;
  sheet.Method = StakeOutMethodText(task.Method);
  sheet.Explanation = StakeOutSheetExplanation(task.Method);
  sheet.NearestSide = task.NearestSide;
  const QStringList figureHeadings = MethodHeadings(task.Method);
  sheet.Headings << QStringLiteral("№") << QStringLiteral("Имя") << QStringLiteral("X")
                 << QStringLiteral("Y") << QStringLiteral("Вершина 1")
                 << QStringLiteral("Вершина 2") << figureHeadings << QStringLiteral("Примечание");
  const auto vertexCount = static_cast<std::int32_t>(task.Vertices.size());
  const auto pointCount = static_cast<std::int32_t>(task.Points.size());
  for (std::int32_t p = 1; p <= pointCount; ++p) {
    const GroundPoint& point = task.Points[p - 1];
    QStringList row;
    row << QString::number(p)
        << (static_cast<std::size_t>(p) <= task.Names.size() ? task.Names[p - 1] : QString())
        << CoordinateText(point.X) << CoordinateText(point.Y);
    std::int32_t first = task.V1Item;
    std::int32_t second = task.V2Item;
    if (task.NearestSide) {
      first = NearestSideItem(task.Vertices, point, task.Kind);
      second = first == 0 ? 0 : NextStationItem(first, vertexCount, task.Kind);
    }
    QStringList figures;
    QString note;
    if (first < 1 || first > vertexCount || second < 1 || second > vertexCount) {
      note = task.NearestSide ? QStringLiteral("У хода нет сторон ненулевой длины.")
                              : QStringLiteral("Не выбраны вершины стороны.");
      row << QString() << QString();
    } else {
      row << VertexItemText(first, vertexCount, task.Kind)
          << VertexItemText(second, vertexCount, task.Kind);
      const StakeOutPoints points =
          MergeCoincident(task.Vertices[first - 1], task.Vertices[second - 1], point);
      if (const std::int32_t station = StationUnderPoint(task.Method, points)) {
        // As the instructions say it, the vertex named as the plan labels it.
        note = PointOnVertexText(QString::fromStdString(
            StationLabel(station == 1 ? first : second, vertexCount, task.Kind)));
      } else {
        try {
          figures = Computing(kStakeOutComputation, [&] { return Figures(task.Method, points); });
        } catch (const Error& error) {
          note = QString::fromUtf8(error.what());
        }
      }
    }
    for (qsizetype column = figures.size(); column < figureHeadings.size(); ++column) {
      figures << QString();
    }
    row << figures << note;
    sheet.Rows.push_back(row);
  }
  return sheet;
}

QString StakeOutSheetExplanation(StakeOutMethod method) {
  switch (method) {
    case StakeOutMethod::Polar:
      return QStringLiteral(
          "Инструмент в вершине 2; угол от направления на вершину 1 до "
          "направления на точку по ходу часовой стрелки (0°…360°) и расстояние от вершины 2.");
    case StakeOutMethod::RectangularCoordinates:
      return QStringLiteral(
          "Расстояние по стороне от вершины 1 до основания "
          "перпендикуляра (с минусом — за вершину 1, от вершины 2) и длина перпендикуляра; "
          "сторона — глядя с вершины 1 на вершину 2.");
    case StakeOutMethod::AngularIntersection:
      return QStringLiteral(
          "В каждой вершине угол от стороны до направления на точку "
          "и направление, в котором его откладывать.");
    case StakeOutMethod::LinearIntersection:
      return QStringLiteral(
          "Радиусы окружностей с центрами в вершинах 1 и 2; "
          "точка — на пересечении по указанную сторону, глядя с вершины 1 на вершину 2.");
  }
  return {};
}

}  // namespace mirvel
