#include "platform/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace mirvel {

void PlaceDesignedWindow(QWidget* window, QSize clientSize) {
  window->setFixedSize(clientSize);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->availableGeometry();
  const QSize outer = clientSize + kNominalFrame;
  window->move(desktop.left() + (desktop.width() - outer.width()) / 2,
               desktop.top() + (desktop.height() - outer.height()) / 2);
}

QSize PrimaryDesktopSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableSize() : QSize(1024, 768);
}

namespace {

// Closes the window it watches on an Esc that no control inside it took: a key event
// a child ignores is sent on to its parent, and so reaches the window's filters last.
class CloseOnEscape : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        static_cast<QWidget*>(watched)->close();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

void MakeToolWindowOf(QWidget* window, QWidget* owner) {
  // A window with a parent is a transient of the parent's window on every platform Qt
  // has: above it, minimised with it, and on its screen.
  if (window->parentWidget() != owner || !window->isWindow()) window->setParent(owner, Qt::Window);
  window->installEventFilter(new CloseOnEscape(window));
}

void ShowWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace mirvel
