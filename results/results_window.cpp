#include "results/results_window.h"

#include <algorithm>
#include <iterator>

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "core/data_set_settings.h"
#include "core/tolerances.h"
#include "core/traverse_data.h"
#include "platform/file_dialogs.h"
#include "platform/file_output.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/labels.h"
#include "platform/memo.h"
#include "platform/print_dialog.h"
#include "platform/window_placement.h"
#include "results/computation_summary.h"
#include "results/coordinate_sheet.h"
#include "results/least_squares_window.h"
#include "results/sheet_export.h"

namespace mirvel {

TForm3* Form3 = nullptr;

PictureDrag SheetPictureDrag;

AdjustmentResults Results;
bool SheetValuesWritten = false;

namespace {

// The sheet frame's and the memo's full heights, and what a shorter desktop takes off
// its height for the frame: the buttons below it and the window's own caption. The
// memo ends one pixel above the frame's bottom where it cannot have its full height.
constexpr int kFullFrameHeight = 639;
constexpr int kFullMemoHeight = 630;
constexpr int kFrameRoomBelow = 100;
// The memo's right edge stands this far in from the desktop's.
constexpr int kRightMargin = 13;
// The two rows of the verdicts and the choosers under the buttons: their height, the
// gap between them, and the gap above them.
constexpr int kVerdictRowHeight = 22;
constexpr int kVerdictRowGap = 2;
constexpr int kVerdictBandGap = 7;
constexpr int kVerdictBand = kVerdictBandGap + 2 * kVerdictRowHeight + kVerdictRowGap;

// The rules in the order of ComboBox2's items.
constexpr LinearMisclosureRule kRules[] = {LinearMisclosureRule::Equal,
                                           LinearMisclosureRule::Proportional};

// Whether Results hold a completed pass that the verdicts may judge.
bool PassCompleted = false;
// The rule of the latest pass, which ComboBox2 shows: a file loaded since may have
// brought another one into the store.
LinearMisclosureRule PassRule = kDefaultLinearMisclosureRule;

void ShowVerdict(QLabel* label, const Verdict& verdict) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, VerdictColor(verdict.Permissible));
  label->setPalette(palette);
  label->setText(QString::fromStdString(verdict.Text));
}

// ComboBox2 shows the rule of the data set in the store, by which the pass computes.
void ShowRule() {
  PassRule = Store.Settings.Distribution;
  for (int i = 0; i < static_cast<int>(std::size(kRules)); ++i) {
    if (kRules[i] == PassRule) Form3->ComboBox2->setCurrentIndex(i);
  }
}

// The export buttons right of ">>>ДАЛЕЕ>>>", in the bottom band under the sheet; on a
// desktop too narrow for them there, in a second band below, under "<<<ВЕРНУТЬСЯ<<<".
constexpr int kExportButtonsLeft = 490;
constexpr int kExportButtonWidth = 100;
constexpr int kExportButtonGap = 6;
constexpr int kSecondBandLeft = 10;
constexpr int kButtonHeight = 33;

// The sheet of the latest pass as the exports take it.
SheetReport CurrentSheetReport() {
  SheetReport report;
  report.store = &Store;
  report.results = &Results;
  report.valuesWritten = SheetValuesWritten;
  report.distribution = PassRule;
  report.toleranceClass = ChosenToleranceClass();
  report.sourceName = QFileInfo(QString::fromStdString(StoreSourcePath)).fileName();
  return report;
}

enum class SheetFile { Pdf, Png, Csv };

// Asks where to save the sheet with the given filters (the kinds in the same order)
// and writes it.
void SaveSheet(QWidget* parent, const QStringList& filters, const std::vector<SheetFile>& kinds) {
  const std::optional<ExportChoice> choice =
      AskExportFileName(parent, QStringLiteral("Сохранить ведомость"),
                        QString::fromStdString(StoreSourcePath), QString(), filters);
  if (!choice) return;
  RefuseDataSetFile(choice->path, StoreSourcePath);
  const SheetReport report = CurrentSheetReport();
  switch (kinds.at(static_cast<std::size_t>(choice->filter))) {
    case SheetFile::Pdf:
      WriteFileAtomically(choice->path, SheetPdf(report));
      return;
    case SheetFile::Png: {
      // The picture on the screen, pixel for pixel.
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      Form3->SheetPicture.Image().save(&buffer, "PNG");
      WriteFileAtomically(choice->path, bytes);
      return;
    }
    case SheetFile::Csv:
      WriteFileAtomically(choice->path, SheetCsvFile(report));
      return;
  }
}

// A widget's own background in one colour.
void SetBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

TForm3::TForm3()
    : SheetPicture(kSheetWidth, kSheetHeight),
      GroupBox1(new QGroupBox(QStringLiteral("Ведомость вычисления координат вершин "
                                             "теодолитного хода"),
                              this)),
      GroupBox2(new QGroupBox(GroupBox1)),
      Image1(new ImageView(&SheetPicture, GroupBox2)),
      Memo1(new QPlainTextEdit(this)),
      Button1(new QPushButton(QStringLiteral("<<<ВЕРНУТЬСЯ<<<"), this)),
      Button2(new QPushButton(QStringLiteral(">>>ДАЛЕЕ>>>"), this)),
      PrintButton(new QPushButton(QStringLiteral("Печать..."), this)),
      SaveButton(new QPushButton(QStringLiteral("Сохранить как..."), this)),
      CopyButton(new QPushButton(QStringLiteral("Копировать"), this)),
      SheetMenu(new QMenu(this)),
      Label1(new QLabel(this)),
      Label2(new QLabel(this)),
      Label3(AutoSizedLabel(QString::fromUtf8(kRuleCaption), 0, 0, this)),
      ComboBox2(new QComboBox(this)),
      Label4(AutoSizedLabel(QString::fromUtf8(kToleranceCaption), 0, 0, this)),
      ComboBox1(new QComboBox(this)) {
  Form3 = this;
  setWindowTitle(QStringLiteral("Расчет параметров теодолитного хода..."));
  setFont(DefaultFont());

  SetBackground(GroupBox2, Qt::black);
  SheetPicture.SetFont(PictureFont());
  Image1->setGeometry(15, 8, kSheetWidth, kSheetHeight);
  Image1->setCursor(Qt::DragMoveCursor);
  Image1->SetOnMouseDown([this](const ImageView::MouseEvent& e) { Image1MouseDown(e); });
  Image1->SetOnMouseMove([this](const ImageView::MouseEvent& e) { Image1MouseMove(e); });
  Image1->SetOnMouseUp([this](const ImageView::MouseEvent& e) { Image1MouseUp(e); });

  QPalette memoPalette = Memo1->palette();
  memoPalette.setColor(QPalette::Base, Qt::black);
  memoPalette.setColor(QPalette::Text, Qt::yellow);
  Memo1->setPalette(memoPalette);
  Memo1->setFont(BoldDefaultFont());
  Memo1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  for (QPushButton* button : {Button1, Button2}) {
    button->setFont(BoldDefaultFont());
    button->setAutoDefault(false);
  }
  ConnectHandler(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
  ConnectHandler(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });

  for (QLabel* verdict : {Label1, Label2}) verdict->setFont(BoldDefaultFont());
  for (const LinearMisclosureRule rule : kRules) {
    const std::string_view title = LinearMisclosureRuleTitle(rule);
    ComboBox2->addItem(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  }
  for (int denominator : kToleranceClasses) {
    ComboBox1->addItem(QString::fromStdString(ToleranceClassText(denominator)), denominator);
  }
  ComboBox2->setToolTip(
      QStringLiteral("Как распределить невязку приращений координат по "
                     "сторонам хода"));
  ComboBox1->setToolTip(
      QStringLiteral("Допустимая относительная невязка хода: класс съёмки "
                     "по инструкции ГКИНП-02-033-82"));
  // Only the user's choices run the handlers; the program sets the items silently.
  ConnectHandler(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
  ConnectHandler(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
  // The picture takes the focus when clicked, so that Ctrl+C copies it.
  Image1->setFocusPolicy(Qt::ClickFocus);
  Image1->SetOnContextClick([this](QPoint at) { Image1ContextClick(at); });
  for (QPushButton* button : {PrintButton, SaveButton, CopyButton}) button->setAutoDefault(false);
  ConnectHandler(PrintButton, &QPushButton::clicked, this, [this](bool) { PrintButtonClick(); });
  ConnectHandler(SaveButton, &QPushButton::clicked, this, [this](bool) { SaveButtonClick(); });
  ConnectHandler(CopyButton, &QPushButton::clicked, this, [this](bool) { CopyButtonClick(); });
  const auto shortcut = [this](QKeySequence keys, QWidget* scope, Qt::ShortcutContext context,
                               void (TForm3::*handler)()) {
    auto* made = new QShortcut(keys, scope);
    made->setContext(context);
    ConnectHandler(made, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
  };
  shortcut(QKeySequence::Print, this, Qt::WindowShortcut, &TForm3::PrintButtonClick);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, Qt::WindowShortcut, &TForm3::SaveButtonClick);
  shortcut(QKeySequence::Copy, Image1, Qt::WidgetShortcut, &TForm3::CopyButtonClick);
  const auto menuItem = [this](const QString& text, QKeySequence keys, void (TForm3::*handler)()) {
    QAction* action = SheetMenu->addAction(text);
    action->setShortcut(keys);  // shown beside the item; the window's shortcuts act
    action->setShortcutContext(Qt::WidgetShortcut);
    ConnectHandler(action, &QAction::triggered, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  menuItem(QStringLiteral("Печать..."), QKeySequence::Print, &TForm3::PrintButtonClick);
  menuItem(QStringLiteral("Сохранить как PDF..."), {}, &TForm3::SavePdfClick);
  menuItem(QStringLiteral("Сохранить как PNG..."), {}, &TForm3::SavePngClick);
  menuItem(QStringLiteral("Экспорт в CSV..."), {}, &TForm3::SaveCsvClick);
  SheetMenu->addSeparator();
  menuItem(QStringLiteral("Уравнивание по МНК..."), {}, &TForm3::LeastSquaresClick);
  SheetMenu->addSeparator();
  menuItem(QStringLiteral("Копировать"), QKeySequence::Copy, &TForm3::CopyButtonClick);

  RunHandler([this] { FormCreate(); });
}

void TForm3::FormCreate() {
  SheetPictureDrag.End();
  // Read once: the layout does not follow later changes of the screen. The desktop's
  // area for windows, in the logical pixels the layout is drawn in: a maximized window
  // gets no more, whatever the task bars and the scale factor take.
  const QSize screenSize = PrimaryDesktopSize();
  const int w = screenSize.width();
  const int h = screenSize.height();

  const int exportWidth = 3 * kExportButtonWidth + 2 * kExportButtonGap;
  const bool exportBesideWays = kExportButtonsLeft + exportWidth <= w - kRightMargin;
  const int secondBand = exportBesideWays ? 0 : kButtonHeight + kExportButtonGap;
  // The full frame where the desktop is tall enough for it, the buttons and the
  // verdicts below it, otherwise as much as leaves them in view.
  const int groupWidth = w - 280;
  const int groupHeight =
      std::min(kFullFrameHeight, h - kFrameRoomBelow - secondBand - kVerdictBand);
  GroupBox1->setGeometry(0, 0, groupWidth, groupHeight);
  GroupBox2->setGeometry(8, 16, groupWidth - 18, groupHeight - 23);
  Button1->setGeometry(10, groupHeight + 15, 220, kButtonHeight);
  Button2->setGeometry(250, groupHeight + 15, 220, kButtonHeight);
  int left = exportBesideWays ? kExportButtonsLeft : kSecondBandLeft;
  for (QPushButton* button : {PrintButton, SaveButton, CopyButton}) {
    button->setGeometry(left, groupHeight + 15 + secondBand, kExportButtonWidth, kButtonHeight);
    left += kExportButtonWidth + kExportButtonGap;
  }
  const int memoHeight = std::min(kFullMemoHeight, groupHeight - 1);
  Memo1->setGeometry(w - 270, 8, 257, memoHeight);

  // Two rows under the buttons: the verdicts on the left; on the right, in a column
  // that ends flush with the memo, the rule beside the angular verdict and the
  // tolerance class beside the relative one, each after its caption.
  const int rowHeight = kVerdictRowHeight;
  const int firstRow = CopyButton->geometry().bottom() + 1 + kVerdictBandGap;
  const int chooserLeft = Memo1->geometry().right() + 1 - ComboBox2->sizeHint().width();
  const int verdictHeight = Label1->fontMetrics().height() + 2;
  const auto placeRow = [&](QLabel* verdict, QLabel* caption, QComboBox* box, int top) {
    box->setGeometry(chooserLeft, top, box->sizeHint().width(), rowHeight);
    caption->move(chooserLeft - 4 - caption->width(), top + (rowHeight - caption->height()) / 2);
    verdict->setGeometry(10, top + (rowHeight - verdictHeight) / 2, caption->x() - 8 - 10,
                         verdictHeight);
  };
  placeRow(Label1, Label3, ComboBox2, firstRow);
  placeRow(Label2, Label4, ComboBox1, firstRow + rowHeight + kVerdictRowGap);

  // The class remembered from the last run; the default when none or an unknown one.
  ComboBox1->setCurrentIndex(ComboBox1->findData(RememberedToleranceClass()));
  ShowRule();
  PassCompleted = false;
  ShowVerdicts();

  // The window's own size, when not maximized, is just what its controls cover.
  resize(Memo1->geometry().right() + 1,
         std::max({Memo1->geometry().bottom(), Label2->geometry().bottom(),
                   ComboBox1->geometry().bottom()}) +
             1);
}

void TForm3::setVisible(bool visible) {
  if (visible)
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                   Qt::WindowMaximized);
  QWidget::setVisible(visible);
}

void TForm3::Image1MouseDown(const ImageView::MouseEvent& event) {
  SheetPictureDrag.Begin(event.screenPosition, Image1->pos());
}

void TForm3::Image1MouseMove(const ImageView::MouseEvent& event) {
  if (SheetPictureDrag.Active())
    Image1->move(SheetPictureDrag.PictureTopLeft(event.screenPosition));
}

void TForm3::Image1MouseUp(const ImageView::MouseEvent&) { SheetPictureDrag.End(); }

void TForm3::Button1Click() {
  hide();
  if (ReturnToEntry) ReturnToEntry();
}

void TForm3::Button2Click() {
  if (GoToPlan) GoToPlan();
}

void TForm3::PrintButtonClick() { PrintWithPreview(this, SheetDocument(CurrentSheetReport())); }

void TForm3::SaveButtonClick() {
  SaveSheet(this,
            {QString::fromUtf8(kPdfFileFilter), QString::fromUtf8(kPngFileFilter),
             QString::fromUtf8(kCsvFileFilter)},
            {SheetFile::Pdf, SheetFile::Png, SheetFile::Csv});
}

void TForm3::SavePdfClick() {
  SaveSheet(this, {QString::fromUtf8(kPdfFileFilter)}, {SheetFile::Pdf});
}
void TForm3::SavePngClick() {
  SaveSheet(this, {QString::fromUtf8(kPngFileFilter)}, {SheetFile::Png});
}
void TForm3::SaveCsvClick() {
  SaveSheet(this, {QString::fromUtf8(kCsvFileFilter)}, {SheetFile::Csv});
}

namespace {

// The least squares of the latest pass, or why there is none, in the window when it is
// open (or about to be).
void ShowLeastSquares(LeastSquaresWindow* window) {
  if (PassCompleted) {
    window->ShowAdjustment(Store);
  } else {
    window->ShowNoPass();
  }
}

bool LeastSquaresShown() {
  return Form3->LeastSquares != nullptr && Form3->LeastSquares->isVisible();
}

}  // namespace

void TForm3::LeastSquaresClick() {
  if (LeastSquares == nullptr) LeastSquares = new LeastSquaresWindow(this);
  ShowLeastSquares(LeastSquares);
  LeastSquares->show();
  LeastSquares->raise();
  LeastSquares->activateWindow();
}

void TForm3::CopyButtonClick() {
  // The picture for drawing programs, the table as text for spreadsheets and editors.
  auto* mime = new QMimeData;
  mime->setImageData(SheetPicture.Image());
  mime->setText(SheetCsv(CurrentSheetReport()));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void TForm3::Image1ContextClick(QPoint screenPosition) { SheetMenu->popup(screenPosition); }

void TForm3::ComboBox1Change() {
  RememberToleranceClass(ChosenToleranceClass());
  ShowVerdicts();
}

void TForm3::ComboBox2Change() {
  const LinearMisclosureRule rule = kRules[ComboBox2->currentIndex()];
  if (rule == PassRule && rule == Store.Settings.Distribution) return;
  Store.Settings.SetDistribution(rule);
  if (DataSetChanged) DataSetChanged();
  ComputationPass();
}

int ChosenToleranceClass() { return Form3->ComboBox1->currentData().toInt(); }

void ShowVerdicts() {
  if (!PassCompleted) {
    Form3->Label1->clear();
    Form3->Label2->clear();
    return;
  }
  // Judged as every other output judges: a hanging traverse shows its one line.
  const MisclosureVerdicts verdicts = JudgeMisclosures(Results, PassRule, ChosenToleranceClass());
  ShowVerdict(Form3->Label1, verdicts.angular);
  ShowVerdict(Form3->Label2, verdicts.relative);
}

void ComputationPass() {
  SheetPictureDrag.End();
  SheetValuesWritten = false;
  PassCompleted = false;
  ShowVerdicts();
  // Like the verdicts, the summary of an earlier pass goes: an adjustment that fails
  // leaves the blank grid and no figures beside it.
  Form3->Memo1->clear();
  if (LeastSquaresShown()) ShowLeastSquares(Form3->LeastSquares);
  ShowRule();
  ResetResults(Results);
  DrawSheetGrid(Form3->SheetPicture, Store.VertexCount, Store.Settings.Kind);
  // Shown at once: an error in the adjustment leaves the blank grid in view.
  Form3->Image1->PictureChanged();
  AdjustTraverse(Store, Results);
  FillSheetAndSummary();
  PassCompleted = true;
  ShowVerdicts();
  if (LeastSquaresShown()) ShowLeastSquares(Form3->LeastSquares);
}

void FillSheetAndSummary() {
  WriteSheetValues(Form3->SheetPicture, Store, Results);
  Form3->Image1->PictureChanged();
  // The memo holds this pass's summary alone: an earlier pass's lines at the top would
  // contradict the verdicts, the sheet and the exports, which describe this one.
  ReplaceMemoText(Form3->Memo1, SummaryLines(Results).join('\n'));
  SheetValuesWritten = true;
}

}  // namespace mirvel
