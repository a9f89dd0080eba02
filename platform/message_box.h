#pragma once
// The program's message boxes: error reports and plain messages, both with an OK
// button and captioned with the application title. Tests route them to a recorder
// instead of opening modal boxes.

#include <functional>
#include <vector>

#include <QString>

namespace mirvel {

// The program's name on the desktop and the caption of every message box.
inline const char kApplicationTitle[] = "Mirvel Alpha 1.0";

enum class MessageKind { Error, Plain };

struct ShownMessage {
  MessageKind kind;
  QString text;
};

// The error box of a handler that ended with an error.
void ShowErrorBox(const QString& text);
// A plain message, such as "Выберите корректный путь к файлу!".
void ShowMessage(const QString& text);

// While a recorder is set, boxes are recorded instead of shown (tests).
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
