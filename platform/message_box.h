#pragma once
// The program's message boxes: error reports and plain messages with an OK button,
// and questions answered Да / Нет / Отмена, all captioned with the application title,
// each wide enough for the title bar to show that caption whole. One error or message
// at a time: while a box is open (it runs its own event loop) no other opens over it.
// Tests route them to a recorder instead of opening modal boxes, and prime the
// answers to questions.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

namespace mirvel {

// The program's name on the desktop and the caption of every message box.
inline const char kApplicationTitle[] = "Mirvel Alpha 1.0";

enum class MessageKind { Error, Plain, Question };

enum class Answer { Yes, No, Cancel };

struct ShownMessage {
  MessageKind kind;
  QString text;
};

// The error box of a handler that ended with an error.
void ShowErrorBox(const QString& text);
// A plain message, such as "Выберите корректный путь к файлу!".
void ShowMessage(const QString& text);

// A question with the buttons Да, Нет and Отмена; Escape and the close box answer
// Отмена.
Answer AskYesNoCancel(const QString& text);

// A question with the buttons Да and Нет, for a step that cannot be undone: Нет is the
// default, and Escape and the close box answer it.
Answer AskYesNo(const QString& text);

// A question with the buttons Да and Нет where Нет cannot be undone and no answer is
// the safe one: Да is the default, and Escape and the close box put the question off,
// answering Отмена (no button shows it).
Answer AskYesNoOrLater(const QString& text);

// Tests: the next questions get these answers, in order, without showing a box. A
// question asked while a recorder is set and no answer is primed gets the answer that
// changes nothing: Отмена, or Нет where there is no Отмена (AskYesNo).
void PrimeNextAnswer(Answer answer);
void ClearPrimedAnswers();

// The error or plain box as it is shown, not yet opened.
std::unique_ptr<QMessageBox> MakeMessageBox(MessageKind kind, const QString& text, QWidget* parent);
// The narrowest box whose title bar shows the caption whole: the caption in a title
// bar's bold font plus the window manager's icon and boxes beside it.
int MessageBoxMinimumWidth();
// Whether an error or plain box is open now.
bool MessageBoxOpen();

// While a recorder is set, boxes are recorded instead of shown (tests), questions too.
// The recorder stands for the box: while it runs, the box counts as open.
void SetMessageRecorder(std::function<void(const ShownMessage&)> recorder);

// Convenience for tests: records every box into a list for its lifetime.
class MessageLog {
 public:
  MessageLog();
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;
  const std::vector<ShownMessage>& Messages() const { return messages_; }
  QStringList Texts() const;
  void Clear() { messages_.clear(); }

 private:
  std::vector<ShownMessage> messages_;
};

}  // namespace mirvel
