#include "platform/change_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "platform/handler.h"

namespace mirvel {

namespace {

// What the window shows behind a widget: the background of the nearest ancestor that
// fills its own (the window itself at the latest).
QBrush BackgroundBehind(const QWidget& widget) {
  const QWidget* ancestor = widget.parentWidget();
  while (ancestor != nullptr && !ancestor->isWindow() && !ancestor->autoFillBackground()) {
    ancestor = ancestor->parentWidget();
  }
  if (ancestor == nullptr) return widget.palette().brush(QPalette::Window);
  return ancestor->palette().brush(ancestor->backgroundRole());
}

}  // namespace

ChangeEdit::ChangeEdit(QWidget* parent) : QLineEdit(parent) {
  // Everything that changes the text other than SetText: typing, pasting, undo, and
  // Qt's own edits. SetText blocks this signal and calls the handler itself.
  connect(this, &QLineEdit::textChanged, this,
          [this] { RunHandlerFromQt([this] { RunChangeHandler(); }); });
}

void ChangeEdit::SetOnChange(std::function<void()> handler) { on_change_ = std::move(handler); }

void ChangeEdit::SetOnExit(std::function<void()> handler) { on_exit_ = std::move(handler); }

void ChangeEdit::SetOnKeyPress(std::function<void(QChar&)> handler) {
  on_key_press_ = std::move(handler);
}

void ChangeEdit::SetText(const QString& new_text) {
  if (new_text == text()) return;
  {
    const QSignalBlocker blocker(this);
    setText(new_text);
  }
  // A direct call: inside a handler an error here ends the outer handler as well.
  RunHandler([this] { RunChangeHandler(); });
}

void ChangeEdit::RunChangeHandler() {
  if (on_change_) on_change_();
}

void ChangeEdit::PaintOwnBackground() { setAttribute(Qt::WA_OpaquePaintEvent); }

void ChangeEdit::paintEvent(QPaintEvent* event) {
  if (testAttribute(Qt::WA_OpaquePaintEvent)) {
    QPainter painter(this);
    painter.fillRect(event->rect(), BackgroundBehind(*this));
  }
  QLineEdit::paintEvent(event);
}

void ChangeEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving the edit means moving on within its window; switching to another window
  // (a message box, say) or opening a menu does not.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (on_exit_) RunHandlerFromQt([this] { on_exit_(); });
}

void ChangeEdit::keyPressEvent(QKeyEvent* event) {
  if (!on_key_press_) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QChar key;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    key = QChar(13);
  } else if (!event->text().isEmpty()) {
    key = event->text().at(0);
  }
  if (key.isNull()) {  // not a character key: arrows, Home, ...
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QChar typed = key;
  RunHandlerFromQt([&] { on_key_press_(key); });
  if (key.isNull()) return;  // swallowed by the handler
  if (key == typed) {
    QLineEdit::keyPressEvent(event);
  } else {
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&replaced);
  }
}

}  // namespace mirvel
