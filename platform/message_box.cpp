#include "platform/message_box.h"

#include <utility>

#include <QApplication>
#include <QMessageBox>

namespace mirvel {
namespace {
std::function<void(const ShownMessage&)>& Recorder() {
  static std::function<void(const ShownMessage&)> recorder;
  return recorder;
}

void Show(MessageKind kind, const QString& text) {
  if (Recorder()) {
    Recorder()({kind, text});
    return;
  }
  QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}
}  // namespace

void ShowErrorBox(const QString& text) { Show(MessageKind::Error, text); }

void ShowMessage(const QString& text) { Show(MessageKind::Plain, text); }

void SetMessageRecorder(std::function<void(const ShownMessage&)> recorder) {
  Recorder() = std::move(recorder);
}

MessageLog::MessageLog() {
  SetMessageRecorder([this](const ShownMessage& message) { messages_.push_back(message); });
}

MessageLog::~MessageLog() { SetMessageRecorder(nullptr); }

QStringList MessageLog::Texts() const {
  QStringList texts;
  for (const ShownMessage& message : messages_) texts << message.text;
  return texts;
}

}  // namespace mirvel
