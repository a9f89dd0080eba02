#include "platform/message_box.h"

#include <deque>
#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace mirvel {
namespace {
std::function<void(const ShownMessage&)>& Recorder() {
  static std::function<void(const ShownMessage&)> recorder;
  return recorder;
}

std::deque<Answer>& PrimedAnswers() {
  static std::deque<Answer> answers;
  return answers;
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

Answer AskYesNoCancel(const QString& text) {
  if (Recorder()) Recorder()({MessageKind::Question, text});
  if (!PrimedAnswers().empty()) {
    const Answer answer = PrimedAnswers().front();
    PrimedAnswers().pop_front();
    return answer;
  }
  if (Recorder()) return Answer::Cancel;
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  // Captions of our own: the question reads the same whatever translations are loaded.
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  return Answer::Cancel;
}

void PrimeNextAnswer(Answer answer) { PrimedAnswers().push_back(answer); }

void ClearPrimedAnswers() { PrimedAnswers().clear(); }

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
