#pragma once
// Start-up: the application's title and font, the user's decimal separator, and the
// five windows created once, in order: main, data entry, results, plan, about.

class QApplication;
class QString;

namespace mirvel {

// Title, default font and decimal separator; call once after the QApplication exists.
void SetUpApplication(QApplication& application);
// The user's decimal separator from the locale, for every number read and written;
// also for the commands that run without windows.
void SetUpNumbers();
// Creates Form1 ... Form5 in that order (their creation handlers run in that order),
// then connects the ways between them that the windows cannot take themselves.
void CreateWindows();
// A data file named at start: the data-entry window shown over the main window and
// filled from the file as "Занести из файла" fills it (same checks and messages, shown
// in boxes); the file dialogs then start in the file's folder.
void OpenFileAtStart(const QString& path);
// Destroys them (the end of the program, and between GUI tests).
void DestroyWindows();

}  // namespace mirvel
