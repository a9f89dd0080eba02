/*
 * Keeps the texts of a grid in a table model and shows them in a Qt table view whose two headers
 * play the fixed row and column. Grid coordinates count the fixed cells and model indexes do not,
 * so crossing between them adds or subtracts 1. What the user types or pastes reaches the store
 * through the model's setData, which marks the change as the user's before SetCell writes it; the
 * program's own texts go to SetCell directly. Keys pressed in an open editor pass the delegate's
 * filter first. Moving on, pasting and setting a cell all commit an open editor before they go on.
 */
#include "platform/string_grid.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QWidget>

#include "platform/cell_block.h"
#include "platform/cell_mark.h"
#include "platform/handler.h"
#include "platform/history_keys.h"

namespace mirvel {

// Both counts are held to at least 1, so the fixed row and column exist even when 0 or less is
// asked for, and cell (0, 0) can be read at once.
StringGridModel::StringGridModel(int columnCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent),
      grid_columns_(std::max(columnCount, 1)),
      grid_rows_(std::max(rowCount, 1)) {
  texts_.resize(static_cast<std::size_t>(grid_rows_),
                std::vector<QString>(static_cast<std::size_t>(grid_columns_)));
}

// The store grows before the new rows are announced, because a view may ask for their texts as
// soon as it hears of them. Shrinking leaves the store alone.
void StringGridModel::SetGridRowCount(int n) {
  n = std::max(n, 1);
  if (static_cast<std::size_t>(n) > texts_.size()) {
    texts_.resize(static_cast<std::size_t>(n),
                  std::vector<QString>(static_cast<std::size_t>(grid_columns_)));
  }
  // Model rows are the data rows: one fewer than the grid's rows.
  if (n < grid_rows_) {
    // Going from 5 grid rows to 3 takes the model from 4 rows to 2, so model rows 2 to 3 go: n - 1
    // = 2 and 5 - 2 = 3. The count must change between the begin and end calls, as Qt requires.
    beginRemoveRows({}, n - 1, grid_rows_ - 2);
    grid_rows_ = n;
    endRemoveRows();
  } else if (n > grid_rows_) {
    // The reverse, 3 grid rows to 5, adds model rows 2 to 3: 3 - 1 = 2 and 5 - 2 = 3.
    beginInsertRows({}, grid_rows_ - 1, n - 2);
    grid_rows_ = n;
    endInsertRows();
  }
}

QString StringGridModel::Cell(int column, int row) const {
  // The row is checked against the store, not against grid_rows_, which is what keeps hidden rows
  // readable. Outside the store the answer is an empty text.
  if (column < 0 || column >= grid_columns_ || row < 0 ||
      static_cast<std::size_t>(row) >= texts_.size()) {
    return {};
  }
  return texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// A row beyond the store enlarges the store but not the grid: the text waits there until
// SetGridRowCount reaches that row. A column outside the grid is ignored, since the number of
// columns is fixed at construction.
void StringGridModel::SetCell(int column, int row, const QString& text) {
  if (column < 0 || column >= grid_columns_ || row < 0) return;
  if (static_cast<std::size_t>(row) >= texts_.size()) {
    texts_.resize(static_cast<std::size_t>(row) + 1,
                  std::vector<QString>(static_cast<std::size_t>(grid_columns_)));
  }
  QString& cell = texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  // Compared before the assignment, as afterwards the two would be equal. Views are told to redraw
  // either way; only the change handler depends on it.
  const bool textChanged = cell != text;
  cell = text;
  if (row < grid_rows_) {  // a hidden row has nothing to redraw
    // Cell (0, 0) matches none of the three branches, because no header section or model index
    // stands for it. StringGrid::SetCell repaints the corner itself.
    if (row == 0 && column > 0) {
      emit headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    } else if (column == 0 && row > 0) {
      emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row > 0 && column > 0) {
      const QModelIndex changed = index(row - 1, column - 1);
      emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
  }
  // Also reached from the editor's commit, a Qt frame: run as a handler from Qt.
  if (textChanged && row > 0 && column > 0 && on_cell_change_) {
    RunHandlerFromQt([&] { on_cell_change_(column, row, user_edit_); });
  }
}

// A valid parent gets 0, as Qt expects of a table, whose cells have no children. The same holds
// for columnCount.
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

// An unchanged text counts as accepted but runs no handler. Otherwise SetCell runs the cell-change
// handler while user_edit_ is set, and the user-edit handler follows once the flag is down again.
bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const QString text = value.toString();
  if (text == Cell(index.column() + 1, index.row() + 1)) return true;
  user_edit_ = true;
  SetCell(index.column() + 1, index.row() + 1, text);
  user_edit_ = false;
  if (on_user_edit_) RunHandlerFromQt([this] { on_user_edit_(); });
  return true;
}

// Header section 0 is grid column or row 1, so a column heading comes from row 0 and a row label
// from column 0.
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
    // Mouse events go to whatever lies beneath, as this widget only draws.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = rect();
    // Read afresh at each paint, so an update() is enough to show a new corner text.
    option.text = model_->Cell(0, 0);
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.orientation = Qt::Horizontal;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
  }

 private:
  const StringGridModel* model_;
};

// The cells' editor: bounded in length, and the keys that move on or paste a block
// handled by the grid before the editor sees them.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      // The limit is read when the editor is made, so a later SetMaxCellLength applies from the
      // next editor on.
      line->setMaxLength(grid_->MaxCellLength());
      const StringGrid* grid = grid_;
      // textEdited fires for the user's changes only, not when the delegate fills the editor with
      // the cell's text.
      QObject::connect(line, &QLineEdit::textEdited, grid_, [grid] { grid->EditorTyped(); });
    }
    return editor;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    // Drawn after the cell itself, whose background would otherwise cover the mark.
    if (grid_->CellMarked(index.column() + 1, index.row() + 1)) PaintCellMark(painter, option.rect);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // The event's type first: the editor's focus leaves it while the grid is being
    // destroyed, and the grid is no grid any more then.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        grid_->PassesHistoryKeys() && IsHistoryKey(*static_cast<QKeyEvent*>(event))) {
      // Not the editor's own undo: the window's shortcut runs (see history_keys.h).
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Enter on the number pad carries the keypad modifier, which must not count as a modifier
      // here.
      const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
      // Shift+Tab can arrive as Backtab or as Tab with Shift held, so both are accepted.
      if (key->key() == Qt::Key_Backtab ||
          (key->key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
        // Returning true also keeps the key from the base delegate, whose own Tab handling would
        // open the next cell's editor.
        grid_->MoveOn(false);
        return true;
      }
      if (modifiers == Qt::NoModifier &&
          (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return ||
           key->key() == Qt::Key_Enter)) {
        grid_->MoveOn(true);
        return true;
      }
      // A block goes into the grid; a single text into the editor, at the cursor.
      if (key->matches(QKeySequence::Paste)) {
        const QString text = QGuiApplication::clipboard()->text();
        // Limits of 2 by 2 are enough, since the only question is whether there is more than one
        // row or column. PasteText parses the text again with the real room.
        const CellBlock block = ParseCellBlock(text, 2, 2, grid_->MaxCellLength());
        if (block.rows > 1 || block.columns > 1) {
          grid_->PasteText(text);
          return true;
        }
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  StringGrid* grid_;
};

// The fixed row and column: a header whose depth the grid sets (the fixed row's height,
// the fixed column's width), so it never measures its headings for a size hint. The
// view's own header would, in a bold font besides, which costs a font look-up per
// writing system when the first grid is made at start-up.
class FixedHeader : public QHeaderView {
 public:
  FixedHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

  // The minimum size is the depth that was set, because the grid sets it with setFixedHeight and
  // setFixedWidth, which make minimum and maximum the same.
  QSize sizeHint() const override {
    // Along the header its sections' length, as the view's own header gives; across it
    // the depth set, which the view takes whatever the hint says.
    return orientation() == Qt::Horizontal ? QSize(length(), minimumHeight())
                                           : QSize(minimumWidth(), length());
  }
};

}  // namespace

// The headers go in before the model, and the corner comes after it because it draws from it. The
// default sizes come last, since they act on the headers and place the corner.
StringGrid::StringGrid(int columnCount, int rowCount, QWidget* parent)
    : QTableView(parent), model_(new StringGridModel(columnCount, rowCount, this)) {
  setHorizontalHeader(new FixedHeader(Qt::Horizontal, this));
  setVerticalHeader(new FixedHeader(Qt::Vertical, this));
  setModel(model_);
  corner_ = new CornerCell(model_, this);
  connect(model_, &QAbstractItemModel::headerDataChanged, corner_, [this] { corner_->update(); });

  // One rectangle at a time, so the bounding box that Selection returns takes in no cell that is
  // not selected.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Qt's own "click on the selected cell" trigger would swallow the keys typed during
  // the double-click interval into a keyboard search; the grid opens the cell itself.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  // A view does not own its delegate; the grid, passed as its parent, deletes it.
  setItemDelegate(new CellDelegate(this));
  click_edit_.setSingleShot(true);
  connect(&click_edit_, &QTimer::timeout, this, [this] {
    // An editor may have been opened by other means since the click, and the current cell may be
    // gone.
    if (state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
      edit(currentIndex());
    }
  });
  // Tab moves through the cells (focusNextPrevChild), not Qt's own way.
  setTabKeyNavigation(false);
  setShowGrid(true);
  setWordWrap(false);
  setCornerButtonEnabled(false);

  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    // With clickable sections, a click on a heading would select its whole row or column.
    header->setSectionsClickable(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(0);
  }
  SetDefaultColumnWidth(64);
  SetDefaultRowHeight(row_height_);
}

// Committing sends the text through the delegate to the model's setData, so the change handlers
// run inside this call, as for a user's edit. It must come before closing, which discards the
// editor's text. NoHint closes without opening another cell.
void StringGrid::CommitEdit() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

std::optional<StringGrid::EditInProgress> StringGrid::PendingEdit() const {
  if (state() != QAbstractItemView::EditingState) return std::nullopt;
  const QModelIndex index = currentIndex();
  const auto* editor = qobject_cast<const QLineEdit*>(indexWidget(index));
  if (editor == nullptr) return std::nullopt;
  return EditInProgress{index.column() + 1, index.row() + 1, editor->text()};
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

// Resizes the label column and each existing column too, so widths given by SetColumnWidth are
// lost unless they are set after this.
void StringGrid::SetDefaultColumnWidth(int width) {
  verticalHeader()->setFixedWidth(width);
  horizontalHeader()->setDefaultSectionSize(width);
  for (int c = 0; c < horizontalHeader()->count(); ++c) horizontalHeader()->resizeSection(c, width);
}

void StringGrid::SetColumnWidth(int column, int width) {
  if (column == 0) {
    verticalHeader()->setFixedWidth(width);
    // The view lays out its headers, viewport and corner again for the new label width.
    updateGeometries();
  } else {
    horizontalHeader()->resizeSection(column - 1, width);
  }
}

int StringGrid::ColumnWidth(int column) const {
  if (column == 0) return verticalHeader()->width();
  return horizontalHeader()->sectionSize(column - 1);
}

// The title row is the horizontal header, so its height is set apart from that of the data rows.
void StringGrid::SetDefaultRowHeight(int height) {
  row_height_ = height;
  verticalHeader()->setDefaultSectionSize(height);
  horizontalHeader()->setFixedHeight(height);
  updateGeometries();
}

// Uniting with an empty rectangle gives the other one, so the box starts from nothing. Model cells
// (row 0, column 0) and (row 1, column 2) become grid (1, 1) and (3, 2), and the box is 3 columns
// by 2 rows at (1, 1).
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

void StringGrid::SetCurrentCell(const QModelIndex& index) {
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

// With 3 data columns and 2 data rows, forward from model row 0, column 2 gives column 3, which
// wraps to row 1, column 0. From row 1, column 2 it gives row 2, so the focus leaves the grid.
// With no current cell it goes to the first one without a step.
void StringGrid::MoveOn(bool forward) {
  click_edit_.stop();
  const QModelIndex current = currentIndex();
  CommitEdit();
  // Counted after the commit, whose handlers may have changed the number of rows.
  const int rows = model_->rowCount();
  const int columns = model_->columnCount();
  int row = current.isValid() ? current.row() : 0;
  int column = current.isValid() ? current.column() : 0;
  if (current.isValid()) {
    column += forward ? 1 : -1;
    if (column >= columns) {
      column = 0;
      ++row;
    } else if (column < 0) {
      column = columns - 1;
      --row;
    }
  }
  // The base class is named on purpose: the grid's own override would call MoveOn again. A grid
  // without data cells also ends up here.
  if (row < 0 || row >= rows || columns == 0) {
    // Past the last cell (or before the first): on to the neighbouring control.
    QTableView::focusNextPrevChild(forward);
    return;
  }
  SetCurrentCell(model_->index(row, column));
}

// Qt calls this for Tab and Shift+Tab before keyPressEvent, which is why that has no case for
// them.
bool StringGrid::focusNextPrevChild(bool next) {
  if (!hasFocus()) return QTableView::focusNextPrevChild(next);
  MoveOn(next);
  return true;
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // Reached by Tab the grid starts at its first cell, by Shift+Tab at its last.
  const int rows = model_->rowCount();
  const int columns = model_->columnCount();
  if (rows == 0 || columns == 0) return;
  // Other reasons, such as a click or FocusCell, leave the current cell where it is.
  if (event->reason() == Qt::TabFocusReason) {
    SetCurrentCell(model_->index(0, 0));
  } else if (event->reason() == Qt::BacktabFocusReason) {
    SetCurrentCell(model_->index(rows - 1, columns - 1));
  }
}

// A pending click-to-edit is dropped at any key, so that it cannot open the cell after the key has
// acted. The history keys are tested first, and what no branch takes goes to Qt, for the arrows
// and for typing that opens an editor.
void StringGrid::keyPressEvent(QKeyEvent* event) {
  click_edit_.stop();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (pass_history_keys_ && IsHistoryKey(*event)) {
    event->ignore();  // the window's history, not a key typed into the cell
  } else if (event->matches(QKeySequence::Copy)) {
    CopySelection();
  } else if (event->matches(QKeySequence::Paste)) {
    PasteText(QGuiApplication::clipboard()->text());
  } else if (modifiers == Qt::NoModifier &&
             (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    MoveOn(true);
  } else {
    QTableView::keyPressEvent(event);
  }
}

void StringGrid::keyboardSearch(const QString&) {
  // Typing edits the current cell; it never looks for a cell that starts with the key.
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  click_edit_.stop();
  const QModelIndex at = indexAt(event->position().toPoint());
  // Worked out before the base class sees the press, because that makes the pressed cell current
  // and every click would then seem to hit the current cell.
  pressed_on_current_ = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                        at.isValid() && at == currentIndex() && selectionModel()->isSelected(at) &&
                        state() != QAbstractItemView::EditingState;
  QTableView::mousePressEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  // A press that was dragged to another cell does not open the editor.
  if (pressed_on_current_ && event->button() == Qt::LeftButton &&
      indexAt(event->position().toPoint()) == currentIndex()) {
    click_edit_.start(QApplication::doubleClickInterval());
  }
  pressed_on_current_ = false;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first click's release may have started the timer, but the double click opens the cell by
  // itself.
  click_edit_.stop();
  QTableView::mouseDoubleClickEvent(event);
}

// An index outside the data cells, such as a fixed or hidden one, only commits the open edit. The
// cell is made current before the focus arrives, and the editor opens last, so that it ends up
// with the focus.
void StringGrid::FocusCell(int column, int row) {
  click_edit_.stop();
  CommitEdit();
  const QModelIndex index = model_->index(row - 1, column - 1);
  if (!index.isValid()) return;
  SetCurrentCell(index);
  setFocus(Qt::OtherFocusReason);
  edit(index);
  if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) editor->selectAll();
}

// Takes the stored texts; what is typed into an open editor is not part of them yet.
void StringGrid::CopySelection() const {
  QRect box = Selection();
  if (box.isEmpty() && currentIndex().isValid()) {
    box = QRect(currentIndex().column() + 1, currentIndex().row() + 1, 1, 1);
  }
  if (box.isEmpty()) return;
  std::vector<std::vector<QString>> cells;
  for (int row = box.top(); row <= box.bottom(); ++row) {
    std::vector<QString>& texts = cells.emplace_back();
    for (int column = box.left(); column <= box.right(); ++column) {
      texts.push_back(Cell(column, row));
    }
  }
  QGuiApplication::clipboard()->setText(CellBlockText(cells));
}

void StringGrid::PasteText(const QString& text) {
  click_edit_.stop();
  CommitEdit();
  QPoint start = Selection().topLeft();
  if (Selection().isEmpty()) {
    if (!currentIndex().isValid()) return;
    start = QPoint(currentIndex().column() + 1, currentIndex().row() + 1);
  }
  // The room is what lies from the start to the grid's edge: with 5 grid rows and a start in row
  // 2, 3 rows (2, 3 and 4).
  const CellBlock block =
      ParseCellBlock(text, RowCount() - start.y(), ColumnCount() - start.x(), max_cell_length_);
  if (block.rows == 0) return;
  GridPaste paste;
  paste.blockRows = block.rows;
  paste.blockColumns = block.columns;
  if (block.tooLong) {
    // Nothing is written in this case, but the paste handler still runs. The place is shifted from
    // counting from 0 to counting from 1.
    paste.tooLong = *block.tooLong + QPoint(1, 1);
  } else {
    if (on_paste_start_) {
      int cells = 0;
      // Rows can differ in length, so the cells are added up: rows of 3 and 1 make 4, while
      // pastedColumns becomes 3, the longest.
      for (const std::vector<QString>& row : block.cells) cells += static_cast<int>(row.size());
      RunHandlerFromQt([&] { on_paste_start_(cells); });
    }
    for (std::size_t r = 0; r < block.cells.size(); ++r) {
      const std::vector<QString>& row = block.cells[r];
      for (std::size_t c = 0; c < row.size(); ++c) {
        // Goes through setData so that each changed cell counts as the user's edit.
        model_->setData(
            model_->index(start.y() - 1 + static_cast<int>(r), start.x() - 1 + static_cast<int>(c)),
            row[c]);
        paste.pastedColumns = std::max(paste.pastedColumns, static_cast<int>(c) + 1);
      }
    }
    paste.pastedRows = static_cast<int>(block.cells.size());
    // The pasted range is left selected, its first cell current.
    const QModelIndex first = model_->index(start.y() - 1, start.x() - 1);
    // Must precede the range selection below, as it leaves only the first cell selected.
    SetCurrentCell(first);
    if (paste.pastedColumns > 0) {
      // Starting at grid column 2, row 3, a paste of 3 columns and 2 rows ends at grid (4, 4),
      // which is model row 3 - 2 + 2 = 3 and column 2 - 2 + 3 = 3.
      const QModelIndex last =
          model_->index(start.y() - 2 + paste.pastedRows, start.x() - 2 + paste.pastedColumns);
      selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    }
  }
  if (on_paste_) RunHandlerFromQt([&] { on_paste_(paste); });
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (corner_ == nullptr) return;
  // The corner fills the space where the two headers meet, and is raised to stay above the view's
  // own button.
  corner_->setGeometry(verticalHeader()->geometry().left(), horizontalHeader()->geometry().top(),
                       verticalHeader()->width(), horizontalHeader()->height());
  corner_->setVisible(verticalHeader()->isVisible() && horizontalHeader()->isVisible());
  corner_->raise();
}

}  // namespace mirvel
