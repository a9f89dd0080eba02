#pragma once
// The plan, its coordinates and the stake-out as they leave the program: the printed
// page (printer or PDF), the picture (PNG), the coordinates for spreadsheets (CSV) and
// for CAD (DXF), and the stake-out instructions as text. Every function here works
// without a window, from the plan's state it is given, so the plan window and the
// command line produce the same files:
//
//   PlanReport report;  // the view, vertices, options and points, as the window holds them
//   WriteFileAtomically(path, PlanPdf(report));  // or PlanPng, PlanCoordinatesCsvFile, ...
//
// The plan is drawn by the same DrawPlan and StakeOut as on the screen, on a picture
// for PNG and through the canvas's painter target for pages.

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/traverse_store.h"
#include "drawing/plan_drawing.h"
#include "drawing/plan_mapping.h"
#include "drawing/stake_out.h"
#include "platform/report_page.h"

namespace mirvel {

class Canvas;

struct PlanReport {
  PlanExtents View;
  // The traverse's kind and its stations (plan_traverse.h): for a closed traverse
  // vertices 1 ... N-1, then B; for the others A, B, the new points (and C, D).
  TraverseKind Kind = TraverseKind::Closed;
  std::vector<GroundPoint> Vertices;
  GroundPoint PointA;
  bool ShowPointA = false;  // a closed traverse's A; the other kinds have it among Vertices
  bool VertexLabels = true;
  bool PointLabels = true;
  bool Grid = true;
  QString GridStepText = QStringLiteral("10");
  std::vector<GroundPoint> Points;  // user points 1 ... count
  std::vector<QString> PointNames;  // their names, slot for slot ("" or none: no name)
  std::int32_t SelectedPoint = 0;
  // The new points' mean error ellipses drawn magnified (none: not shown).
  std::vector<PlanEllipse> Ellipses;
  double EllipseMagnification = kDefaultEllipseMagnification;
  // The stake-out drawn over the plan, when it runs (a point and two vertices chosen).
  std::optional<StakeOutMethod> Method;
  StakeOutTask Task;
  // The part of the 2000 x 2000 picture that is in view, pixels; printing and the
  // picture of the visible part take it (an empty part: the whole picture).
  QRect Visible{0, 0, kPlanPictureSize, kPlanPictureSize};
  // The data set's file name as the page names it ("" when it came from no file).
  QString SourceName;
  QDate Date = QDate::currentDate();
};

// The plan as DrawPlan takes it; the spans point into the report.
PlanScene SceneOf(const PlanReport& report);

// The plan drawn whole, then the stake-out construction; returns the instructions (none
// without a stake-out). Errors of the drawing go on to the caller.
QStringList DrawPlanReport(Canvas& canvas, const PlanReport& report);

// The part of the picture that a page and the visible-part picture take.
QRect PrintedRegion(const PlanReport& report);

// The plan picture as the screen shows it: the whole 2000 x 2000, or the visible part.
QImage PlanImage(const PlanReport& report, bool wholePicture);
QByteArray PlanPng(const PlanReport& report, bool wholePicture);

// The instructions of the stake-out (none without one), and as a text for the field:
// what is set out, from where and by which method, then the steps numbered, one a line,
// lines ending in LF, UTF-8.
QStringList StakeOutInstructions(const PlanReport& report);
QString StakeOutText(const PlanReport& report);

// The names of the vertices and points in the coordinate files: "A", "B", "1" ...
// "N-1" for the vertices (and "C", "D" of a linked traverse) and, for the user points,
// their names or "Точка p" for one without a name.
// CSV: a heading, then A, B, 1 ... N-1 (C, D) and the user points, name, X and Y to the
// millimetre, with the column separator of the decimal separator; UTF-8 with a
// byte-order mark in the file.
QString PlanCoordinatesCsv(const PlanReport& report);
QByteArray PlanCoordinatesCsvFile(const PlanReport& report);
// DXF (release 12): the traverse as a polyline, closed for a closed traverse and from B
// to its last point for the others, the tie line A-B (and C-D of a linked traverse),
// and every vertex, known point and user point as a POINT with its name beside it
// (see dxf_drawing.h).
QByteArray PlanDxf(const PlanReport& report);
// The names, as the plan shows them, that lose characters in the DXF (its code page,
// Windows-1251, lacks them: each becomes '?'), and the message that names them after
// the export (empty for none).
QStringList DxfLostCharacterNames(const PlanReport& report);
QString DxfLostCharactersText(const QStringList& names);

// The printed plan: one A4 page, portrait or landscape as the plan comes out larger,
// with the title, the source file's name and the date, the visible part of the plan at
// a standard scale 1:N with a scale bar, and the stake-out instructions.
class PlanDocument : public ReportDocument {
 public:
  explicit PlanDocument(PlanReport report);
  QString Title() const override;
  int PageCount() const override { return 1; }
  QPageLayout::Orientation PageOrientation(int) const override { return orientation_; }
  void DrawPage(ReportPage& page, int index) const override;

  // The scale's denominator N of "1:N" (0 while the plan has no scale yet).
  double ScaleDenominator() const { return denominator_; }

 private:
  PlanReport report_;
  QStringList instructions_;
  QRect region_;
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
  double mm_per_pixel_ = 0;
  double denominator_ = 0;
};

QByteArray PlanPdf(const PlanReport& report);

// The standard map scale at or below a largest one: the smallest N of 1, 2, 5, 10, 20,
// 25, 50, 100, ... times a power of ten that is at least `smallest`.
double StandardScaleDenominator(double smallest);

}  // namespace mirvel
