#include "app/application.h"

#include <optional>
#include <vector>

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include "app/about_window.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "entry/data_entry_window.h"
#include "entry/recovery_copy.h"
#include "entry/source_data_file.h"
#include "plan/plan_state.h"
#include "plan/plan_window.h"
#include "platform/desktop.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/style.h"
#include "platform/window_placement.h"
#include "results/results_window.h"

namespace mirvel {
namespace {

// Each window folder is a library that knows only the layers below it (the platform
// and the core), never another window; the ways between the windows are made here:
// the data entry's hand-over to the results, the results' way back to the data entry
// and on to the plan, and a setting of the data set changed in the results.
void ConnectWindows() {
  gDataEntryWindow->HandOver = [] {
    ShowWindow(gResultsWindow);
    ComputationPass();
  };
  gResultsWindow->ReturnToEntry = [] { ShowWindow(gDataEntryWindow); };
  // The plan comes to the front also when it is open already behind the results.
  gResultsWindow->GoToPlan = [] {
    ShowWindow(gPlanWindow);
    PreparePlanWindow();
  };
  // The user points belong to the data set, which the data entry loads and saves; the
  // plan window keeps them, the one list of them while the program runs.
  gPlanWindow->PointsEdited = [] { gDataEntryWindow->MarkDataChanged(); };
  gDataEntryWindow->PointsLoaded = [](const std::vector<DesignPoint>& points) {
    gPlanWindow->LoadPoints(points);
  };
  gDataEntryWindow->CurrentPoints = [] { return PlanDesignPoints(); };
  // The rule for the linear misclosure belongs to the data set.
  gResultsWindow->DataSetChanged = [] { gDataEntryWindow->MarkDataChanged(); };
}

}  // namespace

void SetUpApplication(QApplication& application) {
  // The X11 class name only: a display name would be appended to every caption.
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  SetUpDesktopIdentity();
  // Before any window: Qt's dialogs, buttons and context menus in the user's language.
  LoadQtTranslations(application);
  const QScreen* screen = QGuiApplication::primaryScreen();
  SetUpWindowFace(screen != nullptr ? screen->devicePixelRatio() : 1.0);
  QApplication::setStyle(MakeWindowStyle());
  application.setFont(DefaultFont());
  // Only the main window's close box ends the program (MainWindow::closeEvent); closing
  // the last visible secondary window only hides it.
  QApplication::setQuitOnLastWindowClosed(false);
  SetUpNumbers();
}

void SetUpNumbers() { SetDecimalSeparator(QLocale::system().decimalPoint().toStdString()); }

namespace {

void CreateWindowsBehindMain();

// Until the windows behind the main one are built: builds them before anything on its
// way to a window could reach them (input, a close, a timer, a queued call), and once
// the main window has been painted for the first time.
class BuildBeforeReach : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (watched == gMainWindow && !scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(0, qApp, [] { CreateWindowsBehindMain(); });
      }
      return false;
    }
    if (event->isInputEvent()) {
      CreateWindowsBehindMain();
      return false;
    }
    switch (event->type()) {
      case QEvent::Close:
      case QEvent::Timer:
      case QEvent::MetaCall:
      case QEvent::Shortcut:
      case QEvent::FileOpen:
      case QEvent::Quit:
      case QEvent::DragEnter:
      case QEvent::Drop:
      case QEvent::DeferredDelete:
        CreateWindowsBehindMain();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool scheduled_ = false;
};

BuildBeforeReach* build_before_reach = nullptr;  // a child of the application

void CreateWindowsBehindMain() {
  if (gDataEntryWindow != nullptr) return;
  // Never again: the filter is taken off before the windows are made.
  if (build_before_reach != nullptr) {
    qApp->removeEventFilter(build_before_reach);
    build_before_reach->deleteLater();
    build_before_reach = nullptr;
  }
  // Each constructor sets its program-wide variable first and then runs its creation
  // handler, so gMainWindow ... gPlanWindow already exist while the later ones are created.
  new DataEntryWindow();
  new ResultsWindow();
  new PlanWindow();
  new AboutWindow();
  ConnectWindows();
  // One task-bar entry for the program: the other windows belong to the main window.
  for (QWidget* window :
       {static_cast<QWidget*>(gDataEntryWindow), static_cast<QWidget*>(gResultsWindow),
        static_cast<QWidget*>(gPlanWindow), static_cast<QWidget*>(gAboutWindow)}) {
    MakeSecondaryWindow(window, gMainWindow);
  }
}

}  // namespace

void CreateWindows() {
  new MainWindow();
  CreateWindowsBehindMain();
}

void ShowMainWindowFirst(QApplication& application) {
  new MainWindow();
  build_before_reach = new BuildBeforeReach(&application);
  application.installEventFilter(build_before_reach);
  gMainWindow->show();
}

void OpenFileAtStart(const QString& path) {
  CreateWindowsBehindMain();
  RunHandler([&path] {
    gMainWindow->onNewDataSetClicked();
    gDataEntryWindow->OpenFileAtStart(path);
  });
}

void OfferRecoveryAtStart() {
  std::vector<LeftRecoveryCopy> copies = LeftRecoveryCopies();
  if (copies.empty()) return;
  // One data set at a time: the others wait for the next start.
  for (std::size_t i = 1; i < copies.size(); ++i) Release(copies[i]);
  LeftRecoveryCopy& copy = copies.front();
  CreateWindowsBehindMain();
  RunHandler([&copy] {
    const QString question = QStringLiteral("Восстановить несохранённые данные от %1?")
                                 .arg(copy.written.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    if (AskYesNo(question) != Answer::Yes) {
      Discard(copy);
      return;
    }
    // Kept until it has been read: a copy that does not read (its error shown) is
    // offered again at the next start.
    std::optional<SourceData> data;
    try {
      data = ReadChosenSourceFile(copy.copyPath);
    } catch (...) {
      Release(copy);
      throw;
    }
    if (!data) {
      Discard(copy);
      return;
    }
    gMainWindow->onNewDataSetClicked();
    gDataEntryWindow->RestoreDataSet(*data, copy.dataSetPath);
    // The window now holds it, and its own copy follows.
    Discard(copy);
  });
}

void DestroyWindows() {
  if (build_before_reach != nullptr) {
    qApp->removeEventFilter(build_before_reach);
    delete build_before_reach;
    build_before_reach = nullptr;
  }
  delete gAboutWindow;
  delete gPlanWindow;
  delete gResultsWindow;
  delete gDataEntryWindow;
  delete gMainWindow;
  gAboutWindow = nullptr;
  gPlanWindow = nullptr;
  gResultsWindow = nullptr;
  gDataEntryWindow = nullptr;
  gMainWindow = nullptr;
}

}  // namespace mirvel
