#pragma once
// Open and save dialogs behind a small wrapper that tests prime with the next answer
// (a file name, or a cancel), so every path runs without a person.

#include <optional>

#include <QString>

class QWidget;

namespace mirvel {

struct FileDialogRequest {
  QString caption;
  QString directory;    // folder to start in
  QString initialName;  // file name offered (the last completed run's)
  QString filter;       // "Файлы исходных данных (*.thv)"
  // Save: added to a chosen name that does not already end in it (any letter case)
  // before the dialog asks about replacing an existing file, so that the question
  // is about the file that will be written.
  QString requiredSuffix;
};

// The chosen path, or nothing when cancelled. The save dialog asks before replacing
// an existing file.
std::optional<QString> AskOpenFileName(QWidget* parent, const FileDialogRequest& request);
std::optional<QString> AskSaveFileName(QWidget* parent, const FileDialogRequest& request);

// Tests: the next dialog (open or save) returns this answer without showing itself;
// answers queue up in order. With no answer primed the real dialog is shown.
void PrimeNextFileAnswer(std::optional<QString> answer);
void ClearPrimedFileAnswers();
// The request of the most recent dialog, primed or real (tests check the offered
// folder and name).
const FileDialogRequest& LastFileDialogRequest();

}  // namespace mirvel
