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

#include "core/traverse_data.h"
#include "plan/plan_drawing.h"
#include "plan/plan_export.h"
#include "plan/plan_state.h"
#include "plan/points_table_window.h"
#include "plan/radio_group.h"
#include "plan/stake_out.h"
#include "plan/stake_out_geometry.h"
#include "plan/stake_out_sheet_window.h"
#include "platform/change_edit.h"
#include "platform/file_dialogs.h"
#include "platform/file_output.h"
#include "platform/handler.h"
#include "platform/labels.h"
#include "platform/memo.h"
#include "platform/message_box.h"
#include "platform/number_strings.h"
#include "platform/print_dialog.h"
#include "platform/window_placement.h"

namespace mirvel {

TForm4* Form4 = nullptr;

namespace {

// The picture's size on the window's design, before the first fit makes it 2000 x 2000.
constexpr int kDesignPictureWidth = 941;
constexpr int kDesignPictureHeight = 706;
// The zoom position every entry into the window ends at: 1 pixel per metre.
constexpr int kEntryZoomPosition = 5;
// Desktops lower than this get a short memo.
constexpr int kTallScreen = 600;
constexpr int kShortMemoHeight = 70;
// Between "Масштаб:" and the scale "1:N" after it, pixels.
constexpr int kScaleLabelGap = 4;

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

// Sets the zoom from the program; the change handler runs, as a direct call inside the
// running handler, only when the position really changes.
void SetZoomPosition(TForm4& form, int position) {
  if (form.ScrollBar1->value() == position) return;
  {
    const QSignalBlocker blocker(form.ScrollBar1);
    form.ScrollBar1->setValue(position);
  }
  form.ScrollBar1Change();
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

std::int32_t StoredVertexCount() { return std::clamp(Store.VertexCount, 0, kMaxVertexCount); }

GroundPoint VertexPosition(std::int32_t slot) { return {Store.CoordsX[slot], Store.CoordsY[slot]}; }

// Brings the point windows in step when a redraw ends, also when an error ends it.
class PointWindowsRefresh {
 public:
  explicit PointWindowsRefresh(TForm4& form) : form_(form) {}
  ~PointWindowsRefresh() { form_.RefreshPointWindows(); }
  PointWindowsRefresh(const PointWindowsRefresh&) = delete;
  PointWindowsRefresh& operator=(const PointWindowsRefresh&) = delete;

 private:
  TForm4& form_;
};

struct ChosenStakeOut {
  StakeOutMethod method;
  StakeOutTask task;
};

// The stake-out the window asks for: when it is on and a point, two vertices and a
// method are chosen.
std::optional<ChosenStakeOut> ChosenStakeOutOf(TForm4& form) {
  if (!form.CheckBox5->isChecked()) return std::nullopt;
  if (PointCount <= 0 || SelectedPoint < 1 || SelectedPoint > PointCount) return std::nullopt;
  const std::int32_t vertexCount = StoredVertexCount();
  const int first = ComboItemIndex(form.ComboBox2);
  const int second = ComboItemIndex(form.ComboBox3);
  if (first < 1 || first > vertexCount || second < 1 || second > vertexCount) return std::nullopt;
  const int method = form.RadioGroup1->ItemIndex();
  if (method < 0) return std::nullopt;

  StakeOutTask task;
  task.View = PlanView;
  task.V1 = VertexPosition(first - 1);
  task.V2 = VertexPosition(second - 1);
  task.P = PlanPoints[SelectedPoint];
  task.V1Text = form.ComboBox2->currentText();
  task.V2Text = form.ComboBox3->currentText();
  task.V1Label = QString::fromStdString(VertexLabel(first, vertexCount));
  task.V2Label = QString::fromStdString(VertexLabel(second, vertexCount));
  task.V1Item = first;
  task.PointNumber = SelectedPoint;
  task.PointLabel = PointLabelText(SelectedPoint, PlanPointNames[SelectedPoint]);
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

const char kVisiblePngFilter[] = "Рисунок PNG, видимая часть (*.png)";
const char kWholePngFilter[] = "Рисунок PNG, весь план 2000 x 2000 (*.png)";
const char kCsvFilter[] = "Координаты, таблица CSV (*.csv)";
const char kDxfFilter[] = "Координаты для САПР, DXF (*.dxf)";
const char kTextFilter[] = "Указания по выносу, текст (*.txt)";
const char kNoStakeOutText[] =
    "Указаний по выносу нет: выберите точку, две вершины и способ выноса.";

enum class PlanFile { Pdf, VisiblePng, WholePng, Csv, Dxf, Text };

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
void SavePlan(TForm4& form, std::initializer_list<PlanFile> kinds) {
  std::vector<PlanFileKind> offered;
  QStringList filters;
  for (const PlanFile kind : kinds) {
    for (const PlanFileKind& file : kPlanFiles) {
      if (file.kind != kind) continue;
      offered.push_back(file);
      filters.append(QString::fromUtf8(file.filter));
    }
  }
  const PlanReport report = CurrentPlanReport();
  if (offered.size() == 1 && offered.front().kind == PlanFile::Text && !report.Method) {
    ShowMessage(QString::fromUtf8(kNoStakeOutText));
    return;
  }
  const std::optional<ExportChoice> choice = AskExportFileName(
      &form, QStringLiteral("Сохранить план"), QString::fromStdString(StoreSourcePath),
      QString::fromUtf8(offered.front().nameTail), filters);
  if (!choice) return;
  RefuseDataSetFile(choice->path, StoreSourcePath);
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
    case PlanFile::Dxf:
      WriteFileAtomically(choice->path, PlanDxf(report));
      return;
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

void TForm4::RedrawStakeOut() {
  // The memo holds the instructions for the selected point or nothing: never those of
  // another point, nor of a construction no longer drawn.
  const std::optional<ChosenStakeOut> chosen = ChosenStakeOutOf(*this);
  if (!chosen) {
    if (!Memo1->document()->isEmpty()) Memo1->clear();
    return;
  }
  QStringList lines;
  try {
    lines = StakeOut(Picture(), chosen->method, chosen->task);
  } catch (...) {
    Memo1->clear();
    throw;
  }
  ReplaceMemoText(Memo1, lines.join(QLatin1Char('\n')));
}

QString PointEntryText(int p) {
  const QString entry = "Точка " + QString::number(p);
  if (p < 1 || p > kMaxPlanPoints || PlanPointNames[p].isEmpty()) return entry;
  return entry + " (" + PlanPointNames[p] + ")";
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

QColor SpeedButtonCaptionColor(const QToolButton* button) {
  return button->palette().color(QPalette::ButtonText);
}

TForm4::TForm4() : picture_(kDesignPictureWidth, kDesignPictureHeight) {
  Form4 = this;
  // The window is made once per run, when its state is still all zero.
  ResetPlanState();
  setWindowTitle(QStringLiteral("План хода и вынос точек с плана на местность"));
  setGeometry(4, 0, 798, 572);
  setWindowState(Qt::WindowMaximized);
  CreateControls();
  CreateExportControls();
  RunHandler([this] { FormCreate(); });
  ConnectHandlers();
}

TForm4::~TForm4() {
  // The point windows read the plan's state: they go first.
  delete points_table_;
  delete stake_out_sheet_;
  if (Form4 == this) Form4 = nullptr;
}

void TForm4::CreateControls() {
  GroupBox1 = new QGroupBox(QStringLiteral("Схема теодолитного хода и точек местности"), this);
  GroupBox1->setGeometry(0, 0, 961, 753);
  GroupBox2 = new QGroupBox(GroupBox1);
  GroupBox2->setGeometry(8, 24, 945, 721);
  GroupBox2->setFlat(true);
  GroupBox2->setAutoFillBackground(true);
  QPalette black = GroupBox2->palette();
  black.setColor(QPalette::Window, Qt::black);
  GroupBox2->setPalette(black);
  Image1 = new ImageView(&picture_, GroupBox2);
  Image1->move(2, 15);
  Label5 = AutoSizedLabel(QString(), 8, 760, this);

  Panel1 = MakePanel(this, {969, 8, 297, 121});
  Label1 = AutoSizedLabel(QStringLiteral("Масштаб:"), 8, 8, Panel1);
  ScrollBar1 = new QScrollBar(Qt::Horizontal, Panel1);
  ScrollBar1->setGeometry(8, 24, 281, 9);
  ScrollBar1->setRange(1, 100);
  ScrollBar1->setValue(50);
  // The right arrow key zooms in, as the bar's right end does.
  ScrollBar1->setInvertedControls(false);
  ScaleLabel = AutoSizedLabel(QString(), 8, 8, Panel1);
  CheckBox1 = MakeCheckBox(QStringLiteral("Обозначать пункт A"), false, Panel1, {8, 40, 129, 17});
  CheckBox2 =
      MakeCheckBox(QStringLiteral("Обозначать номера вершин"), true, Panel1, {8, 56, 161, 17});
  CheckBox3 =
      MakeCheckBox(QStringLiteral("Обозначать номера точек"), true, Panel1, {8, 70, 161, 17});
  CheckBox4 =
      MakeCheckBox(QStringLiteral("Показывать сетку с шагом"), true, Panel1, {8, 84, 161, 17});
  Edit3 = MakeEdit(QString::fromLatin1(kDefaultGridStep), Panel1, {168, 80, 49, 21});
  Label6 = AutoSizedLabel(QStringLiteral("метров"), 224, 86, Panel1);
  CheckBox5 = MakeCheckBox(QStringLiteral("Показывать вынос точек на местность"), true, Panel1,
                           {8, 98, 225, 17});

  Panel2 = MakePanel(this, {969, 136, 298, 81});
  SpeedButton1 = new QToolButton(Panel2);
  SpeedButton1->setText(QStringLiteral("Установить новую точку"));
  SpeedButton1->setGeometry(8, 8, 137, 17);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  SetCaptionColor(SpeedButton1, WindowTextColor());
  Button2 = new QPushButton(QStringLiteral("Удалить точку"), Panel2);
  Button2->setGeometry(8, 32, 137, 17);
  Label2 = AutoSizedLabel(QStringLiteral("Выбранная точка:"), 168, 8, Panel2);
  ComboBox1 = MakeComboBox(Panel2, 168, 24, 121);
  Label3 = AutoSizedLabel(QStringLiteral("X:"), 8, 64, Panel2);
  Edit1 = MakeEdit(QString(), Panel2, {24, 56, 121, 21});
  Label4 = AutoSizedLabel(QStringLiteral("Y:"), 152, 64, Panel2);
  Edit2 = MakeEdit(QString(), Panel2, {168, 56, 121, 21});

  Panel3 = MakePanel(this, {969, 224, 297, 161});
  RadioGroup1 = new RadioGroup(QStringLiteral("Вынести точку на местность"),
                               {StakeOutMethodText(StakeOutMethod::Polar),
                                StakeOutMethodText(StakeOutMethod::RectangularCoordinates),
                                StakeOutMethodText(StakeOutMethod::AngularIntersection),
                                StakeOutMethodText(StakeOutMethod::LinearIntersection)},
                               Panel3);
  RadioGroup1->setGeometry(8, 8, 281, 97);
  RadioGroup1->SetItemIndex(0);
  Label7 = AutoSizedLabel(QStringLiteral("Вершина 1:"), 8, 112, Panel3);
  ComboBox2 = MakeComboBox(Panel3, 8, 128, 137);
  Label8 = AutoSizedLabel(QStringLiteral("Вершина 2:"), 152, 112, Panel3);
  ComboBox3 = MakeComboBox(Panel3, 152, 128, 137);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(970, 392, 295, 217);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  PointsTableButton = new QPushButton(QStringLiteral("Таблица точек…"), this);
  StakeOutSheetButton = new QPushButton(QStringLiteral("Ведомость выноса…"), this);
}

void TForm4::ConnectHandlers() {
  ConnectHandler(ScrollBar1, &QScrollBar::valueChanged, this, [this](int) { ScrollBar1Change(); });
  // A check box's handler runs whenever its state changes, by a click or from the
  // program alike.
  ConnectHandler(CheckBox1, &QCheckBox::toggled, this, [this](bool) { CheckBox1Click(); });
  ConnectHandler(CheckBox2, &QCheckBox::toggled, this, [this](bool) { CheckBox2Click(); });
  ConnectHandler(CheckBox3, &QCheckBox::toggled, this, [this](bool) { CheckBox3Click(); });
  ConnectHandler(CheckBox4, &QCheckBox::toggled, this, [this](bool) { CheckBox4Click(); });
  ConnectHandler(CheckBox5, &QCheckBox::toggled, this, [this](bool) { CheckBox5Click(); });
  Edit3->SetOnChange([this] { Edit3Change(); });
  Edit1->SetOnChange([this] { Edit1Change(); });
  Edit2->SetOnChange([this] { Edit2Change(); });
  ConnectHandler(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(); });
  ConnectHandler(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
  ConnectHandler(PointsTableButton, &QPushButton::clicked, this,
                 [this](bool) { PointsTableButtonClick(); });
  ConnectHandler(StakeOutSheetButton, &QPushButton::clicked, this,
                 [this](bool) { StakeOutSheetButtonClick(); });
  // A list's handler runs when the user picks an entry or types into its field, never
  // when the program selects an entry or sets the field's text.
  const auto connectList = [this](QComboBox* box, void (TForm4::*handler)()) {
    ConnectHandler(box, &QComboBox::activated, this, [this, handler](int) { (this->*handler)(); });
    ConnectHandler(box->lineEdit(), &QLineEdit::textEdited, this,
                   [this, handler](const QString&) { (this->*handler)(); });
  };
  connectList(ComboBox1, &TForm4::ComboBox1Change);
  connectList(ComboBox2, &TForm4::ComboBox2Change);
  connectList(ComboBox3, &TForm4::ComboBox3Change);
  RadioGroup1->SetOnClick([this] { RadioGroup1Click(); });
  Image1->SetOnMouseDown([this](const ImageView::MouseEvent& event) { Image1MouseDown(event); });
  Image1->SetOnMouseMove([this](const ImageView::MouseEvent& event) { Image1MouseMove(event); });
  Image1->SetOnMouseUp([this](const ImageView::MouseEvent& event) { Image1MouseUp(event); });

  // The picture takes the focus when clicked, so that Ctrl+C copies it.
  Image1->setFocusPolicy(Qt::ClickFocus);
  Image1->SetOnContextClick([this](QPoint at) { Image1ContextClick(at); });
  const auto button = [this](QPushButton* made, void (TForm4::*handler)()) {
    made->setAutoDefault(false);
    ConnectHandler(made, &QPushButton::clicked, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  button(PrintButton, &TForm4::PrintButtonClick);
  button(SaveButton, &TForm4::SaveButtonClick);
  button(CopyButton, &TForm4::CopyButtonClick);
  button(CopyStakeOutButton, &TForm4::CopyStakeOutClick);
  button(SaveStakeOutButton, &TForm4::SaveStakeOutClick);
  const auto shortcut = [this](QKeySequence keys, QWidget* scope, Qt::ShortcutContext context,
                               void (TForm4::*handler)()) {
    auto* made = new QShortcut(keys, scope);
    made->setContext(context);
    ConnectHandler(made, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
  };
  shortcut(QKeySequence::Print, this, Qt::WindowShortcut, &TForm4::PrintButtonClick);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, Qt::WindowShortcut, &TForm4::SaveButtonClick);
  shortcut(QKeySequence::Copy, Image1, Qt::WidgetShortcut, &TForm4::CopyButtonClick);
  const auto menuItem = [this](const QString& text, QKeySequence keys, void (TForm4::*handler)()) {
    QAction* action = PlanMenu->addAction(text);
    action->setShortcut(keys);  // shown beside the item; the window's shortcuts act
    action->setShortcutContext(Qt::WidgetShortcut);
    ConnectHandler(action, &QAction::triggered, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  menuItem(QStringLiteral("Печать..."), QKeySequence::Print, &TForm4::PrintButtonClick);
  menuItem(QStringLiteral("Сохранить как PDF..."), {}, &TForm4::SavePdfClick);
  menuItem(QStringLiteral("Сохранить видимую часть как PNG..."), {}, &TForm4::SaveVisiblePngClick);
  menuItem(QStringLiteral("Сохранить весь план как PNG..."), {}, &TForm4::SaveWholePngClick);
  menuItem(QStringLiteral("Экспорт координат в CSV..."), {}, &TForm4::SaveCsvClick);
  menuItem(QStringLiteral("Экспорт координат в DXF..."), {}, &TForm4::SaveDxfClick);
  PlanMenu->addSeparator();
  menuItem(QStringLiteral("Копировать"), QKeySequence::Copy, &TForm4::CopyButtonClick);
  menuItem(QStringLiteral("Копировать указания по выносу"), {}, &TForm4::CopyStakeOutClick);
  menuItem(QStringLiteral("Сохранить указания по выносу..."), {}, &TForm4::SaveStakeOutClick);
}

void TForm4::Image1ContextClick(QPoint screenPosition) {
  // In new-point mode the right button places a point, as every button does.
  if (NewPointMode) return;
  PlanMenu->popup(screenPosition);
}

void TForm4::PrintButtonClick() { PrintWithPreview(this, PlanDocument(CurrentPlanReport())); }

void TForm4::SaveButtonClick() {
  SavePlan(*this, {PlanFile::Pdf, PlanFile::VisiblePng, PlanFile::WholePng, PlanFile::Csv,
                   PlanFile::Dxf, PlanFile::Text});
}

void TForm4::SavePdfClick() { SavePlan(*this, {PlanFile::Pdf}); }
void TForm4::SaveVisiblePngClick() { SavePlan(*this, {PlanFile::VisiblePng}); }
void TForm4::SaveWholePngClick() { SavePlan(*this, {PlanFile::WholePng}); }
void TForm4::SaveCsvClick() { SavePlan(*this, {PlanFile::Csv}); }
void TForm4::SaveDxfClick() { SavePlan(*this, {PlanFile::Dxf}); }
void TForm4::SaveStakeOutClick() { SavePlan(*this, {PlanFile::Text}); }

void TForm4::CopyButtonClick() {
  // The visible part for drawing programs, the coordinates as text for spreadsheets.
  const PlanReport report = CurrentPlanReport();
  auto* mime = new QMimeData;
  mime->setImageData(Picture().Image().copy(PrintedRegion(report)));
  mime->setText(PlanCoordinatesCsv(report));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TForm4::CopyStakeOutClick() {
  const PlanReport report = CurrentPlanReport();
  if (!report.Method) {
    ShowMessage(QString::fromUtf8(kNoStakeOutText));
    return;
  }
  QGuiApplication::clipboard()->setText(StakeOutText(report));
}

void TForm4::FormCreate() {
  // The desktop's area for windows in logical pixels: a maximized window gets no more,
  // whatever the task bars and the scale factor take.
  const QSize screen = PrimaryDesktopSize();
  const int width = screen.width();
  const int height = screen.height();
  GroupBox1->resize(width - 320, height - 100);
  GroupBox2->resize(GroupBox1->width() - 18, GroupBox1->height() - 34);
  Label5->move(Label5->x(), GroupBox1->height() + 5);
  for (QWidget* control : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2),
                           static_cast<QWidget*>(Panel3), static_cast<QWidget*>(Memo1)}) {
    control->move(width - 312, control->y());
  }
  // The memo leaves room at its foot for two rows of buttons, the stake-out's and the
  // point commands; on a short desktop, room for them within the window.
  const int buttonRow = kButtonsBelowMemo + kExportButtonHeight;
  const int shortMemoHeight = std::min(
      kShortMemoHeight - buttonRow, height - kNominalFrame.height() - Memo1->y() - 2 * buttonRow);
  Memo1->resize(Memo1->width(), height >= kTallScreen ? height - 495 - buttonRow : shortMemoHeight);
  // The picture's centre pixel near the middle of the frame: across from the inner
  // frame's width, down from the outer frame's height.
  Image1->move(RoundToPixel(GroupBox2->width() / 2.0L - kPlanCentrePixel),
               RoundToPixel(GroupBox1->height() / 2.0L - kPlanCentrePixel));

  const int exportWidth = 3 * kExportButtonWidth + 2 * kExportButtonGap;
  const bool besideCoordinates = GroupBox1->width() - exportWidth >= kCoordinatesRoom;
  const int buttonWidth =
      besideCoordinates
          ? kExportButtonWidth
          : std::min(kExportButtonWidth, (GroupBox1->width() - 2 * kExportButtonGap) / 3);
  int left = besideCoordinates ? GroupBox1->x() + GroupBox1->width() - exportWidth : GroupBox1->x();
  const int top =
      GroupBox1->height() + (besideCoordinates ? kButtonsBelowFrame : kSecondBandBelowFrame);
  for (QPushButton* button : {PrintButton, SaveButton, CopyButton}) {
    button->setGeometry(left, top, buttonWidth, kExportButtonHeight);
    left += buttonWidth + kExportButtonGap;
  }
  const int halfMemo = (Memo1->width() - kExportButtonGap) / 2;
  CopyStakeOutButton->setGeometry(Memo1->x(), Memo1->geometry().bottom() + 1 + kButtonsBelowMemo,
                                  halfMemo, kExportButtonHeight);
  SaveStakeOutButton->setGeometry(Memo1->x() + halfMemo + kExportButtonGap, CopyStakeOutButton->y(),
                                  halfMemo, kExportButtonHeight);
  // The point commands in a row of the same kind below them.
  PointsTableButton->setGeometry(Memo1->x(),
                                 CopyStakeOutButton->geometry().bottom() + 1 + kButtonsBelowMemo,
                                 halfMemo, kExportButtonHeight);
  StakeOutSheetButton->setGeometry(SaveStakeOutButton->x(), PointsTableButton->y(), halfMemo,
                                   kExportButtonHeight);
}

void TForm4::CreateExportControls() {
  PrintButton = new QPushButton(QStringLiteral("Печать..."), this);
  SaveButton = new QPushButton(QStringLiteral("Сохранить как..."), this);
  CopyButton = new QPushButton(QStringLiteral("Копировать"), this);
  CopyStakeOutButton = new QPushButton(QStringLiteral("Копировать указания"), this);
  SaveStakeOutButton = new QPushButton(QStringLiteral("Сохранить указания..."), this);
  PlanMenu = new QMenu(this);
}

void TForm4::hideEvent(QHideEvent* event) {
  // A spontaneous hide is the window manager's (minimising): the owned windows follow
  // it by themselves.
  if (!event->spontaneous()) {
    if (points_table_ != nullptr) points_table_->close();
    if (stake_out_sheet_ != nullptr) stake_out_sheet_->close();
  }
  QWidget::hideEvent(event);
}

void TForm4::ScrollBar1Change() { FitPlanView(); }

void TForm4::ShowScale() {
  const double denominator = ScreenScaleDenominator(PlanView.Scale);
  ScaleLabel->setText(denominator > 0 ? "1:" + NumberString(denominator) : QString());
  ScaleLabel->adjustSize();
  // Right after "Масштаб:", above the zoom bar that sets it.
  ScaleLabel->move(Label1->geometry().right() + 1 + kScaleLabelGap, Label1->y());
}

void TForm4::CheckBox1Click() { FitPlanView(); }

void TForm4::CheckBox2Click() { RedrawPlan(); }

void TForm4::CheckBox3Click() { RedrawPlan(); }

void TForm4::CheckBox4Click() {
  Edit3->setEnabled(CheckBox4->isChecked());
  RedrawPlan();
}

void TForm4::Edit3Change() {
  // Each replacement runs this handler again, nested, before the checks below go on.
  const QString typed = Edit3->Text();
  if (std::any_of(typed.begin(), typed.end(),
                  [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); })) {
    Edit3->SetText(QString::fromLatin1(kDefaultGridStep));
  }
  if (Edit3->Text().isEmpty()) Edit3->SetText(QString::fromLatin1(kDefaultGridStep));
  if (Edit3->Text() == QLatin1String("0")) Edit3->SetText(QString::fromLatin1(kSmallestGridStep));
  RedrawPlan();
}

void TForm4::SpeedButton1Click() {
  if (!NewPointMode) {
    SetCaptionColor(SpeedButton1, Qt::red);
    NewPointMode = true;
  } else {
    NewPointMode = false;
    SetCaptionColor(SpeedButton1, WindowTextColor());
  }
}

bool TForm4::ShowSelectedPoint() {
  const QString oldX = Edit1->Text();
  const QString oldY = Edit2->Text();
  // Edit1's handler may change the point's X (the text round trip), never its Y: each
  // text is taken from the point as it is at that moment. A redraw that fails in
  // Edit1's handler still lets Y show the selected point; its error is the one shown.
  std::exception_ptr failure;
  try {
    Edit1->SetText(NumberString(PlanPoints[SelectedPoint].X));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    try {
      Edit2->SetText(NumberString(PlanPoints[SelectedPoint].Y));
    } catch (...) {
      // The same redraw failing again.
    }
    std::rethrow_exception(failure);
  }
  Edit2->SetText(NumberString(PlanPoints[SelectedPoint].Y));
  return Edit1->Text() != oldX || Edit2->Text() != oldY;
}

void TForm4::Image1MouseDown(const ImageView::MouseEvent& event) {
  if (NewPointMode) {
    if (PointCount >= kMaxPlanPoints) {
      ShowMessage(QString::fromUtf8(kTooManyPointsText.data(), kTooManyPointsText.size()));
      return;
    }
    const GroundPoint placed{GroundXOfRow(event.position.y()), GroundYOfColumn(event.position.x())};
    InsertPlanPoint(PointCount + 1, placed, QString());
    MarkPointsEdited();
    ComboBox1->addItem(PointEntryText(PointCount));
    SelectedPoint = PointCount;
    SetComboItemIndex(ComboBox1, PointCount - 1);
    // The edits' handlers store the shown values and redraw; edits that already show
    // these coordinates run none, and the new point must be drawn all the same.
    if (!ShowSelectedPoint()) RedrawPlan();
    return;
  }
  PlanPictureDrag.Begin(event.screenPosition, Image1->pos());
}

void TForm4::Image1MouseMove(const ImageView::MouseEvent& event) {
  Label5->setText("X: " + NumberString(GroundXOfRow(event.position.y())) + ", " +
                  "Y: " + NumberString(GroundYOfColumn(event.position.x())));
  Label5->adjustSize();
  if (NewPointMode) {
    Image1->setCursor(Qt::CrossCursor);
    return;
  }
  Image1->setCursor(Qt::DragMoveCursor);
  if (PlanPictureDrag.Active()) Image1->move(PlanPictureDrag.PictureTopLeft(event.screenPosition));
}

void TForm4::Image1MouseUp(const ImageView::MouseEvent&) { PlanPictureDrag.End(); }

void TForm4::ComboBox1Change() {
  const int previous = SelectedPoint;
  const int entry = ComboItemIndex(ComboBox1);
  SelectedPoint = entry >= 0 && entry < PointCount ? entry + 1 : 0;
  if (SelectedPoint == 0) {
    // Typed text of no point: nothing selected, the edits keep their texts.
    RedrawPlan();
    return;
  }
  // The edits' handlers store the shown values and redraw. Points with the same
  // coordinates leave the texts as they are: the highlight must move all the same.
  if (!ShowSelectedPoint() && SelectedPoint != previous) RedrawPlan();
}

void TForm4::Edit1Change() {
  if (Edit1->Text().isEmpty()) Edit1->SetText(QStringLiteral("0"));
  if (SelectedPoint >= 1) {
    const double x = NumberOf(Edit1->Text());
    if (x != PlanPoints[SelectedPoint].X) MarkPointsEdited();
    PlanPoints[SelectedPoint].X = x;
  }
  RedrawPlan();
}

void TForm4::Edit2Change() {
  if (Edit2->Text().isEmpty()) Edit2->SetText(QStringLiteral("0"));
  if (SelectedPoint >= 1) {
    const double y = NumberOf(Edit2->Text());
    if (y != PlanPoints[SelectedPoint].Y) MarkPointsEdited();
    PlanPoints[SelectedPoint].Y = y;
  }
  RedrawPlan();
}

void TForm4::Button2Click() {
  SetCaptionColor(SpeedButton1, WindowTextColor());
  if (PointCount > 0) {
    const int remembered = SelectedPoint;
    // Without a selection no point is deleted.
    if (SelectedPoint >= 1) {
      RemovePlanPoint(SelectedPoint);
      MarkPointsEdited();
    }
    ComboBox1->clear();
    for (int p = 1; p <= PointCount; ++p) ComboBox1->addItem(PointEntryText(p));
    if (PointCount > 1) {
      SelectedPoint = remembered <= PointCount ? remembered : PointCount;
    } else {
      SelectedPoint = PointCount;
    }
    SetComboItemIndex(ComboBox1, SelectedPoint - 1);
    ComboBox1->setEditText(SelectedPoint > 0 ? PointEntryText(SelectedPoint) : QString());
  }
  if (SelectedPoint > 0) {
    ShowSelectedPoint();
  } else {
    Edit1->SetText(QString());
    Edit2->SetText(QString());
  }
  RedrawPlan();
  NewPointMode = false;
}

void TForm4::ComboBox2Change() {
  const int first = ComboItemIndex(ComboBox2);
  if (first >= 1) SetComboItemIndex(ComboBox3, NextVertexItem(first, ComboBox2->count() - 1));
  RedrawPlan();
}

void TForm4::ComboBox3Change() {
  const int second = ComboItemIndex(ComboBox3);
  if (second >= 1) SetComboItemIndex(ComboBox2, NextVertexItem(second, ComboBox3->count() - 1));
  RedrawPlan();
}

void TForm4::CheckBox5Click() {
  if (ComboItemIndex(ComboBox2) == 0 || ComboItemIndex(ComboBox3) == 0) {
    SetComboItemIndex(ComboBox2, 1);
    SetComboItemIndex(ComboBox3, 2);
  }
  if (RadioGroup1->ItemIndex() < 0) RadioGroup1->SetItemIndex(0);
  RedrawPlan();
}

void TForm4::RadioGroup1Click() { RedrawPlan(); }

void TForm4::RefillPointList() {
  ComboBox1->clear();
  for (int p = 1; p <= PointCount; ++p) ComboBox1->addItem(PointEntryText(p));
  SetComboItemIndex(ComboBox1, SelectedPoint - 1);
  if (SelectedPoint == 0) ComboBox1->setEditText(QString());
}

void TForm4::PointListChanged() {
  if (SelectedPoint > PointCount) SelectedPoint = PointCount;
  RefillPointList();
  // The edits' handlers store the shown values and redraw; edits that already show the
  // coordinates run none, and the plan must be drawn all the same.
  if (SelectedPoint < 1 || !ShowSelectedPoint()) RedrawPlan();
}

void TForm4::SelectPoint(int p) {
  if (p < 1 || p > PointCount) return;
  const int previous = SelectedPoint;
  SelectedPoint = p;
  SetComboItemIndex(ComboBox1, p - 1);
  if (!ShowSelectedPoint() && SelectedPoint != previous) RedrawPlan();
}

void TForm4::DeleteAllPoints() {
  if (PointCount == 0) return;
  const QString question = QStringLiteral("Удалить все точки плана (всего: %1)?").arg(PointCount);
  if (AskYesNo(question) != Answer::Yes) return;
  MarkPointsEdited();
  ReplacePoints({});
}

void TForm4::LoadPoints(const std::vector<DesignPoint>& points) {
  if (PlanView.Scale > 0) {
    ReplacePoints(points);
    return;
  }
  // No traverse drawn yet, so no view to draw them in: the plan draws them when it is
  // first entered.
  SetPlanDesignPoints(points);
  SelectedPoint = 0;
  RefillPointList();
}

void TForm4::ReplacePoints(const std::vector<DesignPoint>& points) {
  SetPlanDesignPoints(points);
  SelectedPoint = 0;
  RefillPointList();
  // Emptied as when the last point is deleted: their handlers put "0" in and redraw.
  Edit1->SetText(QString());
  Edit2->SetText(QString());
  RedrawPlan();
}

void TForm4::MarkPointsEdited() {
  if (PointsEdited) PointsEdited();
}

void TForm4::PointsTableButtonClick() {
  if (points_table_ == nullptr) points_table_ = new PointsTableWindow(this, this);
  points_table_->Open();
}

void TForm4::StakeOutSheetButtonClick() {
  if (stake_out_sheet_ == nullptr) {
    stake_out_sheet_ = new StakeOutSheetWindow(
        this, [this](bool nearestSide) { return PlanStakeOutSheet(*this, nearestSide); });
  }
  stake_out_sheet_->Open();
}

void TForm4::RefreshPointWindows() {
  if (points_table_ != nullptr && points_table_->isVisible()) points_table_->Sync();
  if (stake_out_sheet_ != nullptr && stake_out_sheet_->isVisible()) stake_out_sheet_->Refresh();
}

void PreparePlanWindow() {
  TForm4& form = *Form4;
  // The points stay: they are ground positions, whatever the adjustment gave.
  SelectedPoint = 0;
  form.RefillPointList();
  // No point is chosen: the instructions go at once, also when the drawing fails.
  form.RedrawStakeOut();
  FitPlanView();
  SetZoomPosition(form, kEntryZoomPosition);
  form.ComboBox2->clear();
  form.ComboBox3->clear();
  form.ComboBox2->addItem(QString::fromUtf8(kNoVertexText));
  form.ComboBox3->addItem(QString::fromUtf8(kNoVertexText));
  const std::int32_t vertexCount = StoredVertexCount();
  for (std::int32_t k = 1; k <= vertexCount; ++k) {
    form.ComboBox2->addItem(VertexItemText(k, vertexCount));
    form.ComboBox3->addItem(VertexItemText(k, vertexCount));
  }
  SetComboItemIndex(form.ComboBox2, 0);
  SetComboItemIndex(form.ComboBox3, 0);
  if (form.CheckBox5->isChecked()) {
    // Vertices 1 and 2; with a single vertex the second list has no entry 2.
    SetComboItemIndex(form.ComboBox2, 1);
    SetComboItemIndex(form.ComboBox3, 2);
  }
}

void FitPlanView() {
  TForm4& form = *Form4;
  std::vector<GroundPoint> fitted;
  const std::int32_t vertexCount = StoredVertexCount();
  for (std::int32_t slot = 0; slot < vertexCount; ++slot) fitted.push_back(VertexPosition(slot));
  if (form.CheckBox1->isChecked()) fitted.push_back(Store.PointA);
  PlanView = FitExtents(fitted, ScaleOfZoomPosition(form.ScrollBar1->value()));
  if (form.Picture().Width() != kPlanPictureSize || form.Picture().Height() != kPlanPictureSize) {
    form.Picture().Resize(kPlanPictureSize, kPlanPictureSize);
  }
  form.Image1->resize(kPlanPictureSize, kPlanPictureSize);
  form.ShowScale();
  RedrawPlan();
}

PlanReport CurrentPlanReport() {
  TForm4& form = *Form4;
  PlanReport report;
  report.View = PlanView;
  const std::int32_t vertexCount = StoredVertexCount();
  for (std::int32_t slot = 0; slot < vertexCount; ++slot)
    report.Vertices.push_back(VertexPosition(slot));
  report.PointA = Store.PointA;
  report.ShowPointA = form.CheckBox1->isChecked();
  report.VertexLabels = form.CheckBox2->isChecked();
  report.PointLabels = form.CheckBox3->isChecked();
  report.Grid = form.CheckBox4->isChecked();
  report.GridStepText = form.Edit3->Text();
  report.Points.assign(PlanPoints.begin() + 1, PlanPoints.begin() + 1 + std::max(PointCount, 0));
  report.PointNames.assign(PlanPointNames.begin() + 1,
                           PlanPointNames.begin() + 1 + std::max(PointCount, 0));
  report.SelectedPoint = SelectedPoint;
  if (const std::optional<ChosenStakeOut> chosen = ChosenStakeOutOf(form)) {
    report.Method = chosen->method;
    report.Task = chosen->task;
  }
  // What the black frame shows of the picture.
  report.Visible = QRect(-form.Image1->x(), -form.Image1->y(), form.GroupBox2->width(),
                         form.GroupBox2->height());
  report.SourceName = QFileInfo(QString::fromStdString(StoreSourcePath)).fileName();
  return report;
}

void RedrawPlan() {
  TForm4& form = *Form4;
  const PointWindowsRefresh windows(form);
  const PictureRefresh refresh(form.Image1);
  // Drawn as a frame: where the plan is as last drawn, nothing is drawn again. The frame
  // ends (and is drawn) before the view is refreshed, also when an error ends the redraw.
  const Canvas::Frame frame(form.Picture());
  std::array<GroundPoint, kMaxVertexCount> vertices{};
  const std::int32_t vertexCount = StoredVertexCount();
  for (std::int32_t slot = 0; slot < vertexCount; ++slot) vertices[slot] = VertexPosition(slot);

  PlanScene scene;
  scene.View = PlanView;
  scene.Vertices = std::span<const GroundPoint>(vertices.data(), vertexCount);
  scene.PointA = Store.PointA;
  scene.ShowPointA = form.CheckBox1->isChecked();
  scene.VertexLabels = form.CheckBox2->isChecked();
  scene.PointLabels = form.CheckBox3->isChecked();
  scene.Grid = form.CheckBox4->isChecked();
  scene.GridStepText = form.Edit3->Text();
  scene.Points = std::span<const GroundPoint>(PlanPoints.data() + 1, std::max(PointCount, 0));
  scene.PointNames = std::span<const QString>(PlanPointNames.data() + 1, std::max(PointCount, 0));
  scene.SelectedPoint = SelectedPoint;
  DrawPlan(form.Picture(), scene);
  form.RedrawStakeOut();
}

StakeOutSheet PlanStakeOutSheet(const TForm4& plan, bool nearestSide) {
  const std::int32_t vertexCount = std::clamp(Store.VertexCount, 0, kMaxVertexCount);
  std::vector<GroundPoint> vertices;
  for (std::int32_t slot = 0; slot < vertexCount; ++slot) {
    vertices.push_back({Store.CoordsX[slot], Store.CoordsY[slot]});
  }
  StakeOutSheetTask task;
  task.Method = static_cast<StakeOutMethod>(std::max(plan.RadioGroup1->ItemIndex(), 0));
  task.Vertices = vertices;
  task.V1Item = std::max(ComboItemIndex(plan.ComboBox2), 0);
  task.V2Item = std::max(ComboItemIndex(plan.ComboBox3), 0);
  task.NearestSide = nearestSide;
  task.Points = std::span<const GroundPoint>(PlanPoints.data() + 1, std::max(PointCount, 0));
  task.Names = std::span<const QString>(PlanPointNames.data() + 1, std::max(PointCount, 0));
  return MakeStakeOutSheet(task);
}

}  // namespace mirvel
