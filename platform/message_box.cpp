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

Answer AskQuestion(const QString& text, QuestionButtons buttons) {
  const Answer safe = buttons == QuestionButtons::YesNo ? Answer::No : Answer::Cancel;
  if (!PrimedAnswers().empty() || Recorder()) {
    if (Recorder()) Recorder()({MessageKind::Question, text});
    if (PrimedAnswers().empty()) return safe;
    const Answer answer = PrimedAnswers().front();
    PrimedAnswers().pop_front();
    return answer;
  }
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  QPushButton* cancel = buttons == QuestionButtons::YesNoCancel
                            ? box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole)
                            : nullptr;
  QPushButton* safeButton = cancel != nullptr ? cancel : no;
  box.setDefaultButton(safeButton);
  box.setEscapeButton(safeButton);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  return safe;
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
