#include "platform/string_grid.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QWidget>

namespace mirvel {

StringGridModel::StringGridModel(int columnCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent),
      grid_columns_(std::max(columnCount, 1)),
      grid_rows_(std::max(rowCount, 1)) {
  texts_.resize(static_cast<std::size_t>(grid_rows_),
                std::vector<QString>(static_cast<std::size_t>(grid_columns_)));
}

void StringGridModel::SetGridRowCount(int n) {
  n = std::max(n, 1);
  if (static_cast<std::size_t>(n) > texts_.size()) {
    texts_.resize(static_cast<std::size_t>(n),
                  std::vector<QString>(static_cast<std::size_t>(grid_columns_)));
  }
  // Model rows are the data rows: one fewer than the grid's rows.
  if (n < grid_rows_) {
    beginRemoveRows({}, n - 1, grid_rows_ - 2);
    grid_rows_ = n;
    endRemoveRows();
  } else if (n > grid_rows_) {
    beginInsertRows({}, grid_rows_ - 1, n - 2);
    grid_rows_ = n;
    endInsertRows();
  }
}

QString StringGridModel::Cell(int column, int row) const {
  if (column < 0 || column >= grid_columns_ || row < 0 ||
      static_cast<std::size_t>(row) >= texts_.size()) {
    return {};
  }
  return texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void StringGridModel::SetCell(int column, int row, const QString& text) {
  if (column < 0 || column >= grid_columns_ || row < 0) return;
  if (static_cast<std::size_t>(row) >= texts_.size()) {
    texts_.resize(static_cast<std::size_t>(row) + 1,
                  std::vector<QString>(static_cast<std::size_t>(grid_columns_)));
  }
  texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  if (row >= grid_rows_) return;  // hidden: nothing to redraw
  if (row == 0 && column > 0) {
    emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
  } else if (column == 0 && row > 0) {
    emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
  } else if (row > 0 && column > 0) {
    const QModelIndex changed = index(row - 1, column - 1);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
  }
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_rows_ - 1;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_columns_ - 1;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return Cell(index.column() + 1, index.row() + 1);
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  SetCell(index.column() + 1, index.row() + 1, value.toString());
  return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  return orientation == Qt::Horizontal ? Cell(section + 1, 0) : Cell(0, section + 1);
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

namespace {

// The top-left fixed cell, drawn like the other headings. It sits over the view's own
// corner button, which draws no text.
class CornerCell : public QWidget {
 public:
  CornerCell(const StringGridModel* model, QWidget* parent) : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect();
    option.text = model_->Cell(0, 0);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
  }

 private:
  const StringGridModel* model_;
};

// The fixed row and column: a header whose depth the grid sets (the fixed row's height,
// the fixed column's width), so it never measures its headings for a size hint. The
// view's own header would, in a bold font besides, which costs a font look-up per
// writing system when the first grid is made at start-up.
class FixedHeader : public QHeaderView {
 public:
  FixedHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

  QSize sizeHint() const override {
    // Along the header its sections' length, as the view's own header gives; across it
    // the depth set, which the view takes whatever the hint says.
    return orientation() == Qt::Horizontal ? QSize(length(), minimumHeight())
                                           : QSize(minimumWidth(), length());
  }
};

}  // namespace

StringGrid::StringGrid(int columnCount, int rowCount, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(columnCount, rowCount, this)) {
  setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedHeader(Qt::Vertical, this));
  setModel(model_);
  corner_ = new CornerCell(model_, this);
  connect(model_, &QAbstractItemModel::headerDataChanged, corner_,
          [this] { corner_->update(); });

  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // Tab leaves the grid for the next control instead of walking through the cells.
  setTabKeyNavigation(false);
  setShowGrid(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);
  }
  SetDefaultColumnWidth(64);
  SetDefaultRowHeight(row_height_);
}

void StringGrid::CommitEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void StringGrid::SetRowCount(int n) {
  CommitEdit();
  model_->SetGridRowCount(n);
}

void StringGrid::SetCell(int column, int row, const QString& text) {
  // An open editor would later write its older text over this one.
  CommitEdit();
  model_->SetCell(column, row, text);
  if (row == 0 && column == 0) corner_->update();
}

void StringGrid::SetDefaultColumnWidth(int width) {
  verticalHeader()->setFixedWidth(width);
  horizontalHeader()->setDefaultSectionSize(width);
  for (int c = 0; c < horizontalHeader()->count(); ++c) horizontalHeader()->resizeSection(c, width);
}

void StringGrid::SetColumnWidth(int column, int width) {
  if (column == 0) {
    verticalHeader()->setFixedWidth(width);
    updateGeometries();
  } else {
    horizontalHeader()->resizeSection(column - 1, width);
  }
}

int StringGrid::ColumnWidth(int column) const {
  if (column == 0) return verticalHeader()->width();
  return horizontalHeader()->sectionSize(column - 1);
}

void StringGrid::SetDefaultRowHeight(int height) {
  row_height_ = height;
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(height);
  updateGeometries();
}

QRect StringGrid::Selection() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return {};
  QRect box;
  for (const QModelIndex& index : selected) {
    box |= QRect(index.column() + 1, index.row() + 1, 1, 1);
  }
  return box;
}

QRect StringGrid::CellRect(int column, int row) const {
  return visualRect(model_->index(row - 1, column - 1));
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (corner_ == nullptr) return;
  corner_->setGeometry(verticalHeader()->geometry().left(), horizontalHeader()->geometry().top(),
                       verticalHeader()->width(), horizontalHeader()->height());
  corner_->setVisible(verticalHeader()->isVisible() && horizontalHeader()->isVisible());
  corner_->raise();
}

}  // namespace mirvel
