/*
 * Gets file names from Qt's dialogs, or from a queue of primed answers that is looked at first.
 * The request is recorded before either, so it can be read back in both cases. Open and save share
 * one path, which leaves remembering the folder to the caller; the export dialog builds its own
 * request and remembers the folder itself. Remembered folders are text preferences, one for each
 * kind of file.
 */
#include "platform/file_dialogs.h"

#include <algorithm>
#include <deque>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/preferences.h"

namespace mirvel {
namespace {
// An entry without a value stands for a cancelled dialog, which is different from an empty queue:
// that one lets the real dialog appear.
std::deque<std::optional<QString>>& PrimedAnswers() {
  static std::deque<std::optional<QString>> answers;
  return answers;
}

FileDialogRequest& LastRequest() {
  static FileDialogRequest request;
  return request;
}

// Adds the required suffix to the typed name before QFileDialog's own accept(), which
// asks before replacing an existing file.
class SuffixedSaveDialog : public QFileDialog {
 public:
  SuffixedSaveDialog(QWidget* parent, const FileDialogRequest& request)
      : QFileDialog(parent, request.caption, request.directory, request.filter),
        suffix_(request.requiredSuffix) {}

  void accept() override {
    const QStringList files = selectedFiles();
    // With the suffix ".thv" the name "a" becomes "a.thv", while "A.THV" stays. A folder is left
    // alone because accepting it opens it in the dialog instead of choosing it.
    if (!suffix_.isEmpty() && !files.isEmpty() && !files.constFirst().isEmpty() &&
        !QFileInfo(files.constFirst()).isDir() &&
        !files.constFirst().endsWith(suffix_, Qt::CaseInsensitive)) {
      selectFile(files.constFirst() + suffix_);
    }
    QFileDialog::accept();
  }

 private:
  QString suffix_;
};

// A primed answer as the dialog would give it: a bare name typed into the dialog's
// name field lies in the folder the dialog shows.
std::optional<QString> PrimedAnswerIn(const QString& folder) {
  // The queue must not be empty here; both callers check that first.
  std::optional<QString> answer = PrimedAnswers().front();
  PrimedAnswers().pop_front();
  // A cancel, an empty answer and an absolute path pass through unchanged; "a.thv" in the folder
  // "/data" becomes "/data/a.thv".
  if (answer && !answer->isEmpty() && QFileInfo(*answer).isRelative() && !folder.isEmpty()) {
    answer = QDir(folder).absoluteFilePath(*answer);
  }
  return answer;
}

// The keys outlive the run, so changing one loses the folder remembered under it.
QString FolderKey(FileKind kind) {
  switch (kind) {
    case FileKind::DataSet:
      return QStringLiteral("dialogs/data_set_folder");
    case FileKind::PointList:
      return QStringLiteral("dialogs/point_list_folder");
    case FileKind::Export:
      return QStringLiteral("dialogs/export_folder");
  }
  return {};
}

std::optional<QString> Ask(QWidget* parent, const FileDialogRequest& request, bool save) {
  LastRequest() = request;
  // The required suffix is not added to a primed answer, so a test primes the full name.
  if (!PrimedAnswers().empty()) return PrimedAnswerIn(request.directory);
  // Opening passes an empty suffix, so that accept() leaves the name of the existing file as it
  // is.
  SuffixedSaveDialog dialog(
      parent,
      save ? request
           : FileDialogRequest{
                 request.caption, request.directory, request.initialName, request.filter, {}});
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

// The first filter whose ending the path has, else the first.
int FilterOfPath(const QString& path, const QStringList& filters) {
  for (int i = 0; i < filters.size(); ++i) {
    const QString suffix = FilterSuffix(filters[i]);
    // An empty suffix must be skipped: any path ends with it, so such a filter would match at
    // once.
    if (!suffix.isEmpty() && path.endsWith(suffix, Qt::CaseInsensitive)) return i;
  }
  return 0;
}
}  // namespace

QString FilterSuffix(const QString& filter) {
  const qsizetype star = filter.indexOf(QStringLiteral("(*."));
  if (star < 0) return {};
  const qsizetype end = filter.indexOf(QLatin1Char(')'), star);
  // For "Документ PDF (*.pdf)" the bracket is at 13 and the closing one at 19, so four characters
  // from 15 are taken: ".pdf". A filter is expected to hold a single pattern.
  return filter.mid(star + 2, end - star - 2);
}

std::optional<QString> RememberedDialogFolder(FileKind kind) {
  const QString folder = ReadTextPreference(FolderKey(kind));
  // An empty preference counts as none, which is how ForgetExportFolder works. A folder deleted
  // since then also gives nothing, so that callers use their own fallback.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return std::nullopt;
  return folder;
}

QString DialogFolder(FileKind kind) {
  if (std::optional<QString> remembered = RememberedDialogFolder(kind)) return *remembered;
  // Qt names the documents folder even where it has not been made.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void RememberDialogFolder(FileKind kind, const QString& path) {
  const QFileInfo file(path);
  // A path that is itself a folder is kept whole; otherwise its parent is taken, and the file need
  // not exist yet.
  const QString folder = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
  WriteTextPreference(FolderKey(kind), folder);
}

void ForgetExportFolder() { WriteTextPreference(FolderKey(FileKind::Export), QString()); }

std::optional<ExportChoice> AskExportFileName(QWidget* parent, const QString& caption,
                                              const QString& dataSetPath, const QString& nameTail,
                                              const QStringList& filters) {
  const QFileInfo dataSet(dataSetPath);
  // Only the last ending is cut, so "ход 7.2.thv" gives "ход 7.2".
  const QString base =
      dataSetPath.isEmpty() ? QStringLiteral("теодолитный ход") : dataSet.completeBaseName();
  // RememberedDialogFolder is asked directly because DialogFolder would fall back to the documents
  // folder and hide the data set's own.
  const QString folder = RememberedDialogFolder(FileKind::Export)
                             .value_or(dataSetPath.isEmpty() ? DialogFolder(FileKind::Export)
                                                             : dataSet.absolutePath());
  FileDialogRequest request{caption,
                            folder,
                            base + nameTail + FilterSuffix(filters.value(0)),
                            filters.join(QStringLiteral(";;")),
                            {}};
  LastRequest() = request;
  std::optional<QString> answer;
  int filter = 0;
  if (!PrimedAnswers().empty()) {
    answer = PrimedAnswerIn(request.directory);
    if (answer) filter = FilterOfPath(*answer, filters);
  } else {
    QFileDialog dialog(parent, caption, request.directory);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name without an ending gets the chosen filter's before the dialog asks about
    // replacing an existing file.
    dialog.setDefaultSuffix(FilterSuffix(filters.value(0)).mid(1));
    // The suffix set above serves until the user picks another filter; from then on it has to
    // follow the choice, or a name typed without an ending would get the first filter's.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FilterSuffix(chosen).mid(1)); });
    dialog.selectFile(request.initialName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      answer = dialog.selectedFiles().constFirst();
      // indexOf gives -1 for a filter that is not in the list; the index returned is then 0, the
      // first filter.
      filter = std::max<int>(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    }
  }
  if (!answer || answer->isEmpty()) return std::nullopt;
  // Reached only with a real name, so a cancel leaves the remembered folder alone. A primed answer
  // changes it too, and that carries over to later exports.
  RememberDialogFolder(FileKind::Export, *answer);
  return ExportChoice{*answer, filter};
}

std::optional<QString> AskOpenFileName(QWidget* parent, const FileDialogRequest& request) {
  return Ask(parent, request, false);
}

std::optional<QString> AskSaveFileName(QWidget* parent, const FileDialogRequest& request) {
  return Ask(parent, request, true);
}

// Answers are used up in the order they were added; one left over would be taken by the next
// dialog, whatever its kind.
void PrimeNextFileAnswer(std::optional<QString> answer) {
  PrimedAnswers().push_back(std::move(answer));
}

void ClearPrimedFileAnswers() { PrimedAnswers().clear(); }

const FileDialogRequest& LastFileDialogRequest() { return LastRequest(); }

}  // namespace mirvel
