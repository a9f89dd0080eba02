#include "platform/history_keys.h"

#include <array>
#include <utility>

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "platform/handler.h"

namespace mirvel {

namespace {

QKeySequence UndoKeys() { return QKeySequence(Qt::CTRL | Qt::Key_Z); }

std::array<QKeySequence, 2> RedoKeys() {
  return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

bool Matches(const QKeyEvent& event, const QKeySequence& keys) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return QKeySequence(event.key() | modifiers) == keys;
}

}  // namespace

bool IsHistoryKey(const QKeyEvent& event) {
  // The platforms' undo and redo keys hold Ctrl or Alt (Alt+Backspace), or are keys of
  // their own (Undo, Redo, and F14, a keyboard's Undo key); any other key, as every
  // character of a text, is none, and is let through without the key sequences the
  // checks below would build at every keystroke.
  const bool ownKey =
      event.key() == Qt::Key_Undo || event.key() == Qt::Key_Redo || event.key() == Qt::Key_F14;
  if (!ownKey && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  return Matches(event, UndoKeys()) || Matches(event, RedoKeys()[0]) ||
         Matches(event, RedoKeys()[1]) || event.matches(QKeySequence::Undo) ||
         event.matches(QKeySequence::Redo);
}

QString UndoCaption(bool can, const QString& step) {
  return can ? QStringLiteral("Отменить: ") + step : QStringLiteral("Отменить");
}

QString RedoCaption(bool can, const QString& step) {
  return can ? QStringLiteral("Повторить: ") + step : QStringLiteral("Повторить");
}

void AddHistoryShortcuts(QWidget* window, std::function<void()> undo, std::function<void()> redo) {
  auto* undoShortcut = new QShortcut(UndoKeys(), window);
  undoShortcut->setContext(Qt::WindowShortcut);
  ConnectHandler(undoShortcut, &QShortcut::activated, window, [undo] { undo(); });
  for (const QKeySequence& keys : RedoKeys()) {
    auto* redoShortcut = new QShortcut(keys, window);
    redoShortcut->setContext(Qt::WindowShortcut);
    ConnectHandler(redoShortcut, &QShortcut::activated, window, [redo] { redo(); });
  }
}

}  // namespace mirvel
