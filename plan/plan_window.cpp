#include "plan/plan_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QToolButton>

#include "core/checked_math.h"
#include "core/errors.h"
#include "core/least_squares.h"
#include "dataset/file_output.h"
#include "dataset/number_strings.h"
#include "drawing/plan_drawing.h"
#include "drawing/plan_export.h"
#include "drawing/plan_traverse.h"
#include "drawing/stake_out.h"
#include "drawing/stake_out_geometry.h"
#include "plan/points_table_window.h"
#include "plan/radio_group.h"
#include "plan/stake_out_sheet_window.h"
#include "platform/change_edit.h"
#include "platform/field_message.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/history_keys.h"
#include "platform/labels.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/print_dialog.h"
#include "platform/window_placement.h"

namespace mirvel {

namespace {

// The picture's size on the window's design, before the first fit makes it 2000 x 2000.
constexpr int kDesignPictureWidth = 941;
constexpr int kDesignPictureHeight = 706;
// The zoom position an entry shows a plan at when all of it fits so: 1 pixel per metre.
constexpr int kEntryZoomPosition = 5;
// Desktops lower than this get a short memo.
constexpr int kTallScreen = 600;
constexpr int kShortMemoHeight = 70;
// Between "Масштаб:" and the scale "1:N" after it, pixels.
constexpr int kScaleLabelGap = 4;
// "Вписать" keeps what it fits this many pixels inside the frame: a box and a label.
constexpr int kFitMargin = 40;
// An entry takes a plan for fitting at 1 pixel a metre when all of it lies this many
// pixels inside the frame: the selected point's box whole.
constexpr int kEntryFitMargin = 4;

// A press this many pixels (either way) from a point's pixel takes hold of the point:
// its selected box and one more.
constexpr int kPointHoldPixels = kSelectedMarkerHalfSize + 1;

const char kNoVertexText[] = "не выбрана...";
// The grid step that replaces a text that is no step, and the one that replaces 0.
const char kDefaultGridStep[] = "10";
const char kSmallestGridStep[] = "1";

QCheckBox* MakeCheckBox(const QString& text, bool checked, QWidget* parent, QRect geometry) {
  auto* box = new QCheckBox(text, parent);
  box->setGeometry(geometry);
  box->setChecked(checked);
  return box;
}

QFrame* MakePanel(QWidget* parent, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

constexpr int kListHeight = 21;

QComboBox* MakeComboBox(QWidget* parent, int left, int top, int width) {
  auto* box = new QComboBox(parent);
  // Editable through an edit field of its own: the list's setEditable would also make
  // its drop-down frame and a completer at once, about a millisecond a list at start-up;
  // the frame is made when the list first drops down. A field that has a completer
  // keeps it, so the list makes none of its own.
  auto* field = new QLineEdit(box);
  field->setPalette(box->palette());
  field->setCompleter(new QCompleter(field));
  box->setLineEdit(field);
  // A text the program puts in (an entry chosen, a point selected) is shown from its
  // start, as a list shows it, not scrolled to its end: "Точка 12 (Угол дома)" in a
  // narrow list reads from "Точка". What the user types stays as the typing leaves it.
  QObject::connect(field, &QLineEdit::textChanged, field, [field] {
    if (!field->isModified()) field->setCursorPosition(0);
  });
  // The typed text never becomes an entry and is never completed to one.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setCompleter(nullptr);
  // The height of a one-line edit in the default font, as every list of the design.
  box->setGeometry(left, top, width, kListHeight);
  return box;
}

ChangeEdit* MakeEdit(const QString& text, QWidget* parent, QRect geometry) {
  auto* edit = new ChangeEdit(parent);
  edit->PaintOwnBackground();  // its panel shows the window's background under it
  edit->setText(text);         // the design text: no handler is connected yet
  edit->setGeometry(geometry);
  return edit;
}

void SetCaptionColor(QToolButton* button, const QColor& color) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, color);
  button->setPalette(palette);
}

QColor WindowTextColor() { return QGuiApplication::palette().color(QPalette::WindowText); }

// Sets the zoom from the program and fits the view to the traverse at it, whether or
// not the position changed (a zoom about another point leaves the view moved).
void SetZoomPosition(PlanWindow& form, int position) {
  {
    const QSignalBlocker blocker(form.zoomBar);
    form.zoomBar->setValue(position);
  }
  form.FitPlanView();
}

// What the view is fitted to: the stations, and a closed traverse's A while it is shown.
std::vector<GroundPoint> FittedSet(const PlanWindow& form) {
  std::vector<GroundPoint> fitted = form.Stations();
  if (StationsClose(form.Kind()) && form.showPointACheck->isChecked())
    fitted.push_back(form.Data().Store().PointA);
  return fitted;
}

long double MiddleX(const PlanExtents& view) {
  return (static_cast<long double>(view.MinX) + view.MaxX) / 2;
}

long double MiddleY(const PlanExtents& view) {
  return (static_cast<long double>(view.MinY) + view.MaxY) / 2;
}

// How far what "Вписать" shows reaches from the fitted set's centre (where the picture's
// centre pixel draws it) toward each edge of the frame, metres: the stations, A while
// shown, every point and, while shown, the error ellipses as drawn, magnified.
struct ShownReach {
  long double North = 0;
  long double South = 0;
  long double East = 0;
  long double West = 0;
};

ShownReach ReachOfShown(const PlanWindow& form) {
  const std::vector<GroundPoint> fittedSet = FittedSet(form);
  const PlanExtents fitted = FitExtents(fittedSet, 1);
  const long double centreX = MiddleX(fitted);
  const long double centreY = MiddleY(fitted);
  ShownReach reach;
  const auto take = [&](const GroundPoint& at, long double halfX, long double halfY) {
    reach.North = std::max(reach.North, at.X + halfX - centreX);
    reach.South = std::max(reach.South, centreX - (at.X - halfX));
    reach.East = std::max(reach.East, at.Y + halfY - centreY);
    reach.West = std::max(reach.West, centreY - (at.Y - halfY));
  };
  for (const GroundPoint& station : fittedSet) take(station, 0, 0);
  for (const GroundPoint& point : form.Data().Points()) take(point, 0, 0);
  for (const PlanEllipse& ellipse : ShownEllipses(form)) {
    const GroundPoint half = EllipseReach(ellipse, kDefaultEllipseMagnification);
    take(ellipse.Centre, half.X, half.Y);
  }
  return reach;
}

// Whether everything shown lies a margin (pixels) inside the frame at a scale (pixels
// per metre), the fitted set's centre drawn at a pixel of the frame.
bool ShownFits(const ShownReach& reach, long double scale, long double centreColumn,
               long double centreRow, QSize frame, int margin) {
  return reach.West * scale <= centreColumn - margin &&
         reach.East * scale <= frame.width() - margin - centreColumn &&
         reach.North * scale <= centreRow - margin &&
         reach.South * scale <= frame.height() - margin - centreRow;
}

// The zoom position of "Вписать": the largest at which everything shown lies within the
// frame about its middle; the smallest when none is.
int FitZoomPosition(const PlanWindow& form) {
  const ShownReach reach = ReachOfShown(form);
  const QSize frame = form.planFrame->size();
  for (int p = form.zoomBar->maximum(); p > form.zoomBar->minimum(); --p) {
    if (ShownFits(reach, ScaleOfZoomPosition(p), frame.width() / 2.0L, frame.height() / 2.0L, frame,
                  kFitMargin)) {
      return p;
    }
  }
  return form.zoomBar->minimum();
}

// Redraws the view from the picture when a redraw ends, also when an error ends it.
class PictureRefresh {
 public:
  explicit PictureRefresh(ImageView* view) : view_(view) {}
  ~PictureRefresh() { view_->PictureChanged(); }
  PictureRefresh(const PictureRefresh&) = delete;
  PictureRefresh& operator=(const PictureRefresh&) = delete;

 private:
  ImageView* view_;
};

// Brings the point windows in step when a redraw ends, also when an error ends it.
class PointWindowsRefresh {
 public:
  explicit PointWindowsRefresh(PlanWindow& form) : form_(form) {}
  ~PointWindowsRefresh() { form_.RefreshPointWindows(); }
  PointWindowsRefresh(const PointWindowsRefresh&) = delete;
  PointWindowsRefresh& operator=(const PointWindowsRefresh&) = delete;

 private:
  PlanWindow& form_;
};

struct ChosenStakeOut {
  StakeOutMethod method;
  StakeOutTask task;
};

// The stake-out the window asks for: when it is on and a point, two vertices and a
// method are chosen.
std::optional<ChosenStakeOut> ChosenStakeOutOf(PlanWindow& form) {
  if (!form.showStakeOutCheck->isChecked()) return std::nullopt;
  const DataSet& data = form.Data();
  const int selected = form.SelectedPointNumber();
  const int points = data.PointCount();
  if (points <= 0 || selected < 1 || selected > points) return std::nullopt;
  const std::vector<GroundPoint> stations = form.Stations();
  const auto count = static_cast<std::int32_t>(stations.size());
  const int first = ComboItemIndex(form.firstVertexCombo);
  const int second = ComboItemIndex(form.secondVertexCombo);
  if (first < 1 || first > count || second < 1 || second > count) return std::nullopt;
  const int method = form.stakeOutMethodGroup->ItemIndex();
  if (method < 0) return std::nullopt;

  StakeOutTask task;
  task.View = form.View();
  task.Kind = form.Kind();
  task.V1 = stations[first - 1];
  task.V2 = stations[second - 1];
  task.P = data.Point(selected);
  task.V1Text = form.firstVertexCombo->currentText();
  task.V2Text = form.secondVertexCombo->currentText();
  task.V1Label = QString::fromStdString(StationLabel(first, count, form.Kind()));
  task.V2Label = QString::fromStdString(StationLabel(second, count, form.Kind()));
  task.V1Item = first;
  task.PointNumber = selected;
  task.PointLabel = PointLabelText(selected, data.PointName(selected));
  return ChosenStakeOut{static_cast<StakeOutMethod>(method), task};
}

// The export buttons under the frame, right-aligned to it, and those under the memo.
// Where the frame is too narrow to leave the pointer's coordinates their room beside
// the buttons, the buttons take a second band below the coordinates, sharing the
// frame's width.
constexpr int kExportButtonWidth = 110;
constexpr int kExportButtonHeight = 23;
constexpr int kExportButtonGap = 6;
constexpr int kButtonsBelowFrame = 3;
constexpr int kButtonsBelowMemo = 6;
constexpr int kCoordinatesRoom = 250;  // "X: " and "Y: " with 15 digits each
constexpr int kSecondBandBelowFrame = 32;
// Two lines of the message text, above the second band of buttons.
constexpr int kMessageLineHeight = kSecondBandBelowFrame - kButtonsBelowFrame - 1;
// The plan's fields as messages name them.
constexpr char kPointXField[] = "X точки";
constexpr char kPointYField[] = "Y точки";

const char kVisiblePngFilter[] = "Рисунок PNG, видимая часть (*.png)";
const char kWholePngFilter[] = "Рисунок PNG, весь план 2000 x 2000 (*.png)";
const char kCsvFilter[] = "Координаты, таблица CSV (*.csv)";
const char kDxfFilter[] = "Координаты для САПР, DXF (*.dxf)";
const char kTextFilter[] = "Указания по выносу, текст (*.txt)";
const char kNoStakeOutText[] =
    "Указаний по выносу нет: выберите точку, две вершины и способ выноса.";

enum class PlanFile { Pdf, VisiblePng, WholePng, Csv, Dxf, Text };

// Whether the text is a grid step: a whole number of metres from 1 up.
bool IsGridStep(const QString& text) {
  try {
    return IntegerOf(text) >= 1;
  } catch (const NumberTextError&) {
    return false;
  }
}

struct PlanFileKind {
  PlanFile kind;
  const char* filter;
  const char* nameTail;
};

constexpr PlanFileKind kPlanFiles[] = {
    {PlanFile::Pdf, kPdfFileFilter, " - план"},
    {PlanFile::VisiblePng, kVisiblePngFilter, " - план"},
    {PlanFile::WholePng, kWholePngFilter, " - план"},
    {PlanFile::Csv, kCsvFilter, " - координаты"},
    {PlanFile::Dxf, kDxfFilter, ""},
    {PlanFile::Text, kTextFilter, " - вынос"},
};

QByteArray PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Asks where to save the plan as one of the kinds (the first one offered first) and
// writes it.
void SavePlan(PlanWindow& form, std::initializer_list<PlanFile> kinds) {
  std::vector<PlanFileKind> offered;
  QStringList filters;
  for (const PlanFile kind : kinds) {
    for (const PlanFileKind& file : kPlanFiles) {
      if (file.kind != kind) continue;
      offered.push_back(file);
      filters.append(QString::fromUtf8(file.filter));
    }
  }
  const PlanReport report = form.CurrentPlanReport();
  if (offered.size() == 1 && offered.front().kind == PlanFile::Text && !report.Method) {
    ShowMessage(QString::fromUtf8(kNoStakeOutText));
    return;
  }
  const std::string& sourcePath = form.Data().StorePath();
  const std::optional<ExportChoice> choice =
      AskExportFileName(&form, QStringLiteral("Сохранить план"), QString::fromStdString(sourcePath),
                        QString::fromUtf8(offered.front().nameTail), filters);
  if (!choice) return;
  RefuseDataSetFile(choice->path, sourcePath);
  switch (offered.at(static_cast<std::size_t>(choice->filter)).kind) {
    case PlanFile::Pdf:
      WriteFileAtomically(choice->path, PlanPdf(report));
      return;
    case PlanFile::VisiblePng:
      // The picture on the screen, pixel for pixel.
      WriteFileAtomically(choice->path,
                          PngBytes(form.Picture().Image().copy(PrintedRegion(report))));
      return;
    case PlanFile::WholePng:
      WriteFileAtomically(choice->path, PngBytes(form.Picture().Image()));
      return;
    case PlanFile::Csv:
      WriteFileAtomically(choice->path, PlanCoordinatesCsvFile(report));
      return;
    case PlanFile::Dxf: {
      WriteFileAtomically(choice->path, PlanDxf(report));
      // Written all the same: the points are where they are, only their names differ.
      const QString lost = DxfLostCharactersText(DxfLostCharacterNames(report));
      if (!lost.isEmpty()) ShowMessage(lost);
      return;
    }
    case PlanFile::Text: {
      if (!report.Method) {
        ShowMessage(QString::fromUtf8(kNoStakeOutText));
        return;
      }
      WriteFileAtomically(choice->path, StakeOutText(report).toUtf8());
      return;
    }
  }
}

}  // namespace

void PlanWindow::RedrawStakeOut() {
  // The memo holds the instructions for the selected point or nothing: never those of
  // another point, nor of a construction no longer drawn.
  const std::optional<ChosenStakeOut> chosen = ChosenStakeOutOf(*this);
  if (!chosen) {
    if (!instructionsMemo->document()->isEmpty()) instructionsMemo->clear();
    return;
  }
  QStringList lines;
  try {
    lines = Computing(kStakeOutComputation,
                      [&] { return StakeOut(Picture(), chosen->method, chosen->task); });
  } catch (...) {
    instructionsMemo->clear();
    throw;
  }
  ReplaceMemoText(instructionsMemo, lines.join(QLatin1Char('\n')));
}

QString PlanWindow::PointEntryText(int p) const {
  const QString entry = "Точка " + QString::number(p);
  if (p < 1 || p > kMaxPlanPoints || data_.PointName(p).isEmpty()) return entry;
  return entry + " (" + data_.PointName(p) + ")";
}

int ComboItemIndex(const QComboBox* box) {
  const QString text = box->currentText();
  const int current = box->currentIndex();
  if (current >= 0 && box->itemText(current) == text) return current;
  return box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void SetComboItemIndex(QComboBox* box, int index) {
  const QSignalBlocker blocker(box);
  box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

QColor NewPointButtonCaptionColor(const QToolButton* button) {
  return button->palette().color(QPalette::ButtonText);
}

PlanWindow::PlanWindow(DataSet& dataSet)
    : data_(dataSet), picture_(kDesignPictureWidth, kDesignPictureHeight) {
  setWindowTitle(QStringLiteral("План хода и вынос точек с плана на местность"));
  setGeometry(4, 0, 798, 572);
  setWindowState(Qt::WindowMaximized);
  CreateControls();
  CreateExportControls();
  RunHandler([this] { onCreate(); });
  ConnectHandlers();
  // A data set loaded (or restored) brings its own points: the list, the edits and the
  // picture follow them.
  follower_ = data_.Follow([this](DataSet::Change change) { FollowChange(change); });
  AddHistoryKeys(this);
  ShowHistory();
}

PlanWindow::~PlanWindow() {
  // The point windows read the plan's state: they go first.
  delete points_table_;
  delete stake_out_sheet_;
  data_.Unfollow(follower_);
  delete fieldMessages;
}

void PlanWindow::CreateControls() {
  // The plan on the left, with the pointer's coordinates under it; down the column on
  // the right the panels of the view, of the points and of the stake-out, its
  // instructions and the point commands; placed for the desktop by onCreate.
  BuildPlanBox();
  BuildViewPanel();
  BuildPointsPanel();
  BuildStakeOutPanel();
  BuildInstructions();
  fieldMessages = new FieldMessages(this);
}

void PlanWindow::BuildPlanBox() {
  planBox = new QGroupBox(QStringLiteral("Схема теодолитного хода и точек местности"), this);
  planBox->setGeometry(0, 0, 961, 753);
  planFrame = new QGroupBox(planBox);
  planFrame->setGeometry(8, 24, 945, 721);
  planFrame->setFlat(true);
  planFrame->setAutoFillBackground(true);
  QPalette black = planFrame->palette();
  black.setColor(QPalette::Window, Qt::black);
  planFrame->setPalette(black);
  planView = new ImageView(&picture_, planFrame);
  planView->move(2, 15);
  // The picture takes the focus when clicked, so that Ctrl+C copies it.
  planView->setFocusPolicy(Qt::ClickFocus);
  pointerLabel = AutoSizedLabel(QString(), 8, 760, this);
}

void PlanWindow::BuildViewPanel() {
  viewPanel = MakePanel(this, {969, 8, 297, 121});
  scaleCaptionLabel = AutoSizedLabel(QStringLiteral("Масштаб:"), 8, 8, viewPanel);
  zoomBar = new QScrollBar(Qt::Horizontal, viewPanel);
  zoomBar->setGeometry(8, 24, 281, 9);
  zoomBar->setRange(1, 100);
  zoomBar->setValue(50);
  // The right arrow key zooms in, as the bar's right end does; Tab reaches it, so that
  // the keyboard alone can zoom (a scroll bar takes no focus by default).
  zoomBar->setInvertedControls(false);
  zoomBar->setFocusPolicy(Qt::StrongFocus);
  scaleLabel = AutoSizedLabel(QString(), 8, 8, viewPanel);
  fitButton = new QPushButton(QStringLiteral("Вписать"), viewPanel);
  fitButton->setGeometry(229, 4, 60, 18);
  fitButton->setAutoDefault(false);
  fitButton->setToolTip(QStringLiteral("Показать весь ход и все точки"));
  showPointACheck =
      MakeCheckBox(QStringLiteral("Обозначать пункт A"), false, viewPanel, {8, 40, 129, 17});
  showVertexLabelsCheck =
      MakeCheckBox(QStringLiteral("Обозначать номера вершин"), true, viewPanel, {8, 56, 161, 17});
  showPointLabelsCheck =
      MakeCheckBox(QStringLiteral("Обозначать номера точек"), true, viewPanel, {8, 70, 161, 17});
  showGridCheck =
      MakeCheckBox(QStringLiteral("Показывать сетку с шагом"), true, viewPanel, {8, 84, 161, 17});
  // Right of "Обозначать пункт A", where the panel has room.
  showEllipsesCheck = MakeCheckBox(EllipseCaption(kDefaultEllipseMagnification), false, viewPanel,
                                   {150, 40, 139, 17});
  showEllipsesCheck->setToolTip(
      QStringLiteral("Эллипсы средних ошибок новых пунктов по уравниванию МНК, увеличенные в "
                     "%1 раз")
          .arg(NumberString(kDefaultEllipseMagnification)));
  gridStepEdit = MakeEdit(QString::fromLatin1(kDefaultGridStep), viewPanel, {168, 80, 49, 21});
  grid_step_in_effect_ = gridStepEdit->Text();
  gridStepUnitLabel = AutoSizedLabel(QStringLiteral("метров"), 224, 86, viewPanel);
  showStakeOutCheck = MakeCheckBox(QStringLiteral("Показывать вынос точек на местность"), true,
                                   viewPanel, {8, 98, 225, 17});

  // The keyboard walks the panel as it is laid out: "Вписать" beside the caption above
  // the zoom bar, and the ellipses' check box right of "Обозначать пункт A", though
  // both were made after the controls below them.
  setTabOrder(fitButton, zoomBar);
  setTabOrder(zoomBar, showPointACheck);
  setTabOrder(showPointACheck, showEllipsesCheck);
  setTabOrder(showEllipsesCheck, showVertexLabelsCheck);
}

void PlanWindow::BuildPointsPanel() {
  pointsPanel = MakePanel(this, {969, 136, 298, 81});
  newPointButton = new QToolButton(pointsPanel);
  newPointButton->setText(QStringLiteral("Установить новую точку"));
  newPointButton->setGeometry(8, 8, 137, 17);
  newPointButton->setFocusPolicy(Qt::NoFocus);
  SetCaptionColor(newPointButton, WindowTextColor());
  deletePointButton = new QPushButton(QStringLiteral("Удалить точку"), pointsPanel);
  deletePointButton->setGeometry(8, 32, 137, 17);
  selectedPointLabel = AutoSizedLabel(QStringLiteral("Выбранная точка:"), 168, 8, pointsPanel);
  pointCombo = MakeComboBox(pointsPanel, 168, 24, 121);
  pointXLabel = AutoSizedLabel(QStringLiteral("X:"), 8, 64, pointsPanel);
  pointXEdit = MakeEdit(QString(), pointsPanel, {24, 56, 121, 21});
  pointYLabel = AutoSizedLabel(QStringLiteral("Y:"), 152, 64, pointsPanel);
  pointYEdit = MakeEdit(QString(), pointsPanel, {168, 56, 121, 21});
}

void PlanWindow::BuildStakeOutPanel() {
  stakeOutPanel = MakePanel(this, {969, 224, 297, 161});
  stakeOutMethodGroup = new RadioGroup(QStringLiteral("Вынести точку на местность"),
                                       {StakeOutMethodText(StakeOutMethod::Polar),
                                        StakeOutMethodText(StakeOutMethod::RectangularCoordinates),
                                        StakeOutMethodText(StakeOutMethod::AngularIntersection),
                                        StakeOutMethodText(StakeOutMethod::LinearIntersection)},
                                       stakeOutPanel);
  stakeOutMethodGroup->setGeometry(8, 8, 281, 97);
  stakeOutMethodGroup->SetItemIndex(0);
  firstVertexLabel = AutoSizedLabel(QStringLiteral("Вершина 1:"), 8, 112, stakeOutPanel);
  firstVertexCombo = MakeComboBox(stakeOutPanel, 8, 128, 137);
  secondVertexLabel = AutoSizedLabel(QStringLiteral("Вершина 2:"), 152, 112, stakeOutPanel);
  secondVertexCombo = MakeComboBox(stakeOutPanel, 152, 128, 137);
}

void PlanWindow::BuildInstructions() {
  instructionsMemo = new QPlainTextEdit(this);
  instructionsMemo->setGeometry(970, 392, 295, 217);
  instructionsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pointsTableButton = new QPushButton(QStringLiteral("Таблица точек…"), this);
  stakeOutSheetButton = new QPushButton(QStringLiteral("Ведомость выноса…"), this);
}

void PlanWindow::CreateExportControls() {
  printButton = new QPushButton(QStringLiteral("Печать..."), this);
  saveButton = new QPushButton(QStringLiteral("Сохранить как..."), this);
  copyButton = new QPushButton(QStringLiteral("Копировать"), this);
  copyStakeOutButton = new QPushButton(QStringLiteral("Копировать указания"), this);
  saveStakeOutButton = new QPushButton(QStringLiteral("Сохранить указания..."), this);
  for (QPushButton* button :
       {printButton, saveButton, copyButton, copyStakeOutButton, saveStakeOutButton}) {
    button->setAutoDefault(false);
  }
  planMenu = new QMenu(this);
}

void PlanWindow::ConnectHandlers() {
  ConnectViewPanel();
  ConnectPointControls();
  ConnectPicture();
  ConnectExportCommands();
  BuildPlanMenu();
}

void PlanWindow::ConnectViewPanel() {
  ConnectHandler(zoomBar, &QScrollBar::valueChanged, this, [this](int) { onZoomChanged(); });
  ConnectHandler(fitButton, &QPushButton::clicked, this, [this](bool) { onFitClicked(); });
  // A check box's handler runs whenever its state changes, by a click or from the
  // program alike.
  const auto check = [this](QCheckBox* box, void (PlanWindow::*handler)()) {
    ConnectHandler(box, &QCheckBox::toggled, this, [this, handler](bool) { (this->*handler)(); });
  };
  check(showPointACheck, &PlanWindow::onShowPointAClicked);
  check(showVertexLabelsCheck, &PlanWindow::onShowVertexLabelsClicked);
  check(showPointLabelsCheck, &PlanWindow::onShowPointLabelsClicked);
  check(showGridCheck, &PlanWindow::onShowGridClicked);
  check(showEllipsesCheck, &PlanWindow::onShowEllipsesClicked);
  check(showStakeOutCheck, &PlanWindow::onShowStakeOutClicked);
  gridStepEdit->SetOnChange([this] { onGridStepChanged(); });
}

void PlanWindow::ConnectPointControls() {
  pointXEdit->SetOnChange([this] { onPointXChanged(); });
  pointYEdit->SetOnChange([this] { onPointYChanged(); });
  // What was typed into X or Y in one stay is one step of the history.
  pointXEdit->SetOnExit([this] { data_.EndTyping(); });
  pointYEdit->SetOnExit([this] { data_.EndTyping(); });
  ConnectHandler(newPointButton, &QToolButton::clicked, this,
                 [this](bool) { onNewPointClicked(); });
  const auto button = [this](QPushButton* clicked, void (PlanWindow::*handler)()) {
    ConnectHandler(clicked, &QPushButton::clicked, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  button(deletePointButton, &PlanWindow::onDeletePointClicked);
  button(pointsTableButton, &PlanWindow::onPointsTableClicked);
  button(stakeOutSheetButton, &PlanWindow::onStakeOutSheetClicked);
  // A list's handler runs when the user picks an entry or types into its field, never
  // when the program selects an entry or sets the field's text.
  const auto list = [this](QComboBox* box, void (PlanWindow::*handler)()) {
    ConnectHandler(box, &QComboBox::activated, this, [this, handler](int) { (this->*handler)(); });
    ConnectHandler(box->lineEdit(), &QLineEdit::textEdited, this,
                   [this, handler](const QString&) { (this->*handler)(); });
  };
  list(pointCombo, &PlanWindow::onPointChosen);
  list(firstVertexCombo, &PlanWindow::onFirstVertexChanged);
  list(secondVertexCombo, &PlanWindow::onSecondVertexChanged);
  stakeOutMethodGroup->SetOnClick([this] { onStakeOutMethodChanged(); });
}

void PlanWindow::ConnectPicture() {
  planView->SetOnMouseDown([this](const ImageView::MouseEvent& event) { onPlanMouseDown(event); });
  planView->SetOnMouseMove([this](const ImageView::MouseEvent& event) { onPlanMouseMove(event); });
  planView->SetOnMouseUp([this](const ImageView::MouseEvent& event) { onPlanMouseUp(event); });
  planView->SetOnWheel([this](int notches, QPoint at) { onPlanWheel(notches, at); });
  planView->SetOnContextClick([this](QPoint at) { onPlanContextMenu(at); });
}

void PlanWindow::ConnectExportCommands() {
  const auto button = [this](QPushButton* clicked, void (PlanWindow::*handler)()) {
    ConnectHandler(clicked, &QPushButton::clicked, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  button(printButton, &PlanWindow::onPrintClicked);
  button(saveButton, &PlanWindow::onSaveClicked);
  button(copyButton, &PlanWindow::onCopyClicked);
  button(copyStakeOutButton, &PlanWindow::onCopyStakeOutClicked);
  button(saveStakeOutButton, &PlanWindow::onSaveStakeOutClicked);
  const auto shortcut = [this](QKeySequence keys, QWidget* scope, Qt::ShortcutContext context,
                               void (PlanWindow::*handler)()) {
    auto* made = new QShortcut(keys, scope);
    made->setContext(context);
    ConnectHandler(made, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
  };
  shortcut(QKeySequence::Print, this, Qt::WindowShortcut, &PlanWindow::onPrintClicked);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, Qt::WindowShortcut,
           &PlanWindow::onSaveClicked);
  shortcut(QKeySequence::Copy, planView, Qt::WidgetShortcut, &PlanWindow::onCopyClicked);
}

void PlanWindow::BuildPlanMenu() {
  const auto menuItem = [this](const QString& text, QKeySequence keys,
                               void (PlanWindow::*handler)()) {
    QAction* action = planMenu->addAction(text);
    action->setShortcut(keys);  // shown beside the item; the window's shortcuts act
    action->setShortcutContext(Qt::WidgetShortcut);
    ConnectHandler(action, &QAction::triggered, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  undoAction = planMenu->addAction(QString());
  undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  undoAction->setShortcutContext(Qt::WidgetShortcut);
  ConnectHandler(undoAction, &QAction::triggered, this, [this](bool) { onUndoClicked(); });
  redoAction = planMenu->addAction(QString());
  redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  redoAction->setShortcutContext(Qt::WidgetShortcut);
  ConnectHandler(redoAction, &QAction::triggered, this, [this](bool) { onRedoClicked(); });
  planMenu->addSeparator();
  menuItem(QStringLiteral("Печать..."), QKeySequence::Print, &PlanWindow::onPrintClicked);
  menuItem(QStringLiteral("Сохранить как PDF..."), {}, &PlanWindow::onSavePdfClicked);
  menuItem(QStringLiteral("Сохранить видимую часть как PNG..."), {},
           &PlanWindow::onSaveVisiblePngClicked);
  menuItem(QStringLiteral("Сохранить весь план как PNG..."), {},
           &PlanWindow::onSaveWholePngClicked);
  menuItem(QStringLiteral("Экспорт координат в CSV..."), {}, &PlanWindow::onSaveCsvClicked);
  menuItem(QStringLiteral("Экспорт координат в DXF..."), {}, &PlanWindow::onSaveDxfClicked);
  planMenu->addSeparator();
  menuItem(QStringLiteral("Копировать"), QKeySequence::Copy, &PlanWindow::onCopyClicked);
  menuItem(QStringLiteral("Копировать указания по выносу"), {}, &PlanWindow::onCopyStakeOutClicked);
  menuItem(QStringLiteral("Сохранить указания по выносу..."), {},
           &PlanWindow::onSaveStakeOutClicked);
}

void PlanWindow::onPlanContextMenu(QPoint screenPosition) {
  // In new-point mode the right button places a point, as every button does.
  if (new_point_mode_) return;
  planMenu->popup(screenPosition);
}

void PlanWindow::onPrintClicked() { PrintWithPreview(this, PlanDocument(CurrentPlanReport())); }

void PlanWindow::onSaveClicked() {
  SavePlan(*this, {PlanFile::Pdf, PlanFile::VisiblePng, PlanFile::WholePng, PlanFile::Csv,
                   PlanFile::Dxf, PlanFile::Text});
}

void PlanWindow::onSavePdfClicked() { SavePlan(*this, {PlanFile::Pdf}); }
void PlanWindow::onSaveVisiblePngClicked() { SavePlan(*this, {PlanFile::VisiblePng}); }
void PlanWindow::onSaveWholePngClicked() { SavePlan(*this, {PlanFile::WholePng}); }
void PlanWindow::onSaveCsvClicked() { SavePlan(*this, {PlanFile::Csv}); }
void PlanWindow::onSaveDxfClicked() { SavePlan(*this, {PlanFile::Dxf}); }
void PlanWindow::onSaveStakeOutClicked() { SavePlan(*this, {PlanFile::Text}); }

void PlanWindow::onCopyClicked() {
  // The visible part for drawing programs, the coordinates as text for spreadsheets.
  const PlanReport report = CurrentPlanReport();
  auto* mime = new QMimeData;
  mime->setImageData(Picture().Image().copy(PrintedRegion(report)));
  mime->setText(PlanCoordinatesCsv(report));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void PlanWindow::onCopyStakeOutClicked() {
  const PlanReport report = CurrentPlanReport();
  if (!report.Method) {
    ShowMessage(QString::fromUtf8(kNoStakeOutText));
    return;
  }
  QGuiApplication::clipboard()->setText(StakeOutText(report));
}

void PlanWindow::onCreate() {
  // The desktop's area for windows in logical pixels: a maximized window gets no more,
  // whatever the task bars and the scale factor take.
  PlacePlanAndColumn(PrimaryDesktopSize());
  PlaceStatusRow();
  PlaceMemoButtons();
}

void PlanWindow::PlacePlanAndColumn(QSize desktop) {
  const int width = desktop.width();
  const int height = desktop.height();
  planBox->resize(width - 320, height - 100);
  planFrame->resize(planBox->width() - 18, planBox->height() - 34);
  pointerLabel->move(pointerLabel->x(), planBox->height() + 5);
  for (QWidget* control :
       {static_cast<QWidget*>(viewPanel), static_cast<QWidget*>(pointsPanel),
        static_cast<QWidget*>(stakeOutPanel), static_cast<QWidget*>(instructionsMemo)}) {
    control->move(width - 312, control->y());
  }
  // The memo leaves room at its foot for two rows of buttons, the stake-out's and the
  // point commands; on a short desktop, room for them within the window.
  const int buttonRow = kButtonsBelowMemo + kExportButtonHeight;
  const int shortMemoHeight =
      std::min(kShortMemoHeight - buttonRow,
               height - kNominalFrame.height() - instructionsMemo->y() - 2 * buttonRow);
  instructionsMemo->resize(instructionsMemo->width(),
                           height >= kTallScreen ? height - 495 - buttonRow : shortMemoHeight);
  // The picture's centre pixel near the middle of the frame: across from the inner
  // frame's width, down from the outer frame's height.
  planView->move(RoundToPixel(planFrame->width() / 2.0L - kPlanCentrePixel),
                 RoundToPixel(planBox->height() / 2.0L - kPlanCentrePixel));
}

void PlanWindow::PlaceStatusRow() {
  // The export buttons right-aligned under the frame, beside the pointer's coordinates,
  // or in a second band below them, sharing the frame's width.
  const int exportWidth = 3 * kExportButtonWidth + 2 * kExportButtonGap;
  const bool besideCoordinates = planBox->width() - exportWidth >= kCoordinatesRoom;
  const int buttonWidth =
      besideCoordinates
          ? kExportButtonWidth
          : std::min(kExportButtonWidth, (planBox->width() - 2 * kExportButtonGap) / 3);
  int left = besideCoordinates ? planBox->x() + planBox->width() - exportWidth : planBox->x();
  const int top =
      planBox->height() + (besideCoordinates ? kButtonsBelowFrame : kSecondBandBelowFrame);
  for (QPushButton* button : {printButton, saveButton, copyButton}) {
    button->setGeometry(left, top, buttonWidth, kExportButtonHeight);
    left += buttonWidth + kExportButtonGap;
  }
  // The message line of a field's bad text: in the status row under the frame, after
  // the pointer's coordinates, up to the buttons beside them.
  const int messageLeft = pointerLabel->x() + kCoordinatesRoom;
  const int messageRight =
      besideCoordinates ? printButton->x() - kExportButtonGap : planBox->geometry().right();
  fieldMessages->Line()->setGeometry(messageLeft, planBox->height() + kButtonsBelowFrame,
                                     std::max(messageRight - messageLeft, 0), kMessageLineHeight);
}

void PlanWindow::PlaceMemoButtons() {
  // Two rows of two under the memo, each button half its width: the stake-out's
  // instructions copied or saved, then the point commands.
  const int halfMemo = (instructionsMemo->width() - kExportButtonGap) / 2;
  copyStakeOutButton->setGeometry(instructionsMemo->x(),
                                  instructionsMemo->geometry().bottom() + 1 + kButtonsBelowMemo,
                                  halfMemo, kExportButtonHeight);
  saveStakeOutButton->setGeometry(instructionsMemo->x() + halfMemo + kExportButtonGap,
                                  copyStakeOutButton->y(), halfMemo, kExportButtonHeight);
  pointsTableButton->setGeometry(instructionsMemo->x(),
                                 copyStakeOutButton->geometry().bottom() + 1 + kButtonsBelowMemo,
                                 halfMemo, kExportButtonHeight);
  stakeOutSheetButton->setGeometry(saveStakeOutButton->x(), pointsTableButton->y(), halfMemo,
                                   kExportButtonHeight);
}

void PlanWindow::hideEvent(QHideEvent* event) {
  // A spontaneous hide is the window manager's (minimising): the owned windows follow
  // it by themselves.
  EndPointDrag();
  if (!event->spontaneous()) {
    if (points_table_ != nullptr) points_table_->close();
    if (stake_out_sheet_ != nullptr) stake_out_sheet_->close();
  }
  QWidget::hideEvent(event);
}

void PlanWindow::onZoomChanged() {
  view_choice_ = ViewChoice::Chosen;
  ZoomAbout(QPoint(planFrame->width() / 2, planFrame->height() / 2));
}

void PlanWindow::ZoomAbout(QPoint framePixel) {
  if (view_.Scale <= 0) {  // no view yet: nothing shown to keep
    FitPlanView();
    return;
  }
  const long double scale = ScaleOfZoomPosition(zoomBar->value());
  // The picture's centre pixel goes to the frame's middle: the 2000-pixel picture then
  // covers the frame, whatever it was dragged to.
  const int left = RoundToPixel(planFrame->width() / 2.0L - kPlanCentrePixel);
  const int top = RoundToPixel(planFrame->height() / 2.0L - kPlanCentrePixel);
  const std::vector<GroundPoint> stations = Stations();
  // Whether a station falls within the frame with the view centred on a ground point.
  const auto inSight = [&](long double centreX, long double centreY) {
    return std::any_of(stations.begin(), stations.end(), [&](const GroundPoint& station) {
      const long double column = (station.Y - centreY) * scale + kPlanCentrePixel + left;
      const long double row = (centreX - station.X) * scale + kPlanCentrePixel + top;
      return column >= 0 && column < planFrame->width() && row >= 0 && row < planFrame->height();
    });
  };
  const GroundPoint centre = Computing(kPlanComputation, [&] {
    // The ground point at the pixel's corner (as the pointer's coordinates are read),
    // and the view's centre that brings it back to the same pixel at the new scale.
    const long double groundY =
        MiddleY(view_) + (framePixel.x() - planView->x() - kPlanCentrePixel) / view_.Scale;
    const long double groundX =
        MiddleX(view_) - (framePixel.y() - planView->y() - kPlanCentrePixel) / view_.Scale;
    const long double centreY = groundY - (framePixel.x() - left - kPlanCentrePixel) / scale;
    const long double centreX = groundX + (framePixel.y() - top - kPlanCentrePixel) / scale;
    if (stations.empty() || inSight(centreX, centreY)) {
      return GroundPoint{StoreDouble(centreX), StoreDouble(centreY)};
    }
    // The traverse out of sight: centred as fitted, as "Вписать" would leave it; at a
    // large zoom the fitted centre may show no station either, and then the station
    // nearest to what the frame's middle showed is.
    const std::vector<GroundPoint> fittedSet = FittedSet(*this);
    const PlanExtents fitted = FitExtents(fittedSet, StoreDouble(scale));
    if (inSight(MiddleX(fitted), MiddleY(fitted))) {
      return GroundPoint{StoreDouble(MiddleX(fitted)), StoreDouble(MiddleY(fitted))};
    }
    const long double middleY = groundY + (planFrame->width() / 2.0L - framePixel.x()) / scale;
    const long double middleX = groundX - (planFrame->height() / 2.0L - framePixel.y()) / scale;
    const auto distance = [&](const GroundPoint& p) {
      return std::hypot(p.X - middleX, p.Y - middleY);
    };
    return *std::min_element(
        stations.begin(), stations.end(),
        [&](const GroundPoint& a, const GroundPoint& b) { return distance(a) < distance(b); });
  });
  FitPlanView(centre);
  planView->move(left, top);
}

void PlanWindow::onPlanWheel(int notches, QPoint position) {
  const int target = std::clamp(zoomBar->value() + notches, zoomBar->minimum(), zoomBar->maximum());
  if (target == zoomBar->value()) return;
  view_choice_ = ViewChoice::Chosen;
  const QPoint framePixel = position + planView->pos();
  const QPoint screenPosition = planView->mapToGlobal(position);
  {
    const QSignalBlocker blocker(zoomBar);
    zoomBar->setValue(target);
  }
  ZoomAbout(framePixel);
  // A drag under way goes on from where the zoom put the picture.
  if (drag_.Active()) drag_.Begin(screenPosition, planView->pos());
}

void PlanWindow::CentrePicture() {
  planView->move(RoundToPixel(planFrame->width() / 2.0L - kPlanCentrePixel),
                 RoundToPixel(planFrame->height() / 2.0L - kPlanCentrePixel));
}

void PlanWindow::ShowScale() {
  const double denominator = ScreenScaleDenominator(view_.Scale);
  scaleLabel->setText(denominator > 0 ? "1:" + NumberString(denominator) : QString());
  scaleLabel->adjustSize();
  // Right after "Масштаб:", above the zoom bar that sets it.
  scaleLabel->move(scaleCaptionLabel->geometry().right() + 1 + kScaleLabelGap,
                   scaleCaptionLabel->y());
}

void PlanWindow::onShowPointAClicked() { FitPlanView(); }

void PlanWindow::onShowVertexLabelsClicked() { RedrawPlan(); }

void PlanWindow::onShowEllipsesClicked() { RedrawPlan(); }

void PlanWindow::onFitClicked() {
  // Fitted on the user's word: a later entry fits again.
  view_choice_ = ViewChoice::Fitted;
  FitWholePlan();
}

void PlanWindow::FitWholePlan() {
  SetZoomPosition(*this, FitZoomPosition(*this));
  // The picture's centre, where the fitted set's centre is drawn, in the frame's middle.
  CentrePicture();
}

void PlanWindow::onShowPointLabelsClicked() { RedrawPlan(); }

void PlanWindow::onShowGridClicked() {
  gridStepEdit->setEnabled(showGridCheck->isChecked());
  RedrawPlan();
}

void PlanWindow::onGridStepChanged() {
  fieldMessages->Check(gridStepEdit, [this] {
    // Each replacement runs this handler again, nested, before the checks below go on.
    const QString typed = gridStepEdit->Text();
    if (std::any_of(typed.begin(), typed.end(),
                    [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); })) {
      gridStepEdit->SetText(QString::fromLatin1(kDefaultGridStep));
    }
    if (gridStepEdit->Text().isEmpty())
      gridStepEdit->SetText(QString::fromLatin1(kDefaultGridStep));
    if (gridStepEdit->Text() == QLatin1String("0"))
      gridStepEdit->SetText(QString::fromLatin1(kSmallestGridStep));
    // Digits that are no step ("00", more than a 32-bit number) leave the last good step
    // in effect, and the grid drawn with it.
    const QString text = gridStepEdit->Text();
    if (!IsGridStep(text)) throw Error(GridStepText(text.toStdString()));
    grid_step_in_effect_ = text;
    RedrawPlan();
  });
}

QString PlanWindow::GridStepInEffect() const {
  const QString text = gridStepEdit->Text();
  return IsGridStep(text) ? text : grid_step_in_effect_;
}

void PlanWindow::onNewPointClicked() {
  if (!new_point_mode_) {
    SetCaptionColor(newPointButton, Qt::red);
    new_point_mode_ = true;
  } else {
    new_point_mode_ = false;
    SetCaptionColor(newPointButton, WindowTextColor());
  }
}

bool PlanWindow::ShowSelectedPoint() {
  const QString oldX = pointXEdit->Text();
  const QString oldY = pointYEdit->Text();
  // The texts are shown, not typed: the edits' handlers redraw but store nothing, so a
  // point whose coordinates have more digits than the field shows keeps them, and
  // selecting it is no step of the history. A redraw that fails in pointXEdit's handler
  // still lets Y show the selected point; its error is the one shown.
  std::exception_ptr failure;
  try {
    pointXEdit->SetText(NumberString(data_.Point(selected_point_).X));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    try {
      pointYEdit->SetText(NumberString(data_.Point(selected_point_).Y));
    } catch (...) {
      // The same redraw failing again.
    }
    std::rethrow_exception(failure);
  }
  pointYEdit->SetText(NumberString(data_.Point(selected_point_).Y));
  return pointXEdit->Text() != oldX || pointYEdit->Text() != oldY;
}

void PlanWindow::onPlanMouseDown(const ImageView::MouseEvent& event) {
  if (new_point_mode_) {
    if (data_.PointCount() >= kMaxPlanPoints) {
      ShowMessage(QString::fromUtf8(kTooManyPointsText.data(), kTooManyPointsText.size()));
      return;
    }
    const GroundPoint placed{GroundXOfRow(event.position.y()), GroundYOfColumn(event.position.x())};
    // One step with the coordinates the edits store back.
    const DataSet::StepGroup step(data_,
                                  QStringLiteral("новая точка %1").arg(data_.PointCount() + 1));
    data_.InsertPoint(data_.PointCount() + 1, placed, QString());
    MarkPointsEdited();
    pointCombo->addItem(PointEntryText(data_.PointCount()));
    selected_point_ = data_.PointCount();
    SetComboItemIndex(pointCombo, data_.PointCount() - 1);
    // The edits' handlers store the shown values and redraw; edits that already show
    // these coordinates run none, and the new point must be drawn all the same.
    if (!ShowSelectedPoint()) RedrawPlan();
    return;
  }
  // The left button takes hold of a point; any button drags the picture elsewhere.
  if (const int p = event.button == Qt::LeftButton ? PointAtPixel(event.position) : 0; p > 0) {
    // The point taken hold of: selected, and moved with the pointer until the release,
    // as one step of the history.
    SelectPoint(p);
    const GroundPoint& point = data_.Point(p);
    drag_hold_ = event.position - QPoint(ImageColumnOf(point.Y), ImageRowOf(point.X));
    data_.BeginStep(QStringLiteral("перемещение точки %1").arg(p));
    dragged_point_ = p;
    return;
  }
  drag_.Begin(event.screenPosition, planView->pos());
}

void PlanWindow::onPlanMouseMove(const ImageView::MouseEvent& event) {
  pointerLabel->setText("X: " + NumberString(GroundXOfRow(event.position.y())) + ", " +
                        "Y: " + NumberString(GroundYOfColumn(event.position.x())));
  pointerLabel->adjustSize();
  if (new_point_mode_) {
    planView->setCursor(Qt::CrossCursor);
    return;
  }
  if (dragged_point_ > 0) {
    const QPoint to = event.position - drag_hold_;
    const GroundPoint moved{GroundXOfRow(to.y()), GroundYOfColumn(to.x())};
    if (moved.X == data_.Point(dragged_point_).X && moved.Y == data_.Point(dragged_point_).Y) {
      return;
    }
    MarkPointsEdited();
    data_.SetPointX(dragged_point_, moved.X);
    data_.SetPointY(dragged_point_, moved.Y);
    if (!ShowSelectedPoint()) RedrawPlan();
    return;
  }
  planView->setCursor(PointAtPixel(event.position) > 0 ? Qt::SizeAllCursor : Qt::DragMoveCursor);
  if (!drag_.Active()) return;
  const QPoint dragged = drag_.PictureTopLeft(event.screenPosition);
  if (dragged == planView->pos()) return;
  view_choice_ = ViewChoice::Chosen;
  planView->move(dragged);
}

void PlanWindow::onPlanMouseUp(const ImageView::MouseEvent&) {
  EndPointDrag();
  drag_.End();
}

void PlanWindow::onPointChosen() {
  const int previous = selected_point_;
  const int entry = ComboItemIndex(pointCombo);
  selected_point_ = entry >= 0 && entry < data_.PointCount() ? entry + 1 : 0;
  if (selected_point_ == 0) {
    // Typed text of no point: nothing selected, the edits keep their texts.
    RedrawPlan();
    return;
  }
  // The edits' handlers store the shown values and redraw. Points with the same
  // coordinates leave the texts as they are: the highlight must move all the same.
  if (!ShowSelectedPoint() && selected_point_ != previous) RedrawPlan();
}

void PlanWindow::onPointXChanged() {
  fieldMessages->Check(pointXEdit, [this] {
    if (pointXEdit->Text().isEmpty()) pointXEdit->SetText(QStringLiteral("0"));
    // Only what the user typed is stored: a text the program shows (a point selected,
    // an undo shown) is the point's own, perhaps with fewer digits.
    if (selected_point_ >= 1 && !restoring_ && pointXEdit->Typing()) {
      const double x = NumberOf(pointXEdit->Text(), FieldPlace(kPointXField));
      if (x != data_.Point(selected_point_).X) MarkPointsEdited();
      data_.SetPointX(selected_point_, x);
    }
    RedrawPlan();
  });
}

void PlanWindow::onPointYChanged() {
  fieldMessages->Check(pointYEdit, [this] {
    if (pointYEdit->Text().isEmpty()) pointYEdit->SetText(QStringLiteral("0"));
    // Only what the user typed is stored: a text the program shows (a point selected,
    // an undo shown) is the point's own, perhaps with fewer digits.
    if (selected_point_ >= 1 && !restoring_ && pointYEdit->Typing()) {
      const double y = NumberOf(pointYEdit->Text(), FieldPlace(kPointYField));
      if (y != data_.Point(selected_point_).Y) MarkPointsEdited();
      data_.SetPointY(selected_point_, y);
    }
    RedrawPlan();
  });
}

void PlanWindow::onDeletePointClicked() {
  SetCaptionColor(newPointButton, WindowTextColor());
  if (data_.PointCount() > 0) {
    const int remembered = selected_point_;
    // Without a selection no point is deleted.
    if (selected_point_ >= 1) {
      data_.RemovePoint(selected_point_);
      MarkPointsEdited();
    }
    pointCombo->clear();
    for (int p = 1; p <= data_.PointCount(); ++p) pointCombo->addItem(PointEntryText(p));
    if (data_.PointCount() > 1) {
      selected_point_ = remembered <= data_.PointCount() ? remembered : data_.PointCount();
    } else {
      selected_point_ = data_.PointCount();
    }
    SetComboItemIndex(pointCombo, selected_point_ - 1);
    pointCombo->setEditText(selected_point_ > 0 ? PointEntryText(selected_point_) : QString());
  }
  if (selected_point_ > 0) {
    ShowSelectedPoint();
  } else {
    pointXEdit->SetText(QString());
    pointYEdit->SetText(QString());
  }
  RedrawPlan();
  new_point_mode_ = false;
}

void PlanWindow::onFirstVertexChanged() {
  const int first = ComboItemIndex(firstVertexCombo);
  if (first >= 1) {
    SetComboItemIndex(secondVertexCombo,
                      NextStationItem(first, firstVertexCombo->count() - 1, kind_));
  }
  RedrawPlan();
}

void PlanWindow::onSecondVertexChanged() {
  const int second = ComboItemIndex(secondVertexCombo);
  if (second >= 1) {
    SetComboItemIndex(firstVertexCombo,
                      NextStationItem(second, secondVertexCombo->count() - 1, kind_));
  }
  RedrawPlan();
}

void PlanWindow::onShowStakeOutClicked() {
  if (ComboItemIndex(firstVertexCombo) == 0 || ComboItemIndex(secondVertexCombo) == 0) {
    SetComboItemIndex(firstVertexCombo, 1);
    SetComboItemIndex(secondVertexCombo, 2);
  }
  if (stakeOutMethodGroup->ItemIndex() < 0) stakeOutMethodGroup->SetItemIndex(0);
  RedrawPlan();
}

void PlanWindow::onStakeOutMethodChanged() { RedrawPlan(); }

void PlanWindow::RefillPointList() {
  pointCombo->clear();
  for (int p = 1; p <= data_.PointCount(); ++p) pointCombo->addItem(PointEntryText(p));
  SetComboItemIndex(pointCombo, selected_point_ - 1);
  if (selected_point_ == 0) pointCombo->setEditText(QString());
}

void PlanWindow::PointListChanged() {
  if (selected_point_ > data_.PointCount()) selected_point_ = data_.PointCount();
  RefillPointList();
  // The edits' handlers store the shown values and redraw; edits that already show the
  // coordinates run none, and the plan must be drawn all the same.
  if (selected_point_ < 1 || !ShowSelectedPoint()) RedrawPlan();
}

void PlanWindow::SelectPoint(int p) {
  if (p < 1 || p > data_.PointCount()) return;
  const int previous = selected_point_;
  selected_point_ = p;
  SetComboItemIndex(pointCombo, p - 1);
  if (!ShowSelectedPoint() && selected_point_ != previous) RedrawPlan();
}

void PlanWindow::DeleteAllPoints() {
  if (data_.PointCount() == 0) return;
  const QString question =
      QStringLiteral("Удалить все точки плана (всего: %1)?").arg(data_.PointCount());
  if (AskYesNo(question) != Answer::Yes) return;
  MarkPointsEdited();
  // Shown in full, whether or not the plan has been drawn yet.
  showing_all_replaced_ = true;
  try {
    data_.ReplacePoints({});
  } catch (...) {
    showing_all_replaced_ = false;
    throw;
  }
  showing_all_replaced_ = false;
}

void PlanWindow::FollowChange(DataSet::Change change) {
  switch (change) {
    case DataSet::Change::Restored:
      // An undo or redo: the points that follow (if they changed) keep the selection
      // where it still names a point.
      restoring_ = true;
      return;
    case DataSet::Change::PointsReplaced:
      if (!restoring_) {
        FollowReplacedPoints();
        return;
      }
      try {
        if (view_.Scale > 0) {
          PointListChanged();
        } else {  // no plan drawn yet: the list alone
          selected_point_ = std::min(selected_point_, data_.PointCount());
          RefillPointList();
        }
      } catch (...) {
        restoring_ = false;
        throw;
      }
      return;
    case DataSet::Change::History:
      restoring_ = false;
      ShowHistory();
      return;
    case DataSet::Change::Replaced:
      // Another data set: its plan is framed afresh when it is first shown.
      view_choice_ = ViewChoice::Automatic;
      return;
    case DataSet::Change::Edited:
      // An edit is no part of a restore: should a restore have ended before its history
      // was told (an error on the way), the edits store again from here.
      restoring_ = false;
      return;
    case DataSet::Change::Modified:
      return;
  }
}

void PlanWindow::ShowHistory() {
  const bool canUndo = data_.CanUndo();
  const bool canRedo = data_.CanRedo();
  undoAction->setText(UndoCaption(canUndo, data_.UndoText()));
  redoAction->setText(RedoCaption(canRedo, data_.RedoText()));
  undoAction->setEnabled(canUndo);
  redoAction->setEnabled(canRedo);
}

void PlanWindow::onUndoClicked() {
  if (dragged_point_ > 0) return;  // the drag's step is not over yet
  data_.EndTyping();
  data_.Undo();
}

void PlanWindow::onRedoClicked() {
  if (dragged_point_ > 0) return;
  data_.EndTyping();
  data_.Redo();
}

namespace {

// A one-line edit that is no ChangeEdit (a list's field) asks for the history's keys for
// its own undo (a shortcut override) before the window's shortcuts see them: the filter
// declines for it, as a ChangeEdit that passes them does, so the window's history takes
// the step back.
class HistoryKeysToWindow : public QObject {
 public:
  explicit HistoryKeysToWindow(QObject* parent) : QObject(parent) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (key && IsHistoryKey(*static_cast<QKeyEvent*>(event))) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void PlanWindow::AddHistoryKeys(QWidget* window) {
  AddHistoryShortcuts(
      window, [this] { onUndoClicked(); }, [this] { onRedoClicked(); });
  auto* filter = new HistoryKeysToWindow(window);
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (auto* changeEdit = qobject_cast<ChangeEdit*>(edit)) {
      changeEdit->PassHistoryKeys();
    } else {
      edit->installEventFilter(filter);
    }
  }
}

int PlanWindow::PointAtPixel(QPoint pixel) const {
  if (view_.Scale <= 0) return 0;
  const auto hit = [&](int p) {
    if (p < 1 || p > data_.PointCount()) return false;
    const GroundPoint& point = data_.Point(p);
    const long double column = (point.Y - MiddleY(view_)) * view_.Scale + kPlanCentrePixel;
    const long double row = (MiddleX(view_) - point.X) * view_.Scale + kPlanCentrePixel;
    return std::fabs(column - pixel.x()) <= kPointHoldPixels &&
           std::fabs(row - pixel.y()) <= kPointHoldPixels;
  };
  if (hit(selected_point_)) return selected_point_;
  for (int p = data_.PointCount(); p >= 1; --p) {
    if (hit(p)) return p;
  }
  return 0;
}

void PlanWindow::EndPointDrag() {
  if (dragged_point_ == 0) return;
  dragged_point_ = 0;
  data_.EndStep();
}

void PlanWindow::FollowReplacedPoints() {
  selected_point_ = 0;
  RefillPointList();
  // No traverse drawn yet, so no view to draw them in: the plan draws them when it is
  // first entered.
  if (view_.Scale <= 0 && !showing_all_replaced_) return;
  // Emptied as when the last point is deleted: their handlers put "0" in and redraw.
  pointXEdit->SetText(QString());
  pointYEdit->SetText(QString());
  RedrawPlan();
}

void PlanWindow::MarkPointsEdited() { data_.MarkModified(); }

void PlanWindow::onPointsTableClicked() {
  if (points_table_ == nullptr) {
    points_table_ = new PointsTableWindow(this, this, data_);
    AddHistoryKeys(points_table_);
  }
  points_table_->Open();
}

void PlanWindow::onStakeOutSheetClicked() {
  if (stake_out_sheet_ == nullptr) {
    stake_out_sheet_ = new StakeOutSheetWindow(
        this, data_, [this](bool nearestSide) { return PlanStakeOutSheet(*this, nearestSide); });
    AddHistoryKeys(stake_out_sheet_);
  }
  stake_out_sheet_->Open();
}

void PlanWindow::RefreshPointWindows() {
  if (points_table_ != nullptr && points_table_->isVisible()) points_table_->Sync();
  if (stake_out_sheet_ != nullptr && stake_out_sheet_->isVisible()) stake_out_sheet_->Refresh();
}

std::vector<GroundPoint> PlanWindow::Stations() const { return PlanStations(data_.Store(), kind_); }

void PlanWindow::SetKind(TraverseKind kind) {
  kind_ = kind;
  showPointACheck->setEnabled(StationsClose(kind));
}

void PlanWindow::PreparePlanWindow() {
  PlanWindow& form = *this;
  form.SetKind(data_.Settings().Kind);
  // The points stay: they are ground positions, whatever the adjustment gave.
  selected_point_ = 0;
  form.RefillPointList();
  // No point is chosen: the instructions go at once, also when the drawing fails.
  form.RedrawStakeOut();
  EnterView();
  form.firstVertexCombo->clear();
  form.secondVertexCombo->clear();
  form.firstVertexCombo->addItem(QString::fromUtf8(kNoVertexText));
  form.secondVertexCombo->addItem(QString::fromUtf8(kNoVertexText));
  const auto count = static_cast<std::int32_t>(form.Stations().size());
  for (std::int32_t k = 1; k <= count; ++k) {
    form.firstVertexCombo->addItem(VertexItemText(k, count, form.Kind()));
    form.secondVertexCombo->addItem(VertexItemText(k, count, form.Kind()));
  }
  SetComboItemIndex(form.firstVertexCombo, 0);
  SetComboItemIndex(form.secondVertexCombo, 0);
  if (form.showStakeOutCheck->isChecked()) {
    // Vertices 1 and 2 (A and B, from which the traverse is oriented, for the other
    // kinds); with a single vertex the second list has no entry 2.
    SetComboItemIndex(form.firstVertexCombo, 1);
    SetComboItemIndex(form.secondVertexCombo, 2);
  }
}

void PlanWindow::EnterView() {
  const QSize frame = planFrame->size();
  // Where the picture's centre pixel, and so the fitted set's centre, is in the frame.
  const long double centreColumn = planView->x() + kPlanCentrePixel;
  const long double centreRow = planView->y() + kPlanCentrePixel;
  if (view_choice_ == ViewChoice::Chosen && view_.Scale > 0) {
    // The user's zoom and drag kept, the same ground at the same pixels, while a station
    // of the traverse as it now is stays in sight with them.
    const GroundPoint middle{StoreDouble(MiddleX(view_)), StoreDouble(MiddleY(view_))};
    const long double scale = view_.Scale;
    const std::vector<GroundPoint> stations = Stations();
    const bool inSight =
        std::any_of(stations.begin(), stations.end(), [&](const GroundPoint& station) {
          const long double column = centreColumn + (station.Y - middle.Y) * scale;
          const long double row = centreRow - (station.X - middle.X) * scale;
          return column >= 0 && column < frame.width() && row >= 0 && row < frame.height();
        });
    if (inSight) {
      FitPlanView(middle);
      return;
    }
  }
  if (view_choice_ != ViewChoice::Fitted &&
      ShownFits(ReachOfShown(*this), ScaleOfZoomPosition(kEntryZoomPosition), centreColumn,
                centreRow, frame, kEntryFitMargin)) {
    SetZoomPosition(*this, kEntryZoomPosition);
    return;
  }
  FitWholePlan();
}

void PlanWindow::FitPlanView(std::optional<GroundPoint> centre) {
  PlanWindow& form = *this;
  const std::vector<GroundPoint> fitted = FittedSet(form);
  view_ = Computing(kPlanComputation, [&] {
    PlanExtents view = FitExtents(fitted, ScaleOfZoomPosition(form.zoomBar->value()));
    if (centre) {  // the same box, moved
      const long double shiftX = centre->X - MiddleX(view);
      const long double shiftY = centre->Y - MiddleY(view);
      view.MinX = StoreDouble(view.MinX + shiftX);
      view.MaxX = StoreDouble(view.MaxX + shiftX);
      view.MinY = StoreDouble(view.MinY + shiftY);
      view.MaxY = StoreDouble(view.MaxY + shiftY);
    }
    return view;
  });
  if (form.Picture().Width() != kPlanPictureSize || form.Picture().Height() != kPlanPictureSize) {
    form.Picture().Resize(kPlanPictureSize, kPlanPictureSize);
  }
  form.planView->resize(kPlanPictureSize, kPlanPictureSize);
  form.ShowScale();
  RedrawPlan();
}

std::vector<PlanEllipse> ShownEllipses(const PlanWindow& plan) {
  if (!plan.showEllipsesCheck->isChecked()) return {};
  // The traverse as the plan was entered with it, whatever the data entry chose since;
  // computed once, not at every redraw.
  const LeastSquaresAdjustment& lsq = plan.Data().PassLeastSquares(plan.Kind());
  std::vector<PlanEllipse> ellipses;
  if (!lsq.Result.Adjusted) return ellipses;
  for (const LsqPointResult& point : lsq.Result.Points) {
    // Round the point as the plan draws it (the classical coordinates, where the
    // adjustment started), a few millimetres from the least-squares one.
    const LsqPoint& drawn = lsq.Network.Points[point.Point];
    ellipses.push_back({{drawn.X, drawn.Y}, point.EllipseA, point.EllipseB, point.EllipseAzimuth});
  }
  return ellipses;
}

PlanReport PlanWindow::CurrentPlanReport() {
  PlanWindow& form = *this;
  PlanReport report;
  report.View = view_;
  report.Kind = form.Kind();
  report.Vertices = form.Stations();
  report.PointA = data_.Store().PointA;
  report.ShowPointA = form.showPointACheck->isChecked();
  report.VertexLabels = form.showVertexLabelsCheck->isChecked();
  report.PointLabels = form.showPointLabelsCheck->isChecked();
  report.Grid = form.showGridCheck->isChecked();
  report.GridStepText = form.GridStepInEffect();
  report.Points.assign(data_.Points().begin(), data_.Points().end());
  report.PointNames.assign(data_.PointNames().begin(), data_.PointNames().end());
  report.SelectedPoint = selected_point_;
  report.Ellipses = ShownEllipses(form);
  if (const std::optional<ChosenStakeOut> chosen = ChosenStakeOutOf(form)) {
    report.Method = chosen->method;
    report.Task = chosen->task;
  }
  // What the black frame shows of the picture.
  report.Visible = QRect(-form.planView->x(), -form.planView->y(), form.planFrame->width(),
                         form.planFrame->height());
  report.SourceName = QFileInfo(QString::fromStdString(data_.StorePath())).fileName();
  return report;
}

void PlanWindow::RedrawPlan() {
  PlanWindow& form = *this;
  const PointWindowsRefresh windows(form);
  const PictureRefresh refresh(form.planView);
  // Drawn as a frame: where the plan is as last drawn, nothing is drawn again. The frame
  // ends (and is drawn) before the view is refreshed, also when an error ends the redraw.
  const Canvas::Frame frame(form.Picture());
  const std::vector<GroundPoint> stations = form.Stations();

  PlanScene scene;
  scene.View = view_;
  scene.Kind = form.Kind();
  scene.Vertices = stations;
  scene.PointA = data_.Store().PointA;
  scene.ShowPointA = form.showPointACheck->isChecked();
  scene.VertexLabels = form.showVertexLabelsCheck->isChecked();
  scene.PointLabels = form.showPointLabelsCheck->isChecked();
  scene.Grid = form.showGridCheck->isChecked();
  scene.GridStepText = form.GridStepInEffect();
  scene.Points = data_.Points();
  scene.PointNames = data_.PointNames();
  scene.SelectedPoint = selected_point_;
  const std::vector<PlanEllipse> ellipses = ShownEllipses(form);
  scene.Ellipses = ellipses;
  Computing(kPlanComputation, [&] { DrawPlan(form.Picture(), scene); });
  form.RedrawStakeOut();
}

StakeOutSheet PlanStakeOutSheet(const PlanWindow& plan, bool nearestSide) {
  const std::vector<GroundPoint> stations = plan.Stations();
  StakeOutSheetTask task;
  task.Method = static_cast<StakeOutMethod>(std::max(plan.stakeOutMethodGroup->ItemIndex(), 0));
  task.Kind = plan.Kind();
  task.Vertices = stations;
  task.V1Item = std::max(ComboItemIndex(plan.firstVertexCombo), 0);
  task.V2Item = std::max(ComboItemIndex(plan.secondVertexCombo), 0);
  task.NearestSide = nearestSide;
  task.Points = plan.Data().Points();
  task.Names = plan.Data().PointNames();
  return MakeStakeOutSheet(task);
}

}  // namespace mirvel
