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
#include "dataset/recovery_copy.h"
#include "dataset/source_data_file.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/desktop.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/preferences.h"
#include "platform/style.h"
#include "platform/window_placement.h"
#include "results/results_window.h"

namespace mirvel {

// Each window folder is a library that knows only the layers below it (the data set,
// the platform and the core), never another window; the ways between the windows are
// made here: the data entry's hand-over to the results, the results' way back to the
// data entry and on to the plan, the main window's to the data entry and the about
// window and its question before the program ends. What they share is the data set, which each of
// them follows.
void Application::ConnectWindows() {
  // "Новый набор данных": the data entry as it was made, or as the last new data set
  // left it, is new already; "Отмена" to the question keeps the data set, shown as it is.
  // The results and the plan of the data set before go with it.
  main->NewDataSet = [this] {
    if (!dataEntry->IsFresh() && dataEntry->ConfirmDataSaved()) {
      dataEntry->StartNewDataSet();
      results->hide();
      plan->hide();
    }
    ShowWindow(dataEntry);
  };
  main->ShowAbout = [this] { ShowWindow(about); };
  main->ConfirmEnd = [this] { return dataEntry->ConfirmDataSaved(); };
  dataEntry->HandOver = [this] {
    ShowWindow(results);
    results->ComputationPass();
  };
  results->ReturnToEntry = [this] { ShowWindow(dataEntry); };
  // The plan comes to the front also when it is open already behind the results.
  results->GoToPlan = [this] {
    ShowWindow(plan);
    plan->PreparePlanWindow();
  };
}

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

// Until the windows behind the main one are built: builds them before anything on its
// way to a window could reach them (input, a close, a timer, a queued call), and once
// the main window has been painted for the first time.
class BuildBeforeReach : public QObject {
 public:
  BuildBeforeReach(Application& windows, QObject* parent) : QObject(parent), windows_(windows) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      if (watched == windows_.main && !scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] { windows_.CreateWindowsBehindMain(); });
      }
      return false;
    }
    if (event->isInputEvent()) {
      windows_.CreateWindowsBehindMain();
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
        windows_.CreateWindowsBehindMain();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  Application& windows_;
  bool scheduled_ = false;
};

Application::Application() = default;

Application::~Application() { DestroyWindows(); }

void Application::CreateWindowsBehindMain() {
  if (dataEntry != nullptr) return;
  // Never again: the filter is taken off before the windows are made.
  if (build_before_reach_ != nullptr) {
    qApp->removeEventFilter(build_before_reach_);
    build_before_reach_->deleteLater();
    build_before_reach_ = nullptr;
  }
  // The program's first data set is a new one: judged by the class chosen last.
  if (!data.CanUndo() && !data.CanRedo() && data.FilePath().isEmpty()) {
    data.Store().Settings.ToleranceClass = RememberedToleranceClass();
  }
  // Each window's creation handler runs in its constructor, in this order.
  dataEntry = new DataEntryWindow(data);
  results = new ResultsWindow(data);
  plan = new PlanWindow(data);
  about = new AboutWindow();
  ConnectWindows();
  // One task-bar entry for the program: the other windows belong to the main window.
  for (QWidget* window : {static_cast<QWidget*>(dataEntry), static_cast<QWidget*>(results),
                          static_cast<QWidget*>(plan), static_cast<QWidget*>(about)}) {
    MakeSecondaryWindow(window, main);
  }
}

void Application::CreateWindows() {
  main = new MainWindow();
  CreateWindowsBehindMain();
}

void Application::ShowMainWindowFirst(QApplication& application) {
  main = new MainWindow();
  build_before_reach_ = new BuildBeforeReach(*this, &application);
  application.installEventFilter(build_before_reach_);
  main->show();
}

void Application::OpenFileAtStart(const QString& path) {
  CreateWindowsBehindMain();
  RunHandler([this, &path] {
    main->onNewDataSetClicked();
    dataEntry->OpenFileAtStart(path);
  });
}

void Application::OfferRecoveryAtStart() {
  std::vector<LeftRecoveryCopy> copies = LeftRecoveryCopies();
  if (copies.empty()) return;
  // One data set at a time: the others wait for the next start.
  for (std::size_t i = 1; i < copies.size(); ++i) Release(copies[i]);
  LeftRecoveryCopy& copy = copies.front();
  CreateWindowsBehindMain();
  RunHandler([this, &copy] {
    const QString written = copy.written.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    // Enter restores; Escape or the close box leave the copy for the next start; only
    // Нет, said twice, gives the typing up.
    switch (
        AskYesNoOrLater(QStringLiteral("Восстановить несохранённые данные от %1?").arg(written))) {
      case Answer::Yes:
        break;
      case Answer::Cancel:
        Release(copy);
        return;
      case Answer::No:
        if (AskYesNo(QStringLiteral("Удалить несохранённые данные от %1? Восстановить их будет "
                                    "нельзя.")
                         .arg(written)) == Answer::Yes) {
          Discard(copy);
        } else {
          Release(copy);
        }
        return;
    }
    // Kept until it has been read: a copy that does not read (its error shown) is
    // offered again at the next start.
    std::optional<SourceData> restored;
    try {
      restored = ReadChosenSourceFile(copy.copyPath);
    } catch (...) {
      Release(copy);
      throw;
    }
    if (!restored) {
      Discard(copy);
      return;
    }
    main->onNewDataSetClicked();
    dataEntry->RestoreDataSet(*restored, copy.dataSetPath);
    // The window now holds it, and its own copy follows.
    Discard(copy);
  });
}

void Application::DestroyWindows() {
  if (build_before_reach_ != nullptr) {
    qApp->removeEventFilter(build_before_reach_);
    delete build_before_reach_;
    build_before_reach_ = nullptr;
  }
  delete about;
  delete plan;
  delete results;
  delete dataEntry;
  delete main;
  about = nullptr;
  plan = nullptr;
  results = nullptr;
  dataEntry = nullptr;
  main = nullptr;
}

}  // namespace mirvel
