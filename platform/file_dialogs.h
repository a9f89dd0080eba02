#pragma once
// Open and save dialogs behind a small wrapper that tests prime with the next answer
// (a file name, or a cancel), so every path runs without a person.

#include <optional>

#include <QString>
#include <QStringList>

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

// The kinds of file whose dialogs each open where the user last went for that kind.
enum class FileKind { DataSet, PointList, Export };

// The folder the next dialog for this kind of file opens in: the one last used for it,
// remembered between runs, while it still exists; otherwise the user's documents
// folder when there is one, else the home folder. Never the program's own folder.
QString DialogFolder(FileKind kind);
// The folder last used for this kind, or nothing when none is remembered or it no
// longer exists.
std::optional<QString> RememberedDialogFolder(FileKind kind);
// Remembers the folder of path (a file chosen, read or written) for the kind's next
// dialog, in this run and the next ones.
void RememberDialogFolder(FileKind kind, const QString& path);

// The chosen path, or nothing when cancelled. The save dialog asks before replacing
// an existing file. A name without a folder (as typed into the dialog's name field)
// lies in the request's directory.
std::optional<QString> AskOpenFileName(QWidget* parent, const FileDialogRequest& request);
std::optional<QString> AskSaveFileName(QWidget* parent, const FileDialogRequest& request);

// The save dialog of an exported file (a printed page as PDF, a picture, a table). It
// offers the data set's file name without its ending, then `nameTail`, then the first
// filter's ending ("вариант 7 - план.pdf"; "теодолитный ход" for a data set from no
// file), in the folder of the last export (remembered between runs); with none, the
// data set's folder, or for a data set from no file the documents folder. A name
// typed without an ending gets the chosen filter's. Returns the path and the index of
// the chosen filter (for a primed answer, the first filter whose ending the path has).
struct ExportChoice {
  QString path;
  int filter = 0;
};
std::optional<ExportChoice> AskExportFileName(QWidget* parent, const QString& caption,
                                              const QString& dataSetPath, const QString& nameTail,
                                              const QStringList& filters);
// The filters of the exported files every window offers alike.
inline constexpr char kPdfFileFilter[] = "Документ PDF (*.pdf)";
inline constexpr char kPngFileFilter[] = "Рисунок PNG (*.png)";
inline constexpr char kCsvFileFilter[] = "Таблица CSV (*.csv)";
// The ending a filter such as "Документ PDF (*.pdf)" asks for (".pdf").
QString FilterSuffix(const QString& filter);
// Tests: the export dialogs' remembered folder forgotten.
void ForgetExportFolder();

// Tests: the next dialog (open or save) returns this answer without showing itself;
// answers queue up in order. With no answer primed the real dialog is shown.
void PrimeNextFileAnswer(std::optional<QString> answer);
void ClearPrimedFileAnswers();
// The request of the most recent dialog, primed or real (tests check the offered
// folder and name).
const FileDialogRequest& LastFileDialogRequest();

}  // namespace mirvel
