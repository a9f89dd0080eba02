/*
 * Keeps one list of marks, each a field or a view cell with its message, and brings the screen
 * into line with it. A new mark replaces the earlier one for the same place and goes to the end,
 * so the message line shows the newest, and clearing that one brings back the text before it.
 * Fields are outlined when they are marked or cleared, while cells are looked up in the list as
 * the view paints.
 */
#include "platform/field_message.h"

#include <QAbstractItemView>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "platform/change_edit.h"
#include "platform/string_grid.h"

namespace mirvel {
namespace {}  // namespace

FieldMessages::FieldMessages(QWidget* parent) : line_(new QLabel(parent)) {
  line_->setWordWrap(true);
  line_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette palette = line_->palette();
  palette.setColor(QPalette::WindowText, MarkColour());
  line_->setPalette(palette);
  line_->hide();
}

bool FieldMessages::Typing(const QWidget* field) {
  const auto* edit = qobject_cast<const ChangeEdit*>(field);
  return edit != nullptr && edit->Typing();
}

QString FieldMessages::Text() const { return marks_.empty() ? QString() : marks_.back().text; }

void FieldMessages::Outline(QWidget* field, bool on) {
  if (auto* edit = qobject_cast<ChangeEdit*>(field)) {
    // Drawn by the edit over its own frame: it keeps its look, place and size.
    edit->SetMarked(on);
  } else if (field != nullptr) {
    // The sheet is replaced whole in both directions, so a field marked this way must not have a
    // style sheet of its own.
    field->setStyleSheet(
        on ? QStringLiteral("border: %1px solid %2;").arg(kOutlineWidth).arg(MarkColour().name())
           : QString());
  }
}

void FieldMessages::Mark(QWidget* field, const QString& text) {
  // Marking a field again moves it to the end with its new text and leaves no second entry.
  Remove(field, -1, -1);
  marks_.push_back({field, -1, -1, text});
  Outline(field, true);
  field->setToolTip(text);
  ShowLatest();
}

void FieldMessages::Clear(QWidget* field) {
  // Check comes here after each good run, so an unmarked field must leave early: the lines below
  // would wipe a tooltip of its own.
  if (!Marked(field)) return;
  Remove(field, -1, -1);
  Outline(field, false);
  field->setToolTip(QString());
  ShowLatest();
}

bool FieldMessages::Marked(const QWidget* field) const {
  return std::any_of(marks_.begin(), marks_.end(),
                     [field](const Mark_& mark) { return mark.widget == field && mark.row < 0; });
}

void FieldMessages::WatchView(QAbstractItemView* view) {
  if (auto* grid = qobject_cast<StringGrid*>(view)) {
    // The grid's delegate edits its cells: it draws the marks itself.
    grid->SetCellMarked(
        [this, grid](int column, int row) { return CellMarked(grid, row - 1, column - 1); });
    return;
  }
  // A view does not own its delegate, so the view is also made its parent. The delegate reads this
  // object's marks, so this object must outlive the view's last paint.
  view->setItemDelegate(new MarkedCellDelegate(this, view));
}

void FieldMessages::MarkCell(QAbstractItemView* view, int row, int column, const QString& text) {
  Remove(view, row, column);
  marks_.push_back({view, row, column, text});
  view->viewport()->update();
  ShowLatest();
}

void FieldMessages::ClearCell(QAbstractItemView* view, int row, int column) {
  if (!CellMarked(view, row, column)) return;
  Remove(view, row, column);
  view->viewport()->update();
  ShowLatest();
}

void FieldMessages::ClearCells(QAbstractItemView* view) {
  const auto before = marks_.size();
  std::erase_if(marks_, [view](const Mark_& mark) { return mark.widget == view && mark.row >= 0; });
  if (marks_.size() == before) return;
  view->viewport()->update();
  ShowLatest();
}

bool FieldMessages::CellMarked(const QAbstractItemView* view, int row, int column) const {
  return std::any_of(marks_.begin(), marks_.end(), [&](const Mark_& mark) {
    return mark.widget == view && mark.row == row && mark.column == column;
  });
}

void FieldMessages::ClearAll() {
  // The outlines come off before the list is emptied, since the list is the only record of what is
  // marked.
  for (const Mark_& mark : marks_) {
    if (mark.widget == nullptr) continue;
    if (mark.row < 0) {
      Outline(mark.widget, false);
      mark.widget->setToolTip(QString());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(mark.widget.data())) {
      view->viewport()->update();
    }
  }
  marks_.clear();
  ShowLatest();
}

void FieldMessages::Remove(const QWidget* widget, int row, int column) {
  std::erase_if(marks_, [&](const Mark_& mark) {
    return mark.widget == nullptr ||
           (mark.widget == widget && mark.row == row && mark.column == column);
  });
}

void FieldMessages::ShowLatest() {
  // Entries of destroyed widgets go first, or Text() could return the message of a field that is
  // gone.
  std::erase_if(marks_, [](const Mark_& mark) { return mark.widget == nullptr; });
  line_->setText(Text());
  line_->setVisible(!marks_.empty());
}

MarkedCellDelegate::MarkedCellDelegate(const FieldMessages* messages, QAbstractItemView* view)
    : QStyledItemDelegate(view), messages_(messages), view_(view) {}

void MarkedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (messages_->CellMarked(view_, index.row(), index.column()))
    PaintCellMark(painter, option.rect);
}

}  // namespace mirvel
