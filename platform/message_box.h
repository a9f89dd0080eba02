#pragma once
// The program's message boxes: error reports and plain messages with an OK button,
// and questions answered Да / Нет / Отмена, all captioned with the application title.
// Tests route them to a recorder instead of opening modal boxes, and prime the
// answers to questions.

#include <functional>
#include <vector>

#include <QString>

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

// Tests: the next questions get these answers, in order, without showing a box. A
// question asked while a recorder is set and no answer is primed is answered Отмена,
// the answer that changes nothing.
void PrimeNextAnswer(Answer answer);
void ClearPrimedAnswers();

// While a recorder is set, boxes are recorded instead of shown (tests), questions too.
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
