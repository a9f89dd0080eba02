#include "platform/window_placement.h"

#include <QGuiApplication>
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

void ShowWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace mirvel
