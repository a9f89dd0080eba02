#include "platform/desktop.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include "platform/program_icon.h"

namespace mirvel {
namespace {

// Sets the owner as the transient parent each time the window is about to be mapped: the
// show event comes after the native window exists and before it is mapped, and the owner's
// native window exists only once the owner has been shown.
class TransientForOwner : public QObject {
 public:
  TransientForOwner(QWidget* window, QWidget* owner) : QObject(window), owner_(owner) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && owner_ != nullptr) {
      auto* window = static_cast<QWidget*>(watched);
      QWindow* own = window->windowHandle();
      QWindow* owner = owner_->windowHandle();
      if (own != nullptr && owner != nullptr && own->transientParent() != owner)
        own->setTransientParent(owner);
    }
    return false;
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

bool LoadQtTranslations(QApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

void SetUpDesktopIdentity() {
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}

void MakeSecondaryWindow(QWidget* window, QWidget* owner) {
  // Only a dialog-type window is made transient by Qt on X11; the hints keep the boxes of
  // an ordinary window.
  // Changing the flags re-creates the window: its place, size and state are put back.
  const QRect geometry = window->geometry();
  const Qt::WindowStates state = window->windowState();
  window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  window->setGeometry(geometry);
  window->setWindowState(state);
  window->installEventFilter(new TransientForOwner(window, owner));
}

}  // namespace mirvel
