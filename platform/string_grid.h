#pragma once
// A grid of texts with one fixed title row (row 0) and one fixed label column
// (column 0), drawn as headings that stay in place while the data cells scroll. The
// data cells are edited in place, and a rectangular range of them can be selected
// with the mouse. Cells are addressed by column, then row, both counted from 0 with
// the fixed ones included. Every cell keeps its text for the life of the grid: rows
// cut off by a lower row count are only hidden, and show their old texts again when
// the count grows.

#include <vector>

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>

class QWidget;

namespace mirvel {

// The texts behind a StringGrid. Model rows and columns are the data cells only:
// model (r, c) is grid cell (c + 1, r + 1); the fixed row and column are the headers.
class StringGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  StringGridModel(int columnCount, int rowCount, QObject* parent = nullptr);

  int GridRowCount() const { return grid_rows_; }
  int GridColumnCount() const { return grid_columns_; }
  // n >= 1: the title row is always there.
  void SetGridRowCount(int n);

  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  int grid_columns_;
  int grid_rows_;
  // texts_[row][column]; grows with the largest row count ever set, never shrinks.
  std::vector<std::vector<QString>> texts_;
};

class StringGrid : public QTableView {
  Q_OBJECT

 public:
  // columnCount and rowCount include the fixed column and row.
  StringGrid(int columnCount, int rowCount, QWidget* parent = nullptr);

  int RowCount() const { return model_->GridRowCount(); }
  // Below 1 leaves the title row alone. An edit in progress is committed first, so
  // a cell being typed into keeps what was typed.
  void SetRowCount(int n);
  int ColumnCount() const { return model_->GridColumnCount(); }

  // Texts of hidden rows are readable and writable too.
  QString Cell(int column, int row) const { return model_->Cell(column, row); }
  void SetCell(int column, int row, const QString& text);

  // Widths in pixels, the grid line included; column 0 is the label column.
  void SetDefaultColumnWidth(int width);
  void SetColumnWidth(int column, int width);
  int ColumnWidth(int column) const;
  void SetDefaultRowHeight(int height);
  int RowHeight() const { return row_height_; }

  // The data cells selected, as grid (column, row) rectangle; empty when none.
  QRect Selection() const;
  // Where grid cell (column, row) is drawn, in viewport coordinates (data cells).
  QRect CellRect(int column, int row) const;

  // Commits an edit in progress into its cell and closes the editor.
  void CommitEdit();
  bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

 protected:
  void updateGeometries() override;

 private:
  StringGridModel* model_;
  QWidget* corner_ = nullptr;  // made after the model; updateGeometries may run before
  int row_height_ = 21;
};

}  // namespace mirvel
