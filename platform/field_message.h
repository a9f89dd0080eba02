#pragma once
// A text the program cannot take, shown where it was typed: fields and grid cells that
// act on every keystroke or paste never open a box. The field gets a red frame (a cell
// a red outline) and the message goes to the window's message line; the last good
// value stays in effect. Boxes are kept for explicit actions (a button, loading,
// saving). One FieldMessages per window: it owns the message line, which the window
// places.

#include <QString>
#include <QStyledItemDelegate>
#include <exception>
#include <vector>

#include <QPointer>

#include "core/errors.h"
#include "platform/cell_mark.h"

class QAbstractItemView;

class QLabel;
class QWidget;

namespace mirvel {

class FieldMessages {
 public:
  // The message line is a child of parent, hidden while nothing is marked; it wraps
  // its text and is as wide as the window makes it.
  explicit FieldMessages(QWidget* parent);
  FieldMessages(const FieldMessages&) = delete;
  FieldMessages& operator=(const FieldMessages&) = delete;

  QLabel* Line() const { return line_; }
  // The message shown now; empty while nothing is marked.
  QString Text() const;

  // Runs body, a change handler of field. An error of the field's text (a text that is
  // no number), or any Error while the user types into the field (a plan that cannot
  // be drawn with the typed value), marks the field with its text and goes no further;
  // a body that ends normally clears the field's mark. True when the body ended
  // normally. Other errors go on to the handler's box: the program set the text as part
  // of an action of its own.
  template <class Body>
  bool Check(QWidget* field, Body&& body) {
    try {
      body();
    } catch (const NumberTextError& error) {
      Mark(field, QString::fromUtf8(error.what()));
      return false;
    } catch (const Error& error) {
      if (!Typing(field)) throw;
      Mark(field, QString::fromUtf8(error.what()));
      return false;
    }
    Clear(field);
    return true;
  }

  void Mark(QWidget* field, const QString& text);
  void Clear(QWidget* field);
  bool Marked(const QWidget* field) const;

  // Cells of a view, by its model's row and column. The view is watched (WatchView)
  // so that its marked cells are outlined (a StringGrid through its own delegate).
  void WatchView(QAbstractItemView* view);
  void MarkCell(QAbstractItemView* view, int row, int column, const QString& text);
  void ClearCell(QAbstractItemView* view, int row, int column);
  // Every mark of the view's cells cleared (the cells were refilled).
  void ClearCells(QAbstractItemView* view);
  bool CellMarked(const QAbstractItemView* view, int row, int column) const;

  // Every mark cleared, the line emptied.
  void ClearAll();

 private:
  struct Mark_ {
    QPointer<QWidget> widget;  // a field, or a view for a cell
    int row = -1;              // -1 for a field
    int column = -1;
    QString text;
  };
  void ShowLatest();
  void Remove(const QWidget* widget, int row, int column);
  static void Outline(QWidget* field, bool on);
  static bool Typing(const QWidget* field);

  QLabel* line_;
  std::vector<Mark_> marks_;  // the latest last: its text is the one shown
};

// Draws a view's cells as usual, and a red outline round the marked ones.
class MarkedCellDelegate : public QStyledItemDelegate {
 public:
  MarkedCellDelegate(const FieldMessages* messages, QAbstractItemView* view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  const FieldMessages* messages_;
  const QAbstractItemView* view_;
};

}  // namespace mirvel
