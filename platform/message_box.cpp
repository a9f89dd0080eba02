#include "platform/message_box.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <utility>

namespace mirvel {
namespace {

// A generous title bar: a 14-pixel bold caption (desktops use 11 to 15), and the room
// of the window menu icon and the minimize, maximize and close boxes with their gaps.
constexpr int kTitleFontPixels = 14;
constexpr int kTitleBarDecorations = 160;

std::function<void(const ShownMessage&)>& Recorder() {
  static std::function<void(const ShownMessage&)> recorder;
  return recorder;
}

bool box_open = false;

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
  // The box sizes itself to its text alone; a spacer across its whole width keeps it
  // as wide as the caption needs.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    grid->addItem(
        new QSpacerItem(MessageBoxMinimumWidth(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        grid->rowCount(), 0, 1, grid->columnCount());
  }
  return box;
}

bool MessageBoxOpen() { return box_open; }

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
