#pragma once
// The keys of a window's undo history: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo,
// wherever the focus is in the window. A one-line edit (and a grid cell's editor) takes
// these keys for its own undo of its text before any shortcut sees them; an edit of a
// window with a history leaves them to the window instead (ChangeEdit and StringGrid's
// PassHistoryKeys), so that the data set's history wins: one undo takes back the
// step, not the last few characters of a field.

#include <functional>

#include <QString>

class QKeyEvent;
class QWidget;

namespace mirvel {

// Whether the key is one of the history's: undo or redo.
bool IsHistoryKey(const QKeyEvent& event);

// Ctrl+Z runs undo, Ctrl+Shift+Z and Ctrl+Y run redo, anywhere in the window (each
// through a handler of its own).
void AddHistoryShortcuts(QWidget* window, std::function<void()> undo, std::function<void()> redo);

// The captions of the history's buttons and menu items, every window alike:
// "Отменить: ввод в поле «Xa»" with the step's name, "Отменить" alone when there is no
// step (the item then greyed); the same for "Повторить".
QString UndoCaption(bool can, const QString& step);
QString RedoCaption(bool can, const QString& step);

}  // namespace mirvel
