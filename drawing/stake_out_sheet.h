#pragma once
// The stake-out sheet: the figures for setting out every user point by one method,
// one row a point, from one pair of adjacent vertices or from the side of the traverse
// nearest to each point. The figures come from the same geometry as the step-by-step
// instructions of one point and are written as they write them (distances to the
// millimetre, angles in whole seconds); the sheet adds the sense of rotation and the
// side of the line that the instructions leave to the drawing. A polar angle on the
// left is 360° less the instructions' angle, to the second.

#include <cstdint>
#include <span>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/traverse_store.h"
#include "drawing/stake_out.h"

namespace mirvel {

struct StakeOutSheetTask {
  StakeOutMethod Method = StakeOutMethod::Polar;
  // The traverse's kind and its stations (plan_traverse.h): for a closed traverse
  // vertices 1 ... N-1, then B; for the others A, B, the new points (and C, D).
  TraverseKind Kind = TraverseKind::Closed;
  std::span<const GroundPoint> Vertices;
  // The pair as the vertex lists number it: items 1 ... count, or 0 when none is chosen.
  std::int32_t V1Item = 0;
  std::int32_t V2Item = 0;
  // Each point from the side nearest to it (station k and the one after it) instead;
  // the known directions A-B and C-D are sides too.
  bool NearestSide = false;
  // The user points 1 ... count and their names, slot for slot.
  std::span<const GroundPoint> Points;
  std::span<const QString> Names;
};

struct StakeOutSheet {
  QString Method;       // "Полярным способом", ...
  QString Explanation;  // what its figures are (StakeOutSheetExplanation)
  bool NearestSide = false;
  QStringList Headings;
  // One row per point, as many texts as headings. A point on the vertex the method
  // would set it out from has empty figures and PointOnVertexText in the last column;
  // one whose stake-out fails (a side of no length), the error there.
  std::vector<QStringList> Rows;
};

// Columns: "№", "Имя", "X", "Y" (to the millimetre), "Вершина 1", "Вершина 2", the
// figures of the method, "Примечание".
// - polar: the angle at vertex 2 from the direction to vertex 1 to the point, clockwise,
//   0 ... 360 degrees, and the distance from vertex 2;
// - rectangular coordinates: the distance along the side from vertex 1 to the foot of
//   the perpendicular, negative when the foot lies behind vertex 1, the perpendicular's
//   length and the side it goes to, "влево" or "вправо" looking from vertex 1 to 2;
// - angular intersection: at each vertex the angle from the side to the point and its
//   sense, "по часовой" or "против часовой";
// - linear intersection: the radii from vertex 1 and from vertex 2, and which of the
//   two crossings of the circles is the point, by the side as above.
StakeOutSheet MakeStakeOutSheet(const StakeOutSheetTask& task);

// What the figures of a method are, in a sentence for the top of the sheet.
QString StakeOutSheetExplanation(StakeOutMethod method);

// The side of the traverse nearest to P: the item of its first station, the second
// being the one after it (NextStationItem); 0 when every side has no length.
std::int32_t NearestSideItem(std::span<const GroundPoint> vertices, const GroundPoint& p,
                             TraverseKind kind = TraverseKind::Closed);

}  // namespace mirvel
