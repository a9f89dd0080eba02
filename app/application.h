#pragma once
// Start-up: the application's title and font, the user's decimal separator, and the
// five windows created once, in order: main, data entry, results, plan, about.

class QApplication;
class QString;

namespace mirvel {

// Title, icon, Qt's translations, default font and decimal separator; call once after
// the QApplication exists, before any window.
void SetUpApplication(QApplication& application);
// The user's decimal separator from the locale, for every number read and written;
// also for the commands that run without windows.
void SetUpNumbers();
// Creates gMainWindow ... gAboutWindow in that order (their creation handlers run in that order),
// then connects the ways between them that the windows cannot take themselves.
void CreateWindows();
// A data file named at start: the data-entry window shown over the main window and
// filled from the file as "Занести из файла" fills it (same checks and messages, shown
// in boxes); the file dialogs then start in the file's folder.
void OpenFileAtStart(const QString& path);
// A data set left unsaved by a program that crashed, was killed or lost its power: the
// newest recovery copy left is offered ("Восстановить несохранённые данные от <дата,
// время>?"). Да shows it in the data-entry window as unsaved changes of its file; Нет
// deletes it. Copies of programs still running are not touched.
void OfferRecoveryAtStart();
// The windows' program's start: the main window made and shown at once, the four behind
// it made once it has been painted (at the next turn of the event loop), or earlier,
// right before the first input, close, timer or queued call that could reach them.
void ShowMainWindowFirst(QApplication& application);
// Destroys them (the end of the program, and between GUI tests).
void DestroyWindows();

}  // namespace mirvel
