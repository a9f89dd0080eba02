/*
 * Turns one PlanReport into the printed page, the PNG picture, the CSV and DXF coordinate files
 * and the stake-out text. Picture and page both draw through DrawPlanReport, while the text output
 * runs StakeOut on a scratch canvas only for the instructions it returns. CSV and DXF both take
 * their points from NamedPositions, so names and order agree between them. PlanDocument settles
 * the region, orientation and scale in its constructor; DrawPage then lays the blocks out
 * downwards with a running y in millimetres. The height helpers reserve room for those blocks, so
 * a change to the layout in DrawPage has to be carried over to them.
 */
#include "drawing/plan_export.h"

#include <QBuffer>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

#include "core/csv_text.h"
#include "core/dxf_drawing.h"
#include "core/number_text.h"
#include "dataset/number_strings.h"
#include "drawing/plan_traverse.h"
#include "platform/canvas.h"
#include "platform/fonts.h"

namespace mirvel {
namespace {

const char kPlanTitle[] = "План теодолитного хода и точек местности";

// Texts of the page, points.
// Room between the blocks of the page, mm.
constexpr double kBlockGap = 4;
// The scale bar: at most this long and this high on the paper, mm.
constexpr double kScaleBarMaxLength = 50;
constexpr double kScaleBarHeight = 1.5;
// The frame around the printed part of the plan, mm.
constexpr double kFrameWidth = 0.2;

// Measuring and drawing both get their fonts from these three functions, so a changed font changes
// the reserved heights along with the text.
QFont TitleFont() { return PageTitleFont(); }
QFont TextFont() { return PageBodyFont(); }
QFont BoldTextFont() { return PageBodyFont(true); }

// The value stays in metres and is only rounded to three decimals: 12.3456 becomes 12.346, not
// 12346.
QString Millimetres(double metres) {
  return QString::fromStdString(NumberText(RoundToDecimals(3, metres)));
}

// Slot k holds station k + 1 (of a closed traverse the last slot is B).
QString VertexName(std::size_t slot, std::size_t count, TraverseKind kind) {
  return QString::fromStdString(
      StationLabel(static_cast<std::int32_t>(slot + 1), static_cast<std::int32_t>(count), kind));
}

// PointNames may be shorter than Points, hence the bounds check; a missing or empty name falls
// back to the number counted from 1, so index 0 gives "Точка 1".
QString PointName(const PlanReport& report, std::size_t index) {
  if (index < report.PointNames.size() && !report.PointNames[index].isEmpty()) {
    return report.PointNames[index];
  }
  return "Точка " + QString::number(index + 1);
}

// Every named position of the coordinate files, in their order: A, B, 1 ... N-1 (and
// C, D), then the user points.
struct NamedPosition {
  QString name;
  GroundPoint position;
};

std::vector<NamedPosition> NamedPositions(const PlanReport& report) {
  std::vector<NamedPosition> named;
  const std::size_t n = report.Vertices.size();
  if (!StationsClose(report.Kind)) {
    // A and B lead the stations already.
    for (std::size_t slot = 0; slot < n; ++slot) {
      named.push_back({VertexName(slot, n, report.Kind), report.Vertices[slot]});
    }
  } else {
    // A closed traverse keeps A outside Vertices, so it is added here, whatever ShowPointA says;
    // that flag goes only to the drawn scene.
    named.push_back({QStringLiteral("A"), report.PointA});
    // B sits in the last slot and is moved up behind A: slots 1, 2, 3, B come out as A, B, 1, 2,
    // 3.
    if (n > 0) named.push_back({VertexName(n - 1, n, report.Kind), report.Vertices[n - 1]});
    // Written as slot + 1 < n because n is unsigned: with no vertices n - 1 would wrap to a huge
    // number.
    for (std::size_t slot = 0; slot + 1 < n; ++slot) {
      named.push_back({VertexName(slot, n, report.Kind), report.Vertices[slot]});
    }
  }
  for (std::size_t p = 0; p < report.Points.size(); ++p) {
    named.push_back({PointName(report, p), report.Points[p]});
  }
  return named;
}

// A canvas that keeps nothing: for the instructions without their drawing.
QStringList InstructionsOnly(const PlanReport& report) {
  if (!report.Method) return {};
  Canvas scratch(1, 1);
  return StakeOut(scratch, *report.Method, report.Task);
}

// Finds the largest 1, 2 or 5 times a power of ten that does not exceed the argument: for 37 the
// power is 10, 50 is too long, and 20 is returned.
double LargestNiceLength(double largest) {
  // The negated comparison also catches NaN; zero, negative and infinite lengths give 0 as well.
  if (!(largest > 0) || !std::isfinite(largest)) return 0;
  double power = std::pow(10.0, std::floor(std::log10(largest)));
  for (;;) {
    for (const double step : {5.0, 2.0, 1.0}) {
      if (step * power <= largest) return step * power;
    }
    // Reached only if rounding in the logarithm made the power too large; the next decade down
    // then supplies the answer.
    power /= 10;
  }
}

QString LengthText(double metres) { return NumberString(metres); }

QString InfoLine(const PlanReport& report, double denominator, double width) {
  QString rest = QStringLiteral("Дата: ") + report.Date.toString(QStringLiteral("dd.MM.yyyy"));
  if (denominator > 0) rest += QStringLiteral("    Масштаб 1:") + LengthText(denominator);
  return PageSourceLine(TextFont(), width, report.SourceName, rest);
}

// Method must be set, since it is dereferenced here. Callers check first that there are
// instructions, and without a method there are none.
QString InstructionsHeading(const PlanReport& report) {
  return "Вынос точки " + StakeOutPointName(report.Task) +
         " на местность: " + StakeOutMethodText(*report.Method).toLower();
}

QString NumberedStep(int index, const QString& text) {
  return QString::number(index + 1) + ". " + text;
}

// Measures the same numbered strings in the same fonts that DrawPage prints; with no instructions
// the heading takes no room either.
double InstructionsHeight(const QStringList& lines, double width) {
  if (lines.isEmpty()) return 0;
  double height = PageLineHeight(BoldTextFont());
  for (int i = 0; i < lines.size(); ++i) {
    height += PageWrappedHeight(TextFont(), width, NumberedStep(i, lines[i]));
  }
  return height;
}

double HeaderHeight() {
  return PageLineHeight(TitleFont()) + PageLineHeight(TextFont()) + kBlockGap;
}

// The extra millimetre holds the 0.5 mm between the bar and its labels and as much again below
// them.
double ScaleBarBlockHeight() { return kScaleBarHeight + PageLineHeight(TextFont()) + 1; }

}  // namespace

// A new PlanReport field that affects the plan must be copied here to be drawn. The report has to
// outlive the scene, which refers to its data.
PlanScene SceneOf(const PlanReport& report) {
  PlanScene scene;
  scene.View = report.View;
  scene.Kind = report.Kind;
  scene.Vertices = report.Vertices;
  scene.PointA = report.PointA;
  scene.ShowPointA = report.ShowPointA;
  scene.VertexLabels = report.VertexLabels;
  scene.PointLabels = report.PointLabels;
  scene.Grid = report.Grid;
  scene.GridStepText = report.GridStepText;
  scene.Points = report.Points;
  scene.PointNames = report.PointNames;
  scene.SelectedPoint = report.SelectedPoint;
  scene.Ellipses = report.Ellipses;
  scene.EllipseMagnification = report.EllipseMagnification;
  return scene;
}

QStringList DrawPlanReport(Canvas& canvas, const PlanReport& report) {
  DrawPlan(canvas, SceneOf(report));
  if (!report.Method) return {};
  return StakeOut(canvas, *report.Method, report.Task);
}

// Clips the view to the picture: a visible part of 400 x 400 at (1900, 1900) leaves 100 x 100. The
// result is never empty, so PlanDocument can divide by its width and height.
QRect PrintedRegion(const PlanReport& report) {
  const QRect whole(0, 0, kPlanPictureSize, kPlanPictureSize);
  const QRect part = report.Visible & whole;
  return part.isEmpty() ? whole : part;
}

QImage PlanImage(const PlanReport& report, bool wholePicture) {
  Canvas canvas(kPlanPictureSize, kPlanPictureSize);
  canvas.SetFont(PictureFont());
  DrawPlanReport(canvas, report);
  // The plan is always drawn at full size and cropped afterwards, because the ground mapping is
  // tied to the centre pixel of the whole picture.
  return wholePicture ? canvas.Image() : canvas.Image().copy(PrintedRegion(report));
}

QByteArray PlanPng(const PlanReport& report, bool wholePicture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  PlanImage(report, wholePicture).save(&buffer, "PNG");
  return bytes;
}

QStringList StakeOutInstructions(const PlanReport& report) { return InstructionsOnly(report); }

QString StakeOutText(const PlanReport& report) {
  const QStringList steps = InstructionsOnly(report);
  // This return also guards InstructionsHeading below, which needs a method.
  if (steps.isEmpty()) return {};
  const StakeOutTask& task = report.Task;
  const auto position = [](const GroundPoint& p) {
    return "X = " + Millimetres(p.X) + ", Y = " + Millimetres(p.Y);
  };
  QStringList lines = {
      InstructionsHeading(report),
      "Точка " + StakeOutPointName(task) + ": " + position(task.P),
      "Вершина " + task.V1Text + ": " + position(task.V1),
      "Вершина " + task.V2Text + ": " + position(task.V2),
      QString(),
  };
  for (int i = 0; i < steps.size(); ++i) lines.append(NumberedStep(i, steps[i]));
  // The join puts line feeds only between lines; the added one ends the last line.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString PlanCoordinatesCsv(const PlanReport& report) {
  std::string csv = CsvRecord({"Пункт", "X", "Y"});
  for (const NamedPosition& named : NamedPositions(report)) {
    csv += CsvRecord({named.name.toStdString(), Millimetres(named.position.X).toStdString(),
                      Millimetres(named.position.Y).toStdString()});
  }
  return QString::fromStdString(csv);
}

QByteArray PlanCoordinatesCsvFile(const PlanReport& report) {
  return QByteArray::fromStdString(CsvFile(PlanCoordinatesCsv(report).toStdString()));
}

// A name in the DXF's code page, Windows-1251; a character it lacks becomes '?', and
// lost is set.
std::string DxfName(const QString& name, bool& lost) {
  std::string bytes;
  lost = false;
  // Going by code points rather than UTF-16 units turns a character stored as a surrogate pair
  // into one '?', not two.
  for (const uint codePoint : name.toUcs4()) {
    // A new encoder for each character keeps an earlier error from marking the ones after it.
    QStringEncoder single("windows-1251", QStringConverter::Flag::Stateless);
    const QByteArray encoded =
        single.encode(QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1));
    if (single.hasError() || encoded.size() != 1) {
      bytes += '?';
      lost = true;
    } else {
      bytes += encoded.front();
    }
  }
  return bytes;
}

// Returns the names unaltered, in file order; a name shared by two points appears twice.
QStringList DxfLostCharacterNames(const PlanReport& report) {
  QStringList names;
  for (const NamedPosition& named : NamedPositions(report)) {
    bool lost = false;
    DxfName(named.name, lost);
    if (lost) names << named.name;
  }
  return names;
}

QString DxfLostCharactersText(const QStringList& names) {
  if (names.isEmpty()) return {};
  QStringList quoted;
  // Names are inserted as arguments, and replaced text is not scanned again, so a "%1" inside a
  // name stays as it is.
  for (const QString& name : names) quoted << QStringLiteral("«%1»").arg(name);
  return QStringLiteral(
             "В DXF нет знаков вне кодировки Windows-1251: в именах %1 они заменены на «?».")
      .arg(quoted.join(QStringLiteral(", ")));
}

QByteArray PlanDxf(const PlanReport& report) {
  DxfPlan plan;
  const std::vector<GroundPoint>& stations = report.Vertices;
  if (StationsClose(report.Kind)) {
    plan.traverse = stations;
    if (!stations.empty()) {
      plan.hasTieLine = true;
      plan.tieFrom = report.PointA;
      plan.tieTo = stations.back();
    }
  } else if (stations.size() >= 2) {
    // A, B, the new points, then C and D of a linked traverse: the polyline runs from B
    // to the last point the traverse reaches, the known directions apart.
    const bool linked = report.Kind == TraverseKind::Linked && stations.size() >= 4;
    plan.traverseClosed = false;
    // Leaves out A, and D too when linked: A, B, 1, 2, C, D gives the polyline B, 1, 2, C, with
    // A-B and C-D as separate lines.
    plan.traverse.assign(stations.begin() + 1, stations.end() - (linked ? 1 : 0));
    plan.hasTieLine = true;
    plan.tieFrom = stations[0];
    plan.tieTo = stations[1];
    if (linked) {
      plan.hasEndLine = true;
      plan.endFrom = stations[stations.size() - 2];
      plan.endTo = stations.back();
    }
  }
  for (const NamedPosition& named : NamedPositions(report)) {
    bool lost = false;
    // The lost flag is ignored here; DxfLostCharacterNames makes the same conversion to report it.
    plan.points.push_back({DxfName(named.name, lost), named.position});
  }
  const std::string dxf = DxfDrawing(plan);
  return QByteArray(dxf.data(), static_cast<qsizetype>(dxf.size()));
}

// For 180 the power is 100 and the result 200; 230 gives 250, but 2.3 gives 5 because 2.5 is
// skipped. Anything up to 1, and NaN, gives 1.
double StandardScaleDenominator(double smallest) {
  if (!(smallest > 1)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(smallest)));
  for (;;) {
    for (const double step : {1.0, 2.0, 2.5, 5.0, 10.0}) {
      // 1:2.5 is no scale: the quarter steps start at 1:25.
      if (step == 2.5 && power < 10) continue;
      // A hair of rounding in the logarithm must not skip the exact scale.
      if (step * power >= smallest * (1 - 1e-12)) return step * power;
    }
    power *= 10;
  }
}

// The parameter is moved from at once, so the later members read report_; this relies on report_
// being declared first in the class.
PlanDocument::PlanDocument(PlanReport report)
    : report_(std::move(report)),
      instructions_(InstructionsOnly(report_)),
      region_(PrintedRegion(report_)) {
  double best = 0;
  for (const QPageLayout::Orientation orientation :
       {QPageLayout::Portrait, QPageLayout::Landscape}) {
    // Both orientations are measured in full, since the instructions wrap differently on each
    // width and so leave a different height for the picture.
    const double width = PrintableA4(orientation).width();
    const double height = PrintableA4(orientation).height();
    const double below = HeaderHeight() + ScaleBarBlockHeight() + kBlockGap +
                         InstructionsHeight(instructions_, width);
    // Paper millimetres per picture pixel, limited by the tighter side: a 2000 x 1000 region in
    // 190 x 200 mm gives min(0.095, 0.2) = 0.095.
    const double scale = std::min(width / region_.width(), (height - below) / region_.height());
    // Portrait is tried first and wins a tie. If the text leaves no height on either page, the
    // scale is not positive and best stays 0.
    if (scale > best) {
      best = scale;
      orientation_ = orientation;
    }
  }
  // A standard scale at or below the largest that fits: 1:N with N from the series.
  if (report_.View.Scale > 0 && best > 0) {
    // Paper millimetres per pixel = 1000 / (N * pixels per metre).
    denominator_ = StandardScaleDenominator(1000 / (best * report_.View.Scale));
    // With best 0.095 and 1 pixel per metre, N must be at least 10526, so it becomes 20000 and a
    // pixel shrinks to 0.05 mm.
    mm_per_pixel_ = 1000 / (denominator_ * report_.View.Scale);
  } else {
    // Without a standard scale denominator_ stays 0, which drops the scale text and the scale bar
    // from the page.
    mm_per_pixel_ = best;
  }
}

QString PlanDocument::Title() const { return QString::fromUtf8(kPlanTitle); }

void PlanDocument::DrawPage(ReportPage& page, int) const {
  double y = 0;
  page.Text({0, y}, Title(), TitleFont());
  y += PageLineHeight(TitleFont());
  page.Text({0, y}, InfoLine(report_, denominator_, page.Size().width()), TextFont());
  y += PageLineHeight(TextFont()) + kBlockGap;

  // The instructions that DrawPlanReport returns are dropped: instructions_ has held them since
  // the constructor measured them.
  page.Picture({0, y}, mm_per_pixel_, region_, QSize(kPlanPictureSize, kPlanPictureSize),
               [this](Canvas& canvas) { DrawPlanReport(canvas, report_); });
  const QRectF frame(0, y, region_.width() * mm_per_pixel_, region_.height() * mm_per_pixel_);
  page.FrameRect(frame, kFrameWidth);
  y = frame.bottom() + 1;

  if (denominator_ > 0) {
    // Two halves, black and white, of a round length in metres.
    const double paperPerMetre = 1000 / denominator_;
    // At 1:500 a metre takes 2 mm, so 50 mm of paper allows 25 m; the bar becomes 20 m, 40 mm
    // long.
    const double metres =
        LargestNiceLength(std::min(kScaleBarMaxLength, frame.width()) / paperPerMetre);
    const double length = metres * paperPerMetre;
    const QRectF bar(0, y, length, kScaleBarHeight);
    // Only the left half is filled; the right half is bare paper inside the frame drawn next.
    page.FillRect(QRectF(bar.left(), bar.top(), length / 2, bar.height()), Qt::black);
    page.FrameRect(bar, kFrameWidth);
    const double labelY = bar.bottom() + 0.5;
    page.Text({0, labelY}, QStringLiteral("0"), TextFont());
    const QString half = LengthText(metres / 2);
    page.Text({length / 2 - PageTextWidth(TextFont(), half) / 2, labelY}, half, TextFont());
    const QString whole = LengthText(metres) + QStringLiteral(" м");
    // Centred by the digits alone, so the number stands under the bar's end and the unit hangs to
    // its right.
    page.Text({length - PageTextWidth(TextFont(), LengthText(metres)) / 2, labelY}, whole,
              TextFont());
    page.Text({length + PageTextWidth(TextFont(), whole) + kBlockGap, bar.top() - 0.5},
              QStringLiteral("Масштаб 1:") + LengthText(denominator_), TextFont());
  }
  // Moves on even when no bar was drawn, as the constructor reserves this room in either case.
  y += ScaleBarBlockHeight() + kBlockGap;

  if (!instructions_.isEmpty()) {
    page.Text({0, y}, InstructionsHeading(report_), BoldTextFont());
    y += PageLineHeight(BoldTextFont());
    for (int i = 0; i < instructions_.size(); ++i) {
      // The returned height moves y, so a step that wraps onto several lines pushes the following
      // ones down.
      y += page.WrappedText({0, y}, page.Size().width(), NumberedStep(i, instructions_[i]),
                            TextFont());
    }
  }
}

QByteArray PlanPdf(const PlanReport& report) { return ReportPdf(PlanDocument(report)); }

}  // namespace mirvel
