#pragma once
// Start-up: the application's title and font, the user's decimal separator, and the
// Application, which owns the one data set and the five windows that show it, created
// once, in order: main, data entry, results, plan, about.

#include "dataset/data_set.h"

class QApplication;
class QString;

namespace mirvel {

class AboutWindow;
class BuildBeforeReach;
class DataEntryWindow;
class MainWindow;
class PlanWindow;
class ResultsWindow;

// Title, icon, Qt's translations, default font and decimal separator; call once after
// the QApplication exists, before any window.
void SetUpApplication(QApplication& application);
// The user's decimal separator from the locale, for every number read and written;
// also for the commands that run without windows.
void SetUpNumbers();

// The windows' program: the data set and the windows, each window handed the data set
// when it is made. The windows are null until made; the application's end (or
// DestroyWindows) destroys them, the data set last.
class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Creates main ... about in that order (their creation handlers run in that order),
  // then connects the ways between them that the windows cannot take themselves.
  void CreateWindows();
  // The windows' program's start: the main window made and shown at once, the four
  // behind it made once it has been painted (at the next turn of the event loop), or
  // earlier, right before the first input, close, timer or queued call that could
  // reach them.
  void ShowMainWindowFirst(QApplication& application);
  // A data file named at start: the data-entry window shown over the main window and
  // filled from the file as "Занести из файла" fills it (same checks and messages,
  // shown in boxes); the file dialogs then start in the file's folder.
  void OpenFileAtStart(const QString& path);
  // A data set left unsaved by a program that crashed, was killed or lost its power:
  // the newest recovery copy left is offered ("Восстановить несохранённые данные от
  // <дата, время>?"). Да shows it in the data-entry window as unsaved changes of its
  // file; Нет deletes it. Copies of programs still running are not touched.
  void OfferRecoveryAtStart();
  // Destroys the windows (the end of the program, and in tests that start again); the
  // data set stays.
  void DestroyWindows();

  DataSet data;
  MainWindow* main = nullptr;
  DataEntryWindow* dataEntry = nullptr;
  ResultsWindow* results = nullptr;
  PlanWindow* plan = nullptr;
  AboutWindow* about = nullptr;

 private:
  friend class BuildBeforeReach;
  // The four windows behind the main one, once.
  void CreateWindowsBehindMain();
  void ConnectWindows();

  // Until the windows behind the main one are built; a child of the QApplication.
  BuildBeforeReach* build_before_reach_ = nullptr;
};

}  // namespace mirvel
