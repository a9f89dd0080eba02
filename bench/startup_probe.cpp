// Starts a window and exits at its first paint, for the start-up benchmark.
//   startup_probe minimal   a bare QWidget
//   startup_probe buttons   a bare QWidget with the main window's two captioned buttons:
//                           text means loading the fonts, which any window with a
//                           caption pays for
//   startup_probe mirvel    the program's start-up as RunWindows (app/program.cpp)
//                           makes it: the main window shown at once, the four
//                           behind it built after its first paint
#include <cstring>
#include <optional>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/fonts.h"
#include "platform/guarded_application.h"

namespace {
class QuitOnFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) QCoreApplication::exit(0);
    return QObject::eventFilter(watched, event);
  }
};
}  // namespace

int main(int argc, char* argv[]) {
  const bool program = argc > 1 && std::strcmp(argv[1], "mirvel") == 0;
  // As the program starts (RunWindows).
  std::optional<mirvel::FontConfigurationReader> fonts;
  if (program) fonts.emplace();
  mirvel::GuardedApplication application(argc, argv);
  QuitOnFirstPaint quit;
  if (program) {
    fonts->Wait();
    mirvel::SetUpApplication(application);
    mirvel::Application windows;
    windows.ShowMainWindowFirst(application);
    windows.main->installEventFilter(&quit);
    const int code = application.exec();
    windows.DestroyWindows();
    return code;
  }
  QWidget window;
  window.resize(305, 25);
  if (argc > 1 && std::strcmp(argv[1], "buttons") == 0) {
    (new QPushButton(QStringLiteral("Новый набор данных"), &window))->setGeometry(0, 0, 153, 25);
    (new QPushButton(QStringLiteral("О программе"), &window))->setGeometry(160, 0, 145, 25);
  }
  window.installEventFilter(&quit);
  window.show();
  return application.exec();
}
