#include "platform/window_placement.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace mirvel {

namespace {

// Puts the window's controls, at their designed places, on a page that scrolls within
// the window, keeping the order Tab walks them in (a widget given a new parent goes to
// the end of the chain).
void ScrollDesignedContents(QWidget* window, QSize clientSize) {
  QList<QWidget*> chain;
  for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
    if (window->isAncestorOf(w) && !chain.contains(w)) chain.append(w);
  }
  auto* page = new QWidget;
  page->setFixedSize(clientSize);
  for (QObject* child : window->children()) {
    auto* control = qobject_cast<QWidget*>(child);
    if (control == nullptr || control->isWindow()) continue;
    const bool hidden = control->isHidden();
    const QPoint at = control->pos();
    control->setParent(page);
    control->move(at);
    control->setVisible(!hidden);
  }
  auto* area = new QScrollArea(window);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(page);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace

void PlaceDesignedWindow(QWidget* window, QSize clientSize) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    window->setFixedSize(clientSize);
    return;
  }
  const QRect desktop = screen->availableGeometry();
  // A desktop smaller than the design (a small screen at a large scale): the window
  // takes what the desktop has and its controls scroll within it.
  const QSize room = desktop.size() - kNominalFrame;
  if (clientSize.width() > room.width() || clientSize.height() > room.height()) {
    ScrollDesignedContents(window, clientSize);
    clientSize = clientSize.boundedTo(room);
  }
  window->setFixedSize(clientSize);
  const QSize outer = clientSize + kNominalFrame;
  window->move(desktop.left() + (desktop.width() - outer.width()) / 2,
               desktop.top() + (desktop.height() - outer.height()) / 2);
}

void PlaceLaidOutWindow(QWidget* window, QSize wanted) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  QSize size = wanted.expandedTo(window->minimumSizeHint());
  if (screen == nullptr) {
    window->resize(size);
    return;
  }
  const QRect desktop = screen->availableGeometry();
  size = size.boundedTo(desktop.size() - kNominalFrame).expandedTo(window->minimumSizeHint());
  window->resize(size);
  const QSize outer = size + kNominalFrame;
  window->move(desktop.left() + std::max(0, (desktop.width() - outer.width()) / 2),
               desktop.top() + std::max(0, (desktop.height() - outer.height()) / 2));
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
