#pragma once
// A grid of texts with one fixed title row (row 0) and one fixed label column
// (column 0), drawn as headings that stay in place while the data cells scroll. The
// data cells are edited in place, and a rectangular range of them can be selected
// with the mouse. Cells are addressed by column, then row, both counted from 0 with
// the fixed ones included. Every cell keeps its text for the life of the grid: rows
// cut off by a lower row count are only hidden, and show their old texts again when
// the count grows.
//
// Keys, as in a spreadsheet: typing into the current cell replaces its text (a click
// on the current cell, after the double-click interval, opens it for editing instead),
// and nothing typed ever moves the current cell elsewhere. Enter, Tab and Shift+Tab
// commit an edit and move along the row, from its last cell to the first cell of the
// next row (or back); past the last cell, or before the first, the focus moves on to
// the neighbouring control. Ctrl+C copies the selected cells as tab-separated text;
// Ctrl+V pastes a block (see cell_block.h) from the current cell on, as far as the
// grid reaches.

#include <functional>
#include <optional>
#include <vector>

#include <QPoint>
#include <QTimer>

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
  // Run when the user changes a cell's text (an edit committed, a paste); not for
  // texts set by the program, and not for an edit that leaves the text as it was.
  void SetOnUserEdit(std::function<void()> handler) { on_user_edit_ = std::move(handler); }
  // Run whenever a data cell's text changes, with its grid column and row, and whether
  // the user changed it (an edit committed, a paste: before the user-edit handler) or
  // the program.
  void SetOnCellChange(std::function<void(int column, int row, bool byUser)> handler) {
    on_cell_change_ = std::move(handler);
  }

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
  std::function<void()> on_user_edit_;
  std::function<void(int, int, bool)> on_cell_change_;
  bool user_edit_ = false;  // set while setData writes a cell
};

// What a paste did: the size of the block on the clipboard and the part of it that
// went into the grid. A block with a text longer than the grid's cells take goes in
// not at all.
struct GridPaste {
  int blockRows = 0;
  int blockColumns = 0;
  int pastedRows = 0;
  int pastedColumns = 0;
  // The over-long text's place in the block (x the column, y the row, from 1).
  std::optional<QPoint> tooLong;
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
  // The cell open for editing (grid column and row) and its editor's text as it stands,
  // not yet in the cell; nothing while no cell is open.
  struct EditInProgress {
    int column = 0;
    int row = 0;
    QString text;
  };
  std::optional<EditInProgress> PendingEdit() const;
  // Run whenever the user changes the text of an open editor (a key, a paste into it),
  // before the edit reaches its cell. Must not raise.
  void SetOnEditorTyping(std::function<void()> handler) { on_editor_typing_ = std::move(handler); }
  void EditorTyped() const {
    if (on_editor_typing_) on_editor_typing_();
  }

  // The longest text a cell's editor or a paste puts into a cell.
  void SetMaxCellLength(int length) { max_cell_length_ = length; }
  int MaxCellLength() const { return max_cell_length_; }
  // See StringGridModel::SetOnUserEdit.
  void SetOnUserEdit(std::function<void()> handler) { model_->SetOnUserEdit(std::move(handler)); }
  // See StringGridModel::SetOnCellChange.
  void SetOnCellChange(std::function<void(int column, int row, bool byUser)> handler) {
    model_->SetOnCellChange(std::move(handler));
  }
  // Whether a data cell (grid column, row) is drawn with a mark round it: a text the
  // program cannot take (see field_message.h). None are without it.
  void SetCellMarked(std::function<bool(int column, int row)> marked) {
    cell_marked_ = std::move(marked);
  }
  bool CellMarked(int column, int row) const { return cell_marked_ && cell_marked_(column, row); }
  // Run after every paste, with what it did.
  void SetOnPaste(std::function<void(const GridPaste&)> handler) { on_paste_ = std::move(handler); }
  // Run right before a block goes into the cells, with the number of cells it fills;
  // the paste handler follows once they are in (an undo history makes one step of them).
  void SetOnPasteStart(std::function<void(int cells)> handler) {
    on_paste_start_ = std::move(handler);
  }
  // See ChangeEdit::PassHistoryKeys: the cells' editor leaves undo and redo to the window.
  void PassHistoryKeys() { pass_history_keys_ = true; }
  bool PassesHistoryKeys() const { return pass_history_keys_; }

  // Makes the data cell current and the only one selected, gives the grid the focus
  // and opens the cell for editing with its whole text selected (a text refused by
  // the program, shown to be retyped).
  void FocusCell(int column, int row);

  // Ctrl+C and Ctrl+V without the keys. A paste starts at the top-left cell of the
  // selection (the current cell when nothing is selected).
  void CopySelection() const;
  void PasteText(const QString& text);

  // Enter: commits an edit and moves to the next cell, or the focus to the next
  // control past the last cell; backwards for Shift+Tab.
  void MoveOn(bool forward);

 protected:
  void updateGeometries() override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void SetCurrentCell(const QModelIndex& index);

  StringGridModel* model_;
  QWidget* corner_ = nullptr;  // made after the model; updateGeometries may run before
  int row_height_ = 21;
  int max_cell_length_ = 32767;
  std::function<void(const GridPaste&)> on_paste_;
  std::function<void(int)> on_paste_start_;
  std::function<bool(int, int)> cell_marked_;
  std::function<void()> on_editor_typing_;
  bool pass_history_keys_ = false;
  // A click on the cell that already was the current one opens it for editing once
  // the double-click interval has passed without a second click (a double click
  // opens it at once). A key typed meanwhile opens it with that key instead.
  QTimer click_edit_;
  bool pressed_on_current_ = false;
};

}  // namespace mirvel
