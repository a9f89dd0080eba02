#pragma once
// The plan picture drawn whole from the traverse, the options and the user points:
// white ground with a red frame, the aqua coordinate grid, the green tie line, sides and
// vertex boxes, the black vertex labels, and the user points in blue with the selected
// one in red. Pixel rules are those of the canvas: lines leave out their end pixel,
// boxes are outlined in the pen colour and filled white, labels sit by their top-left
// corner on a white background.

#include <cstdint>
#include <span>

#include <QColor>
#include <QPoint>
#include <QString>

#include "core/traverse_store.h"
#include "drawing/plan_mapping.h"

namespace mirvel {

class Canvas;

// The colours of the plan (the standard sixteen-colour palette).
inline const QColor kPlanRed{255, 0, 0};
inline const QColor kPlanAqua{0, 255, 255};
inline const QColor kPlanGreen{0, 128, 0};
inline const QColor kPlanBlack{0, 0, 0};
inline const QColor kPlanBlue{0, 0, 255};
inline const QColor kPlanLime{0, 255, 0};
inline const QColor kPlanWhite{255, 255, 255};
inline const QColor kPlanFuchsia{255, 0, 255};  // the mean error ellipses

// A new point's mean error ellipse of the least-squares adjustment: its centre, the
// semi-axes in metres as computed (before magnification) and the azimuth of the major
// axis, degrees clockwise from north.
struct PlanEllipse {
  GroundPoint Centre;
  double A = 0;
  double B = 0;
  double Azimuth = 0;
};
// Ellipses of millimetres are drawn this many times larger, so that on a plan of
// metres they show their size and direction; the plan says so beside them.
inline constexpr double kDefaultEllipseMagnification = 1000;
// The ellipse is drawn as the chords between points this many degrees apart.
inline constexpr std::int32_t kEllipseChordDegrees = 5;

// How far an ellipse drawn at a magnification reaches from its centre, metres: along X
// (north and south) and along Y (east and west), the half sides of the smallest box
// about the centre that holds the whole curve (its chords lie within it too).
GroundPoint EllipseReach(const PlanEllipse& ellipse, double magnification);

// Labels stand this many pixels right of their point, with their top on its row.
inline constexpr std::int32_t kLabelOffset = 5;
// Half-sizes of the markers: a 4 x 4 box for a vertex, A or a point, 6 x 6 around the
// selected point.
inline constexpr std::int32_t kMarkerHalfSize = 2;
inline constexpr std::int32_t kSelectedMarkerHalfSize = 3;

struct PlanScene {
  PlanExtents View;
  // The traverse's kind, and its stations in the order of plan_traverse.h: for a closed
  // traverse vertices 1 ... N-1, then B; for the others A, B, the new points (and C, D).
  TraverseKind Kind = TraverseKind::Closed;
  std::span<const GroundPoint> Vertices;
  GroundPoint PointA;
  bool ShowPointA = false;   // a closed traverse's tie line, A's box and its label
  bool VertexLabels = true;  // "A", 1 ... N-1, "B" (and "C", "D")
  bool PointLabels = true;   // user point numbers
  bool Grid = true;
  QString GridStepText;                 // whole metres, read only when the grid is shown
  std::span<const GroundPoint> Points;  // user points 1 ... count
  // Their names, slot for slot (or none at all): a point with a name is labelled by it,
  // one without by its number.
  std::span<const QString> PointNames;
  std::int32_t SelectedPoint = 0;  // 1 ... count, or 0
  // The mean error ellipses of the new points, magnified (none: not shown), and the
  // caption that names the magnification, under the fitted set's lower left corner.
  std::span<const PlanEllipse> Ellipses;
  double EllipseMagnification = kDefaultEllipseMagnification;
};

// The caption of the ellipses: "Эллипсы ошибок ×1000".
QString EllipseCaption(double magnification);

// The pixel (column, row) of a ground point.
QPoint PixelOf(const PlanExtents& view, const GroundPoint& point);

// Draws the whole plan in this order: background and frame, grid, tie line and A's box,
// sides and vertex boxes, vertex labels, the error ellipses and their caption, user
// points. A traverse that does not close
// is drawn as the line of its stations from A to its end, the known directions A-B
// (and C-D) in the style of the tie line, each side before the box of the station it
// leaves. An error (a grid step that is no
// whole number or is 0, a point whose pixel does not fit an integer) ends the drawing
// where it arises; what was drawn before stays. Leaves the pen and font colours as the
// last user point set them.
void DrawPlan(Canvas& canvas, const PlanScene& scene);

// A box of half-size h around pixel (x, y): columns x-h ... x+h-1, rows y-h ... y+h-1,
// outlined in the pen colour and filled with the brush.
void DrawBox(Canvas& canvas, QPoint centre, std::int32_t halfSize);

}  // namespace mirvel
