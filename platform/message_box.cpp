#include "platform/message_box.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <deque>
#include <utility>

namespace mirvel {
namespace {

// A generous title bar: a 14-pixel bold caption (desktops use 11 to 15), and the room
// of the window menu icon and the minimize, maximize and close boxes with their gaps.
constexpr int kTitleFontPixels = 14;
constexpr int kTitleBarDecorations = 160;

bool box_open = false;

// A box sizes itself to its text alone; a spacer across its whole width keeps it as
// wide as its caption needs.
void WidenForCaption(QMessageBox& box) {
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(
        new QSpacerItem(MessageBoxMinimumWidth(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
  }
}
std::function<void(const ShownMessage&)>& Recorder() {
  static std::function<void(const ShownMessage&)> recorder;
  return recorder;
}

std::deque<Answer>& PrimedAnswers() {
  static std::deque<Answer> answers;
  return answers;
}

void Show(MessageKind kind, const QString& text) {
  // A box over a box would come from something that went on while the first one was
  // open: a repeat of the action that failed, whose error the open box already shows.
  if (box_open) return;
  box_open = true;
  struct Closed {
    ~Closed() { box_open = false; }
  } closed;
  if (Recorder()) {
    Recorder()({kind, text});
    return;
  }
  const std::unique_ptr<QMessageBox> box = MakeMessageBox(kind, text, QApplication::activeWindow());
  box->exec();
}
}  // namespace

int MessageBoxMinimumWidth() {
  QFont title;
  title.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
  title.setPixelSize(kTitleFontPixels);
  title.setBold(true);
  return QFontMetrics(title).horizontalAdvance(QString::fromUtf8(kApplicationTitle)) +
         kTitleBarDecorations;
}

std::unique_ptr<QMessageBox> MakeMessageBox(MessageKind kind, const QString& text,
                                            QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(
      kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
      QString::fromUtf8(kApplicationTitle), text, QMessageBox::Ok, parent);
  WidenForCaption(*box);
  return box;
}

bool MessageBoxOpen() { return box_open; }

void ShowErrorBox(const QString& text) { Show(MessageKind::Error, text); }

void ShowMessage(const QString& text) { Show(MessageKind::Plain, text); }

namespace {

// How a question is asked: which answers it shows, which one Enter gives, which one
// Escape and the close box give (shown or not), and what a test's recorder gets when no
// answer is primed (the one that changes nothing).
struct QuestionButtons {
  bool cancelShown;
  Answer enter;
  Answer escape;
  Answer unanswered;
};

Answer Ask(const QString& text, const QuestionButtons& buttons) {
  if (Recorder()) Recorder()({MessageKind::Question, text});
  if (!PrimedAnswers().empty()) {
    const Answer answer = PrimedAnswers().front();
    PrimedAnswers().pop_front();
    return answer;
  }
  if (Recorder()) return buttons.unanswered;
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::NoButton, QApplication::activeWindow());
  // Captions of our own: the question reads the same whatever translations are loaded.
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  QPushButton* cancel = nullptr;
  if (buttons.cancelShown || buttons.escape == Answer::Cancel) {
    cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    // Pressed by Escape and the close box alone when not shown.
    cancel->setVisible(buttons.cancelShown);
  }
  const auto button = [&](Answer answer) {
    return answer == Answer::Yes ? yes : answer == Answer::No ? no : cancel;
  };
  box.setDefaultButton(button(buttons.enter));
  box.setEscapeButton(button(buttons.escape));
  WidenForCaption(box);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  return cancel != nullptr ? Answer::Cancel : buttons.escape;
}

}  // namespace

Answer AskYesNoCancel(const QString& text) {
  return Ask(text, {true, Answer::Yes, Answer::Cancel, Answer::Cancel});
}

Answer AskYesNo(const QString& text) {
  return Ask(text, {false, Answer::No, Answer::No, Answer::No});
}

Answer AskYesNoOrLater(const QString& text) {
  return Ask(text, {false, Answer::Yes, Answer::Cancel, Answer::Cancel});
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
