#pragma once
// A one-line edit with the change semantics the windows rely on: its change handler
// runs whenever the text changes, by typing or by the program, synchronously and
// re-entrantly, and never when the text is set to the text it already holds. Focus
// loss and typed characters have handlers of their own.

#include <functional>

#include <QLineEdit>

namespace mirvel {

class ChangeEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ChangeEdit(QWidget* parent = nullptr);

  // Run on every change of the text. Set from the program (SetText) it is a direct
  // call inside the running handler; typed by the user it runs as a handler of its own.
  void SetOnChange(std::function<void()> handler);
  // Run when the edit loses the focus.
  void SetOnExit(std::function<void()> handler);
  // Run for every typed character before the edit sees it; the handler may replace
  // the character, or set it to QChar() to swallow it.
  void SetOnKeyPress(std::function<void(QChar& key)> handler);

  // Opaque: a keystroke then repaints the edit alone, not the window and the panel
  // under it as well (twice, with the cursor's own repaint); the edit paints what they
  // show there itself. Only for an edit whose ancestors show a plain background under
  // it, as the nearest of them that fills its own does (the window at the latest).
  void PaintOwnBackground();

  // Sets the text as the program; runs the change handler unless the text is unchanged.
  void SetText(const QString& text);
  QString Text() const { return text(); }
  // Whether the change handler running now was started by the user's typing (or a
  // paste, an undo), not by the program's SetText.
  bool Typing() const { return typing_ > 0; }
  // Leaves the undo and redo keys (history_keys.h) to the window's history: the edit
  // no longer undoes its own typing.
  void PassHistoryKeys() { pass_history_keys_ = true; }

  // A red frame drawn inside the edit's own (see field_message.h): its text is one the
  // program cannot take.
  void SetMarked(bool marked);
  bool Marked() const { return marked_; }

 protected:
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void RunChangeHandler();

  std::function<void()> on_change_;
  std::function<void()> on_exit_;
  std::function<void(QChar&)> on_key_press_;
  int typing_ = 0;
  bool marked_ = false;
  bool pass_history_keys_ = false;
};

}  // namespace mirvel
