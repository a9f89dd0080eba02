#pragma once
// Start-up: the application's title and font, the user's decimal separator, and the
// five windows created once, in order: main, data entry, results, plan, about.

class QApplication;

namespace mirvel {

// Title, default font and decimal separator; call once after the QApplication exists.
void SetUpApplication(QApplication& application);
// Creates Form1 ... Form5 in that order (their creation handlers run in that order),
// then connects the ways between them that the windows cannot take themselves.
void CreateWindows();
// Destroys them (the end of the program, and between GUI tests).
void DestroyWindows();

}  // namespace mirvel
