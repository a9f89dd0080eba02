#include "plan/stake_out_sheet_window.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/traverse_data.h"
#include "plan/plan_state.h"
#include "plan/plan_window.h"
#include "plan/radio_group.h"
#include "platform/handler.h"

namespace mirvel {
namespace {

constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 520;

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

StakeOutSheet PlanStakeOutSheet(const TForm4& plan, bool nearestSide) {
  const std::int32_t vertexCount = std::clamp(Store.VertexCount, 0, kStoreCapacity);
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

StakeOutSheetWindow::StakeOutSheetWindow(TForm4* plan)
    : QWidget(plan, Qt::Window), plan_(plan), model_(new StakeOutSheetModel(this)) {
  setWindowTitle(QStringLiteral("Ведомость выноса точек"));
  resize(kWindowWidth, kWindowHeight);
  MethodLabel = new QLabel(this);
  ExplanationLabel = new QLabel(this);
  ExplanationLabel->setWordWrap(true);
  NearestSideBox =
      new QCheckBox(QStringLiteral("Для каждой точки — ближайшая к ней сторона хода"), this);
  SheetView = new QTableView(this);
  SheetView->setModel(model_);
  SheetView->verticalHeader()->hide();
  SheetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SheetView->horizontalHeader()->setStretchLastSection(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MethodLabel);
  layout->addWidget(ExplanationLabel);
  layout->addWidget(NearestSideBox);
  layout->addWidget(SheetView, 1);

  ConnectHandler(NearestSideBox, &QCheckBox::toggled, this,
                 [this](bool) { NearestSideBoxClick(); });
}

void StakeOutSheetWindow::Open() {
  Refresh();
  show();
  raise();
  activateWindow();
}

void StakeOutSheetWindow::showEvent(QShowEvent* event) {
  Refresh();
  QWidget::showEvent(event);
}

void StakeOutSheetWindow::NearestSideBoxClick() { Refresh(); }

void StakeOutSheetWindow::Refresh() {
  const int method = plan_->RadioGroup1->ItemIndex();
  MethodLabel->setText(method >= 0 ? plan_->RadioGroup1->Item(method)->text()
                                   : plan_->RadioGroup1->Item(0)->text());
  ExplanationLabel->setText(
      StakeOutSheetExplanation(static_cast<StakeOutMethod>(std::max(method, 0))));
  const int columnsBefore = model_->columnCount();
  model_->SetSheet(PlanStakeOutSheet(*plan_, NearestSideBox->isChecked()));
  if (model_->columnCount() != columnsBefore) SheetView->resizeColumnsToContents();
}

}  // namespace mirvel
