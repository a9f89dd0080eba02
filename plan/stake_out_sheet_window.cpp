#include "plan/stake_out_sheet_window.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "dataset/file_output.h"
#include "drawing/stake_out_sheet_export.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/print_dialog.h"
#include "platform/window_placement.h"

namespace mirvel {
namespace {

// The window's size when the desktop has room for it: at least this, and as wide as the
// table with every column at its contents; on a smaller desktop the table scrolls.
constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 520;
// Room around a cell's text, pixels.
constexpr int kCellMargin = 8;

// The sheet's table view, which tells how wide a column must be for its heading and
// every text in it.
class SheetTableView : public QTableView {
 public:
  using QTableView::QTableView;
  int ContentsWidth(int column) const {
    return std::max(horizontalHeader()->sectionSizeHint(column), sizeHintForColumn(column));
  }
};

int ContentsWidth(const QTableView* view, int column) {
  return static_cast<const SheetTableView*>(view)->ContentsWidth(column);
}

StakeOutSheetReport ReportOf(const StakeOutSheet& sheet, const std::string& sourcePath) {
  return {sheet, QFileInfo(QString::fromStdString(sourcePath)).fileName()};
}

}  // namespace

void StakeOutSheetModel::SetSheet(StakeOutSheet sheet) {
  const bool sameShape =
      sheet.Headings.size() == sheet_.Headings.size() && sheet.Rows.size() == sheet_.Rows.size();
  if (!sameShape) {
    beginResetModel();
    sheet_ = std::move(sheet);
    endResetModel();
    return;
  }
  // Same rows and columns: the view keeps its scroll position and current cell.
  const bool sameHeadings = sheet.Headings == sheet_.Headings;
  sheet_ = std::move(sheet);
  if (!sheet_.Rows.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  if (!sameHeadings) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int StakeOutSheetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(sheet_.Rows.size());
}

int StakeOutSheetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(sheet_.Headings.size());
}

QVariant StakeOutSheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role != Qt::DisplayRole) return {};
  const QStringList& row = sheet_.Rows[static_cast<std::size_t>(index.row())];
  return index.column() < row.size() ? row[index.column()] : QString();
}

QVariant StakeOutSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= columnCount()) {
    return {};
  }
  return sheet_.Headings[section];
}

StakeOutSheetWindow::StakeOutSheetWindow(QWidget* owner, const DataSet& dataSet,
                                         std::function<StakeOutSheet(bool nearestSide)> sheetOfPlan)
    : QWidget(owner, Qt::Window),
      data_(dataSet),
      sheet_of_plan_(std::move(sheetOfPlan)),
      model_(new StakeOutSheetModel(this)) {
  MakeToolWindowOf(this, owner);
  setWindowTitle(QStringLiteral("Ведомость выноса точек"));
  // Laid out top to bottom: the method and what its figures are, the commands, the
  // table; sized when first opened.
  BuildHeading();
  BuildSheetView();
  BuildCommands();
  LayOut();
  ConnectHandlers();
}

void StakeOutSheetWindow::BuildHeading() {
  methodLabel = new QLabel(this);
  QFont bold = methodLabel->font();
  bold.setBold(true);
  methodLabel->setFont(bold);
  explanationLabel = new QLabel(this);
  explanationLabel->setWordWrap(true);
  nearestSideCheck =
      new QCheckBox(QStringLiteral("Для каждой точки — ближайшая к ней сторона хода"), this);
}

void StakeOutSheetWindow::BuildSheetView() {
  sheetView = new SheetTableView(this);
  sheetView->setModel(model_);
  sheetView->verticalHeader()->hide();
  // Rows a line of text high.
  sheetView->verticalHeader()->setDefaultSectionSize(sheetView->fontMetrics().height() +
                                                     kCellMargin);
  sheetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sheetView->horizontalHeader()->setStretchLastSection(true);
}

void StakeOutSheetWindow::BuildCommands() {
  printButton = new QPushButton(QStringLiteral("Печать..."), this);
  saveButton = new QPushButton(QStringLiteral("Сохранить как..."), this);
  for (QPushButton* button : {printButton, saveButton}) button->setAutoDefault(false);
}

void StakeOutSheetWindow::LayOut() {
  // The choice of sides on the left of the commands' row, the buttons on its right.
  auto* commands = new QHBoxLayout;
  commands->addWidget(nearestSideCheck);
  commands->addStretch();
  commands->addWidget(printButton);
  commands->addWidget(saveButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(methodLabel);
  layout->addWidget(explanationLabel);
  layout->addLayout(commands);
  layout->addWidget(sheetView, 1);
}

void StakeOutSheetWindow::ConnectHandlers() {
  ConnectHandler(nearestSideCheck, &QCheckBox::toggled, this,
                 [this](bool) { onNearestSideClicked(); });
  ConnectHandler(printButton, &QPushButton::clicked, this, [this](bool) { onPrintClicked(); });
  ConnectHandler(saveButton, &QPushButton::clicked, this, [this](bool) { onSaveClicked(); });
  const auto shortcut = [this](QKeySequence keys, void (StakeOutSheetWindow::*handler)()) {
    auto* made = new QShortcut(keys, this);
    made->setContext(Qt::WindowShortcut);
    ConnectHandler(made, &QShortcut::activated, this, [this, handler] { (this->*handler)(); });
  };
  shortcut(QKeySequence::Print, &StakeOutSheetWindow::onPrintClicked);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &StakeOutSheetWindow::onSaveClicked);
}

void StakeOutSheetWindow::Open() {
  Refresh();
  if (!placed_) {
    // Sized once, for the sheet it first shows; afterwards the user's size stays.
    PlaceLaidOutWindow(this, QSize(std::max(kWindowWidth, TableWidth()), kWindowHeight));
    placed_ = true;
  }
  ShowWindow(this);
}

int StakeOutSheetWindow::TableWidth() const {
  int width = 0;
  for (int column = 0; column < model_->columnCount(); ++column) {
    width += ContentsWidth(sheetView, column);
  }
  const QMargins margins = layout()->contentsMargins();
  return width + 2 * sheetView->frameWidth() +
         sheetView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sheetView) +
         margins.left() + margins.right();
}

void StakeOutSheetWindow::showEvent(QShowEvent* event) {
  Refresh();
  QWidget::showEvent(event);
}

void StakeOutSheetWindow::onNearestSideClicked() { Refresh(); }

void StakeOutSheetWindow::onPrintClicked() {
  Refresh();
  PrintWithPreview(this, StakeOutSheetDocument(ReportOf(Sheet(), data_.StorePath())));
}

void StakeOutSheetWindow::onSaveClicked() {
  Refresh();
  const std::optional<ExportChoice> choice =
      AskExportFileName(this, QStringLiteral("Сохранить ведомость выноса"),
                        QString::fromStdString(data_.StorePath()), QStringLiteral(" - вынос точек"),
                        {QString::fromUtf8(kPdfFileFilter), QString::fromUtf8(kCsvFileFilter)});
  if (!choice) return;
  RefuseDataSetFile(choice->path, data_.StorePath());
  if (choice->filter == 0) {
    WriteFileAtomically(choice->path, StakeOutSheetPdf(ReportOf(Sheet(), data_.StorePath())));
  } else {
    WriteFileAtomically(choice->path, StakeOutSheetCsvFile(Sheet()));
  }
}

void StakeOutSheetWindow::Refresh() {
  const QStringList headingsBefore = Sheet().Headings;
  model_->SetSheet(sheet_of_plan_(nearestSideCheck->isChecked()));
  methodLabel->setText(Sheet().Method);
  explanationLabel->setText(Sheet().Explanation);
  // Other headings (another method): every column fitted to its heading and texts
  // afresh. The same headings: a column only widened where a heading or a text of the
  // new sheet needs it, so a width the user gave stays.
  if (Sheet().Headings != headingsBefore) {
    sheetView->resizeColumnsToContents();
    return;
  }
  for (int column = 0; column < model_->columnCount(); ++column) {
    const int needed = ContentsWidth(sheetView, column);
    if (sheetView->columnWidth(column) < needed) sheetView->setColumnWidth(column, needed);
  }
}

}  // namespace mirvel
