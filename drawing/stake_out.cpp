#include "drawing/stake_out.h"

#include <vector>

#include "core/angles.h"
#include "core/number_text.h"
#include "drawing/plan_drawing.h"
#include "drawing/plan_traverse.h"
#include "drawing/stake_out_geometry.h"
#include "platform/canvas.h"

namespace mirvel {
namespace {

// A circle is drawn as the chords between whole degrees 1 ... 361.
constexpr std::int32_t kCircleChords = 360;
// The foot C: a 6 x 6 box, its letter 5 pixels right and 3 up of the foot's pixel.
constexpr std::int32_t kFootHalfSize = 3;
constexpr std::int32_t kFootLabelRight = 5;
constexpr std::int32_t kFootLabelUp = 3;

void DrawGroundLine(Canvas& canvas, const PlanExtents& view, const GroundPoint& from,
                    const GroundPoint& to) {
  const QPoint a = PixelOf(view, from);
  const QPoint b = PixelOf(view, to);
  canvas.MoveTo(a.x(), a.y());
  canvas.LineTo(b.x(), b.y());
}

QString DistanceText(double metres) { return StakeOutDistanceText(metres); }

QString AngleText(double degrees) { return StakeOutAngleText(degrees); }

// The last line of the polar and rectangular methods.
QString AtTheEndLine(const QString& n) {
  return "В конце этого расстояния будут находиться точные координаты точки " + n + ".";
}

QStringList Polar(Canvas& canvas, const StakeOutTask& task, const StakeOutPoints& points) {
  const QString n = StakeOutPointName(task);
  canvas.SetPenColor(kPlanRed);
  DrawGroundLine(canvas, task.View, points.V2, points.P);
  const PolarFigures figures = PolarStakeOut(points);
  const double angle = figures.Angle;
  const QString distance = DistanceText(figures.Distance);
  return {
      "Встать в вершину " + task.V2Text + ".",
      "Отложить от проложения (" + task.V1Text + " - " + task.V2Text + ") угол " +
          AngleText(angle) + " по направлению к точке " + n + ".",
      "Измерить расстояние " + distance + " от вершины " + task.V2Text +
          " по направлению к точке " + n + ".",
      AtTheEndLine(n),
  };
}

QStringList RectangularCoordinates(Canvas& canvas, const StakeOutTask& task,
                                   const StakeOutPoints& points) {
  const QString n = StakeOutPointName(task);
  const RectangularFigures figures = RectangularStakeOut(points);
  const GroundPoint foot = figures.Foot;
  const QPoint c = PixelOf(task.View, foot);
  canvas.SetPenColor(kPlanBlack);
  DrawBox(canvas, c, kFootHalfSize);
  canvas.SetFontColor(kPlanBlack);
  canvas.TextOut(PixelOffset(c.x(), kFootLabelRight), PixelOffset(c.y(), -kFootLabelUp),
                 QStringLiteral("C"));
  canvas.SetPenColor(kPlanLime);
  DrawGroundLine(canvas, task.View, points.V1, foot);
  canvas.SetPenColor(kPlanRed);
  DrawGroundLine(canvas, task.View, foot, points.P);
  const QString alongSide = DistanceText(figures.AlongSide);
  const QString offset = DistanceText(figures.Offset);
  // A closed traverse's vertex counted by its number, B by N; the points of the other
  // kinds as the plan labels them, for their numbers are not their places in the lists.
  const QString from = StationsClose(task.Kind) ? QString::number(task.V1Item) : task.V1Label;
  return {
      // The second line names the foot with the Latin C drawn on the plan, the third
      // with the Cyrillic С.
      "Отложить от вершины " + from + " расстояние " + alongSide +
          " по направлению к перпендикуляру от точки " + n + " к проложению (" + task.V1Text +
          " - " + task.V2Text + ").",
      QStringLiteral("В конце этого расстояния отметить точку C."),
      "Отложить от точки С перпендикуляр длиной " + offset + " по направлению к точке " + n + ".",
      AtTheEndLine(n),
  };
}

QStringList AngularIntersection(Canvas& canvas, const StakeOutTask& task,
                                const StakeOutPoints& points) {
  const QString n = StakeOutPointName(task);
  canvas.SetPenColor(kPlanRed);
  DrawGroundLine(canvas, task.View, points.V1, points.P);
  DrawGroundLine(canvas, task.View, points.V2, points.P);
  const IntersectionAngles figures = AngularStakeOut(points);
  const double atV2 = figures.AtV2;
  const double atV1 = figures.AtV1;
  // Both angle lines name the side in the same order, whichever end the instrument is on.
  const QString side = "(" + task.V1Text + " - " + task.V2Text + ")";
  return {
      "Встать в вершину " + task.V1Text + ".",
      "Отложить от проложения " + side + " угол " + AngleText(atV1) + " по направлению к точке " +
          n + ".",
      "Встать в вершину " + task.V2Text + ".",
      "Отложить от проложения " + side + " угол " + AngleText(atV2) + " по направлению к точке " +
          n + ".",
      "На пересечении прямых, образованных этими углами, будут находиться точные координаты "
      "точки " +
          n + ".",
  };
}

QStringList LinearIntersection(Canvas& canvas, const StakeOutTask& task,
                               const StakeOutPoints& points) {
  const QString n = StakeOutPointName(task);
  canvas.SetPenColor(kPlanRed);
  const IntersectionRadii figures = LinearStakeOut(points);
  const double r1 = figures.FromV1;
  const double r2 = figures.FromV2;
  // The chords in the order of the degrees, a chord of the first circle before the same
  // of the second, drawn with one painter; each end's pixel worked once. A pixel that
  // fails ends the drawing there: the chords before it are drawn all the same.
  std::vector<QLine> chords;
  chords.reserve(2 * kCircleChords);
  try {
    QPoint first = PixelOf(task.View, CirclePoint(points.V1, r1, 1));
    QPoint second;
    for (std::int32_t degree = 1; degree <= kCircleChords; ++degree) {
      const QPoint firstNext = PixelOf(task.View, CirclePoint(points.V1, r1, degree + 1));
      chords.emplace_back(first, firstNext);
      first = firstNext;
      if (degree == 1) second = PixelOf(task.View, CirclePoint(points.V2, r2, 1));
      const QPoint secondNext = PixelOf(task.View, CirclePoint(points.V2, r2, degree + 1));
      chords.emplace_back(second, secondNext);
      second = secondNext;
    }
  } catch (...) {
    canvas.Lines(chords);
    throw;
  }
  canvas.Lines(chords);
  return {
      "Встать в вершину " + task.V1Text + ".",
      "Прочертить вокруг нее окружность радиусом " + DistanceText(r1) + ".",
      "Встать в вершину " + task.V2Text + ".",
      "Прочертить вокруг нее окружность радиусом " + DistanceText(r2) + ".",
      "На одном из пересечений этих окружностей будут находиться точные координаты точки " + n +
          ".",
  };
}

}  // namespace

QString VertexItemText(std::int32_t item, std::int32_t count, TraverseKind kind) {
  // Known points as they are, the others numbered: "№ 3".
  const QString label = QString::fromStdString(StationLabel(item, count, kind));
  return IsKnownStation(item, count, kind) ? label : "№ " + label;
}

QString StakeOutDistanceText(double metres) {
  return QString::fromStdString(NumberText(RoundToDecimals(3, metres)));
}

QString StakeOutAngleText(double degrees) {
  return QString::fromStdString(DegreesToDmsText(degrees));
}

QString StakeOutOtherWayAngleText(double degrees) {
  return QString::fromStdString(DmsToText(FullCircleLess(DegreesToDms(degrees))));
}

QString PointLabelText(std::int32_t number, const QString& name) {
  return name.isEmpty() ? QString::number(number) : name;
}

QString StakeOutPointName(const StakeOutTask& task) {
  return task.PointLabel.isEmpty() ? QString::number(task.PointNumber) : task.PointLabel;
}

std::int32_t StationUnderPoint(StakeOutMethod method, const StakeOutPoints& points) {
  // MergeCoincident has put a point within the tolerance of a vertex on it exactly.
  const auto on = [&points](const GroundPoint& vertex) {
    return points.P.X == vertex.X && points.P.Y == vertex.Y;
  };
  switch (method) {
    case StakeOutMethod::Polar:
      return on(points.V2) ? 2 : 0;
    case StakeOutMethod::RectangularCoordinates:
      return on(points.V1) ? 1 : 0;
    case StakeOutMethod::AngularIntersection:
    case StakeOutMethod::LinearIntersection:
      return on(points.V1) ? 1 : on(points.V2) ? 2 : 0;
  }
  return 0;
}

QString PointOnVertexText(const QString& vertexLabel) {
  return "Точка совпадает с вершиной " + vertexLabel;
}

QString StakeOutMethodText(StakeOutMethod method) {
  switch (method) {
    case StakeOutMethod::Polar:
      return QStringLiteral("Полярным способом");
    case StakeOutMethod::RectangularCoordinates:
      return QStringLiteral("Способом прямоугольных координат");
    case StakeOutMethod::AngularIntersection:
      return QStringLiteral("Способом угловой засечки");
    case StakeOutMethod::LinearIntersection:
      return QStringLiteral("Способом линейной засечки");
  }
  return {};
}

QStringList StakeOut(Canvas& canvas, StakeOutMethod method, const StakeOutTask& task) {
  const StakeOutPoints points = MergeCoincident(task.V1, task.V2, task.P);
  // Nothing to set out: the instrument or the tape would start on the point itself.
  if (const std::int32_t station = StationUnderPoint(method, points)) {
    return {PointOnVertexText(station == 1 ? task.V1Label : task.V2Label)};
  }
  switch (method) {
    case StakeOutMethod::Polar:
      return Polar(canvas, task, points);
    case StakeOutMethod::RectangularCoordinates:
      return RectangularCoordinates(canvas, task, points);
    case StakeOutMethod::AngularIntersection:
      return AngularIntersection(canvas, task, points);
    case StakeOutMethod::LinearIntersection:
      return LinearIntersection(canvas, task, points);
  }
  return {};
}

}  // namespace mirvel
