#include "results/results_window.h"

#include <algorithm>
#include <iterator>

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include "core/data_set_settings.h"
#include "core/tolerances.h"
#include "dataset/file_output.h"
#include "drawing/computation_summary.h"
#include "drawing/coordinate_sheet.h"
#include "drawing/sheet_export.h"
#include "platform/file_dialogs.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/history_keys.h"
#include "platform/labels.h"
#include "platform/memo.h"
#include "platform/preferences.h"
#include "platform/print_dialog.h"
#include "platform/window_placement.h"
#include "results/least_squares_window.h"

namespace mirvel {

// Where the window's bands stand on the desktop it is laid out for: the sheet's box from
// the top-left corner, the buttons under it (the export buttons beside the two ways, or
// in a second band below them), the verdicts under the buttons.
struct ResultsBands {
  int desktopWidth = 0;
  int sheetWidth = 0;
  int sheetHeight = 0;
  bool exportBesideWays = true;
  int secondBand = 0;  // the second band's offset below the first, 0 without one
};

namespace {

// The sheet frame's and the memo's full heights, and what a shorter desktop takes off
// its height for the frame: the buttons below it and the window's own caption. The
// memo ends one pixel above the frame's bottom where it cannot have its full height.
constexpr int kFullFrameHeight = 639;
constexpr int kFullMemoHeight = 630;
constexpr int kFrameRoomBelow = 100;
const char kWindowTitle[] = "Расчет параметров теодолитного хода...";
// After the title while the data set changed since the pass (the data entry's
// ">>>ДАЛЕЕ>>>" runs it anew).
const char kOutOfDateMark[] = " — результаты устарели";
// The memo's right edge stands this far in from the desktop's.
constexpr int kRightMargin = 13;
// The rows under the buttons: the verdicts and the choosers, then the area; their
// height, the gap between them, and the gap above them.
constexpr int kVerdictRowHeight = 22;
constexpr int kVerdictRowGap = 2;
constexpr int kVerdictBandGap = 7;
constexpr int kVerdictBand = kVerdictBandGap + 3 * kVerdictRowHeight + 2 * kVerdictRowGap;

// The rules in the order of ruleCombo's items.
constexpr LinearMisclosureRule kRules[] = {LinearMisclosureRule::Equal,
                                           LinearMisclosureRule::Proportional};

void ShowVerdict(QLabel* label, const Verdict& verdict) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, VerdictColor(verdict.Permissible));
  label->setPalette(palette);
  label->setText(QString::fromStdString(verdict.Text));
}

// ruleCombo shows the rule of the data set in the store, by which the pass computes;
// the pass keeps it, for a file loaded since may bring another one into the store.
void ShowRule(ResultsWindow& form) {
  LinearMisclosureRule& passRule = form.Data().Pass().Rule;
  passRule = form.Data().Settings().Distribution;
  for (int i = 0; i < static_cast<int>(std::size(kRules)); ++i) {
    if (kRules[i] == passRule) form.ruleCombo->setCurrentIndex(i);
  }
}

// toleranceCombo shows the class of the data set, by which its verdicts are judged.
void ShowToleranceClass(ResultsWindow& form) {
  form.toleranceCombo->setCurrentIndex(
      form.toleranceCombo->findData(form.Data().Settings().ToleranceClass));
}

// The export buttons right of ">>>ДАЛЕЕ>>>", in the bottom band under the sheet; on a
// desktop too narrow for them there, in a second band below, under "<<<ВЕРНУТЬСЯ<<<".
constexpr int kExportButtonsLeft = 490;
constexpr int kExportButtonWidth = 100;
constexpr int kExportButtonGap = 6;
constexpr int kSecondBandLeft = 10;
constexpr int kButtonHeight = 33;

// The sheet of the latest pass as the exports take it.
SheetReport CurrentSheetReport(ResultsWindow& form) {
  const DataSet& data = form.Data();
  SheetReport report;
  report.store = &data.Store();
  report.results = &data.Pass().Results;
  report.valuesWritten = data.Pass().SheetValuesWritten;
  report.distribution = data.Pass().Rule;
  report.toleranceClass = form.ChosenToleranceClass();
  report.sourceName = QFileInfo(QString::fromStdString(data.StorePath())).fileName();
  return report;
}

enum class SheetFile { Pdf, Png, Csv };

// Asks where to save the sheet with the given filters (the kinds in the same order)
// and writes it.
void SaveSheet(ResultsWindow& form, const QStringList& filters,
               const std::vector<SheetFile>& kinds) {
  const std::string& sourcePath = form.Data().StorePath();
  const std::optional<ExportChoice> choice =
      AskExportFileName(&form, QStringLiteral("Сохранить ведомость"),
                        QString::fromStdString(sourcePath), QString(), filters);
  if (!choice) return;
  RefuseDataSetFile(choice->path, sourcePath);
  const SheetReport report = CurrentSheetReport(form);
  switch (kinds.at(static_cast<std::size_t>(choice->filter))) {
    case SheetFile::Pdf:
      WriteFileAtomically(choice->path, SheetPdf(report));
      return;
    case SheetFile::Png: {
      // The picture on the screen, pixel for pixel.
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      form.sheetPicture.Image().save(&buffer, "PNG");
      WriteFileAtomically(choice->path, bytes);
      return;
    }
    case SheetFile::Csv:
      WriteFileAtomically(choice->path, SheetCsvFile(report));
      return;
  }
}

ResultsBands BandsFor(QSize desktop) {
  ResultsBands bands;
  bands.desktopWidth = desktop.width();
  const int exportWidth = 3 * kExportButtonWidth + 2 * kExportButtonGap;
  bands.exportBesideWays = kExportButtonsLeft + exportWidth <= desktop.width() - kRightMargin;
  bands.secondBand = bands.exportBesideWays ? 0 : kButtonHeight + kExportButtonGap;
  // The full frame where the desktop is tall enough for it, the buttons and the
  // verdicts below it, otherwise as much as leaves them in view.
  bands.sheetWidth = desktop.width() - 280;
  bands.sheetHeight = std::min(
      kFullFrameHeight, desktop.height() - kFrameRoomBelow - bands.secondBand - kVerdictBand);
  return bands;
}

// A widget's own background in one colour.
void SetBackground(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

ResultsWindow::ResultsWindow(DataSet& dataSet)
    : sheetPicture(kSheetWidth, kSheetHeight), data_(dataSet) {
  ShowPassState();
  setFont(DefaultFont());
  // Made in the order the keyboard walks them (and the later ones drawn over the
  // earlier); placed for the desktop by onCreate.
  BuildSheetBox();
  BuildSummaryMemo();
  BuildWayButtons();
  BuildExportButtons();
  BuildVerdictRows();
  ConnectHandlers();
  RunHandler([this] { onCreate(); });
  // The rule is an edit of the data set, so the history's keys work here too, and its
  // two items head the sheet's menu, named as the other windows name them.
  auto* undoItem = new QAction(sheetMenu);
  undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));  // shown; the window's act
  undoItem->setShortcutContext(Qt::WidgetShortcut);
  auto* redoItem = new QAction(sheetMenu);
  redoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  redoItem->setShortcutContext(Qt::WidgetShortcut);
  QAction* first = sheetMenu->actions().value(0);
  sheetMenu->insertActions(first, {undoItem, redoItem});
  sheetMenu->insertSeparator(first);
  const auto undo = [this] {
    data_.EndTyping();
    data_.Undo();
  };
  const auto redo = [this] {
    data_.EndTyping();
    data_.Redo();
  };
  ConnectHandler(undoItem, &QAction::triggered, this, [undo](bool) { undo(); });
  ConnectHandler(redoItem, &QAction::triggered, this, [redo](bool) { redo(); });
  AddHistoryShortcuts(this, undo, redo);
  const auto showHistory = [this, undoItem, redoItem] {
    undoItem->setText(UndoCaption(data_.CanUndo(), data_.UndoText()));
    undoItem->setEnabled(data_.CanUndo());
    redoItem->setText(RedoCaption(data_.CanRedo(), data_.RedoText()));
    redoItem->setEnabled(data_.CanRedo());
  };
  showHistory();
  follower_ = data_.Follow([this, showHistory](DataSet::Change change) {
    if (change == DataSet::Change::Edited || change == DataSet::Change::Restored) ShowPassState();
    // An undone or redone class judges the pass shown by the class now the data set's.
    if (change == DataSet::Change::Restored &&
        toleranceCombo->currentData().toInt() != data_.Settings().ToleranceClass) {
      ShowVerdicts();
    }
    if (change == DataSet::Change::History) showHistory();
  });
}

ResultsWindow::~ResultsWindow() { data_.Unfollow(follower_); }

void ResultsWindow::ShowPassState() {
  QString title = QString::fromUtf8(kWindowTitle);
  if (data_.PassOutOfDate()) title += QString::fromUtf8(kOutOfDateMark);
  if (title != windowTitle()) setWindowTitle(title);
}

void ResultsWindow::BuildSheetBox() {
  sheetBox = new QGroupBox(
      QStringLiteral("Ведомость вычисления координат вершин теодолитного хода"), this);
  // The black frame the picture is dragged about in.
  sheetFrame = new QGroupBox(sheetBox);
  SetBackground(sheetFrame, Qt::black);
  sheetView = new ImageView(&sheetPicture, sheetFrame);
  sheetPicture.SetFont(PictureFont());
  sheetView->setGeometry(15, 8, kSheetWidth, kSheetHeight);
  sheetView->setCursor(Qt::DragMoveCursor);
  // The picture takes the focus when clicked, so that Ctrl+C copies it.
  sheetView->setFocusPolicy(Qt::ClickFocus);
}

void ResultsWindow::BuildSummaryMemo() {
  // Bold yellow lines on black, the whole summary in view without scroll bars.
  summaryMemo = new QPlainTextEdit(this);
  QPalette memoPalette = summaryMemo->palette();
  memoPalette.setColor(QPalette::Base, Qt::black);
  memoPalette.setColor(QPalette::Text, Qt::yellow);
  summaryMemo->setPalette(memoPalette);
  summaryMemo->setFont(BoldDefaultFont());
  summaryMemo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  summaryMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  summaryMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  summaryMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ResultsWindow::BuildWayButtons() {
  returnButton = new QPushButton(QStringLiteral("<<<ВЕРНУТЬСЯ<<<"), this);
  nextButton = new QPushButton(QStringLiteral(">>>ДАЛЕЕ>>>"), this);
  for (QPushButton* button : {returnButton, nextButton}) {
    button->setFont(BoldDefaultFont());
    button->setAutoDefault(false);
  }
}

void ResultsWindow::BuildExportButtons() {
  printButton = new QPushButton(QStringLiteral("Печать..."), this);
  saveButton = new QPushButton(QStringLiteral("Сохранить как..."), this);
  copyButton = new QPushButton(QStringLiteral("Копировать"), this);
  for (QPushButton* button : {printButton, saveButton, copyButton}) button->setAutoDefault(false);
  sheetMenu = new QMenu(this);
}

void ResultsWindow::BuildVerdictRows() {
  angularVerdictLabel = new QLabel(this);
  relativeVerdictLabel = new QLabel(this);
  ruleLabel = AutoSizedLabel(QString::fromUtf8(kRuleCaption), 0, 0, this);
  ruleCombo = new QComboBox(this);
  toleranceLabel = AutoSizedLabel(QString::fromUtf8(kToleranceCaption), 0, 0, this);
  toleranceCombo = new QComboBox(this);
  areaLabel = new QLabel(this);
  for (QLabel* verdict : {angularVerdictLabel, relativeVerdictLabel, areaLabel})
    verdict->setFont(BoldDefaultFont());
  for (const LinearMisclosureRule rule : kRules) {
    const std::string_view title = LinearMisclosureRuleTitle(rule);
    ruleCombo->addItem(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  }
  for (int denominator : kToleranceClasses) {
    toleranceCombo->addItem(QString::fromStdString(ToleranceClassText(denominator)), denominator);
  }
  ruleCombo->setToolTip(
      QStringLiteral("Как распределить невязку приращений координат по "
                     "сторонам хода"));
  toleranceCombo->setToolTip(
      QStringLiteral("Допустимая относительная невязка хода: класс съёмки "
                     "по инструкции ГКИНП-02-033-82"));
}

void ResultsWindow::ConnectHandlers() {
  sheetView->SetOnMouseDown([this](const ImageView::MouseEvent& e) { onSheetMouseDown(e); });
  sheetView->SetOnMouseMove([this](const ImageView::MouseEvent& e) { onSheetMouseMove(e); });
  sheetView->SetOnMouseUp([this](const ImageView::MouseEvent& e) { onSheetMouseUp(e); });
  sheetView->SetOnContextClick([this](QPoint at) { onSheetContextMenu(at); });
  const auto button = [this](QPushButton* clicked, void (ResultsWindow::*handler)()) {
    ConnectHandler(clicked, &QPushButton::clicked, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  button(returnButton, &ResultsWindow::onReturnClicked);
  button(nextButton, &ResultsWindow::onNextClicked);
  button(printButton, &ResultsWindow::onPrintClicked);
  button(saveButton, &ResultsWindow::onSaveClicked);
  button(copyButton, &ResultsWindow::onCopyClicked);
  // Only the user's choices run the handlers; the program sets the items silently.
  ConnectHandler(toleranceCombo, &QComboBox::activated, this,
                 [this](int) { onToleranceChanged(); });
  ConnectHandler(ruleCombo, &QComboBox::activated, this, [this](int) { onRuleChanged(); });

  const auto shortcut = [this](QKeySequence keys, QWidget* scope, Qt::ShortcutContext context,
                               void (ResultsWindow::*handler)()) {
    auto* made = new QShortcut(keys, scope);
    made->setContext(context);
    ConnectHandler(made, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
  };
  shortcut(QKeySequence::Print, this, Qt::WindowShortcut, &ResultsWindow::onPrintClicked);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, Qt::WindowShortcut,
           &ResultsWindow::onSaveClicked);
  shortcut(QKeySequence::Copy, sheetView, Qt::WidgetShortcut, &ResultsWindow::onCopyClicked);

  const auto menuItem = [this](const QString& text, QKeySequence keys,
                               void (ResultsWindow::*handler)()) {
    QAction* action = sheetMenu->addAction(text);
    action->setShortcut(keys);  // shown beside the item; the window's shortcuts act
    action->setShortcutContext(Qt::WidgetShortcut);
    ConnectHandler(action, &QAction::triggered, this,
                   [this, handler](bool) { (this->*handler)(); });
  };
  menuItem(QStringLiteral("Печать..."), QKeySequence::Print, &ResultsWindow::onPrintClicked);
  menuItem(QStringLiteral("Сохранить как PDF..."), {}, &ResultsWindow::onSavePdfClicked);
  menuItem(QStringLiteral("Сохранить как PNG..."), {}, &ResultsWindow::onSavePngClicked);
  menuItem(QStringLiteral("Экспорт в CSV..."), {}, &ResultsWindow::onSaveCsvClicked);
  sheetMenu->addSeparator();
  menuItem(QStringLiteral("Уравнивание по МНК..."), {}, &ResultsWindow::onLeastSquaresClicked);
  sheetMenu->addSeparator();
  menuItem(QStringLiteral("Копировать"), QKeySequence::Copy, &ResultsWindow::onCopyClicked);
}

void ResultsWindow::onCreate() {
  sheet_drag_.End();
  // Read once: the layout does not follow later changes of the screen. The desktop's
  // area for windows, in the logical pixels the layout is drawn in: a maximized window
  // gets no more, whatever the task bars and the scale factor take.
  const ResultsBands bands = BandsFor(PrimaryDesktopSize());
  PlaceSheetAndSummary(bands);
  PlaceButtons(bands);
  PlaceVerdictRows();

  ShowToleranceClass(*this);
  ShowRule(*this);
  data_.Pass().Completed = false;
  ShowVerdicts();

  // The window's own size, when not maximized, is just what its controls cover.
  resize(summaryMemo->geometry().right() + 1,
         std::max({summaryMemo->geometry().bottom(), relativeVerdictLabel->geometry().bottom(),
                   toleranceCombo->geometry().bottom(), areaLabel->geometry().bottom()}) +
             1);
}

void ResultsWindow::PlaceSheetAndSummary(const ResultsBands& bands) {
  sheetBox->setGeometry(0, 0, bands.sheetWidth, bands.sheetHeight);
  sheetFrame->setGeometry(8, 16, bands.sheetWidth - 18, bands.sheetHeight - 23);
  const int memoHeight = std::min(kFullMemoHeight, bands.sheetHeight - 1);
  summaryMemo->setGeometry(bands.desktopWidth - 270, 8, 257, memoHeight);
}

void ResultsWindow::PlaceButtons(const ResultsBands& bands) {
  const int top = bands.sheetHeight + 15;
  returnButton->setGeometry(10, top, 220, kButtonHeight);
  nextButton->setGeometry(250, top, 220, kButtonHeight);
  int left = bands.exportBesideWays ? kExportButtonsLeft : kSecondBandLeft;
  for (QPushButton* button : {printButton, saveButton, copyButton}) {
    button->setGeometry(left, top + bands.secondBand, kExportButtonWidth, kButtonHeight);
    left += kExportButtonWidth + kExportButtonGap;
  }
}

void ResultsWindow::PlaceVerdictRows() {
  // Two rows under the buttons: the verdicts on the left; on the right, in a column
  // that ends flush with the memo, the rule beside the angular verdict and the
  // tolerance class beside the relative one, each after its caption.
  const int rowHeight = kVerdictRowHeight;
  const int firstRow = copyButton->geometry().bottom() + 1 + kVerdictBandGap;
  const int chooserLeft = summaryMemo->geometry().right() + 1 - ruleCombo->sizeHint().width();
  const int verdictHeight = angularVerdictLabel->fontMetrics().height() + 2;
  const auto placeRow = [&](QLabel* verdict, QLabel* caption, QComboBox* box, int top) {
    box->setGeometry(chooserLeft, top, box->sizeHint().width(), rowHeight);
    caption->move(chooserLeft - 4 - caption->width(), top + (rowHeight - caption->height()) / 2);
    verdict->setGeometry(10, top + (rowHeight - verdictHeight) / 2, caption->x() - 8 - 10,
                         verdictHeight);
  };
  placeRow(angularVerdictLabel, ruleLabel, ruleCombo, firstRow);
  placeRow(relativeVerdictLabel, toleranceLabel, toleranceCombo,
           firstRow + rowHeight + kVerdictRowGap);
  // The area in a row of its own under the verdicts, as wide as the window's controls.
  areaLabel->setGeometry(
      10, firstRow + 2 * (rowHeight + kVerdictRowGap) + (rowHeight - verdictHeight) / 2,
      summaryMemo->geometry().right() + 1 - 10, verdictHeight);
}

void ResultsWindow::setVisible(bool visible) {
  if (visible)
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                   Qt::WindowMaximized);
  QWidget::setVisible(visible);
}

void ResultsWindow::hideEvent(QHideEvent* event) {
  // A spontaneous hide is the window manager's (minimising).
  if (!event->spontaneous() && leastSquaresWindow != nullptr) leastSquaresWindow->close();
  QWidget::hideEvent(event);
}

void ResultsWindow::onSheetMouseDown(const ImageView::MouseEvent& event) {
  sheet_drag_.Begin(event.screenPosition, sheetView->pos());
}

void ResultsWindow::onSheetMouseMove(const ImageView::MouseEvent& event) {
  if (sheet_drag_.Active()) sheetView->move(sheet_drag_.PictureTopLeft(event.screenPosition));
}

void ResultsWindow::onSheetMouseUp(const ImageView::MouseEvent&) { sheet_drag_.End(); }

void ResultsWindow::onReturnClicked() {
  hide();
  if (ReturnToEntry) ReturnToEntry();
}

void ResultsWindow::onNextClicked() {
  if (GoToPlan) GoToPlan();
}

void ResultsWindow::onPrintClicked() {
  PrintWithPreview(this, SheetDocument(CurrentSheetReport(*this)));
}

void ResultsWindow::onSaveClicked() {
  SaveSheet(*this,
            {QString::fromUtf8(kPdfFileFilter), QString::fromUtf8(kPngFileFilter),
             QString::fromUtf8(kCsvFileFilter)},
            {SheetFile::Pdf, SheetFile::Png, SheetFile::Csv});
}

void ResultsWindow::onSavePdfClicked() {
  SaveSheet(*this, {QString::fromUtf8(kPdfFileFilter)}, {SheetFile::Pdf});
}
void ResultsWindow::onSavePngClicked() {
  SaveSheet(*this, {QString::fromUtf8(kPngFileFilter)}, {SheetFile::Png});
}
void ResultsWindow::onSaveCsvClicked() {
  SaveSheet(*this, {QString::fromUtf8(kCsvFileFilter)}, {SheetFile::Csv});
}

namespace {

// The least squares of the latest pass, or why there is none, in the window when it is
// open (or about to be).
void ShowLeastSquares(const DataSet& data, LeastSquaresWindow* window) {
  if (data.Pass().Completed) {
    window->ShowAdjustment(data.Store());
  } else {
    window->ShowNoPass();
  }
}

bool LeastSquaresShown(const ResultsWindow& form) {
  return form.leastSquaresWindow != nullptr && form.leastSquaresWindow->isVisible();
}

}  // namespace

void ResultsWindow::onLeastSquaresClicked() {
  if (leastSquaresWindow == nullptr) leastSquaresWindow = new LeastSquaresWindow(this);
  ShowLeastSquares(data_, leastSquaresWindow);
  leastSquaresWindow->show();
  leastSquaresWindow->raise();
  leastSquaresWindow->activateWindow();
}

void ResultsWindow::onCopyClicked() {
  // The picture for drawing programs, the table as text for spreadsheets and editors.
  auto* mime = new QMimeData;
  mime->setImageData(sheetPicture.Image());
  mime->setText(SheetCsv(CurrentSheetReport(*this)));
  QGuiApplication::clipboard()->setMimeData(mime);
}

void ResultsWindow::onSheetContextMenu(QPoint screenPosition) { sheetMenu->popup(screenPosition); }

void ResultsWindow::onToleranceChanged() {
  // The class belongs to the data set (a step of its history, saved with it); the one
  // chosen last is also the class of the next new data set.
  const int chosen = toleranceCombo->currentData().toInt();
  data_.SetToleranceClass(chosen);
  RememberToleranceClass(chosen);
  ShowVerdicts();
}

void ResultsWindow::onRuleChanged() {
  const LinearMisclosureRule rule = kRules[ruleCombo->currentIndex()];
  if (rule == data_.Pass().Rule && rule == data_.Settings().Distribution) return;
  // The rule belongs to the data set: a step of its history, which marks it changed.
  data_.SetDistribution(rule);
  ComputationPass();
}

int ResultsWindow::ChosenToleranceClass() const { return data_.Settings().ToleranceClass; }

void ResultsWindow::ShowVerdicts() {
  // An undo, a file loaded or a new data set may have brought another class.
  ShowToleranceClass(*this);
  if (!data_.Pass().Completed) {
    angularVerdictLabel->clear();
    relativeVerdictLabel->clear();
    areaLabel->clear();
    return;
  }
  // Judged as every other output judges: a hanging traverse shows its one line.
  const MisclosureVerdicts verdicts =
      JudgeMisclosures(data_.Pass().Results, data_.Pass().Rule, ChosenToleranceClass());
  ShowVerdict(angularVerdictLabel, verdicts.angular);
  ShowVerdict(relativeVerdictLabel, verdicts.relative);
  // The area is a figure, not a verdict: in the window's text colour.
  areaLabel->setText(QString::fromStdString(verdicts.area));
}

void ResultsWindow::ComputationPass() {
  ComputationPassState& pass = data_.Pass();
  TraverseStore& store = data_.Store();
  data_.MarkPassCurrent();
  ShowPassState();
  sheet_drag_.End();
  pass.SheetValuesWritten = false;
  pass.Completed = false;
  ShowVerdicts();
  // Like the verdicts, the summary of an earlier pass goes: an adjustment that fails
  // leaves the blank grid and no figures beside it.
  summaryMemo->clear();
  if (LeastSquaresShown(*this)) ShowLeastSquares(data_, leastSquaresWindow);
  ShowRule(*this);
  ResetResults(pass.Results);
  DrawSheetGrid(sheetPicture, store.VertexCount, store.Settings.Kind);
  // Shown at once: an error in the adjustment leaves the blank grid in view.
  sheetView->PictureChanged();
  AdjustTraverse(store, pass.Results);
  FillSheetAndSummary();
  pass.Completed = true;
  ShowVerdicts();
  if (LeastSquaresShown(*this)) ShowLeastSquares(data_, leastSquaresWindow);
}

void ResultsWindow::FillSheetAndSummary() {
  ComputationPassState& pass = data_.Pass();
  WriteSheetValues(sheetPicture, data_.Store(), pass.Results);
  sheetView->PictureChanged();
  // The memo holds this pass's summary alone: an earlier pass's lines at the top would
  // contradict the verdicts, the sheet and the exports, which describe this one.
  ReplaceMemoText(summaryMemo, SummaryLines(pass.Results).join('\n'));
  pass.SheetValuesWritten = true;
}

}  // namespace mirvel
