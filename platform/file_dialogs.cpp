#include "platform/file_dialogs.h"

#include <algorithm>
#include <deque>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace mirvel {
namespace {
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

std::optional<QString> Ask(QWidget* parent, const FileDialogRequest& request, bool save) {
  LastRequest() = request;
  if (!PrimedAnswers().empty()) {
    std::optional<QString> answer = PrimedAnswers().front();
    PrimedAnswers().pop_front();
    return answer;
  }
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
QString& ExportFolder() {
  static QString folder;
  return folder;
}

// The first filter whose ending the path has, else the first.
int FilterOfPath(const QString& path, const QStringList& filters) {
  for (int i = 0; i < filters.size(); ++i) {
    const QString suffix = FilterSuffix(filters[i]);
    if (!suffix.isEmpty() && path.endsWith(suffix, Qt::CaseInsensitive)) return i;
  }
  return 0;
}
}  // namespace

QString FilterSuffix(const QString& filter) {
  const qsizetype star = filter.indexOf(QStringLiteral("(*."));
  if (star < 0) return {};
  const qsizetype end = filter.indexOf(QLatin1Char(')'), star);
  return filter.mid(star + 2, end - star - 2);
}

void ForgetExportFolder() { ExportFolder().clear(); }

std::optional<ExportChoice> AskExportFileName(QWidget* parent, const QString& caption,
                                              const QString& dataSetPath, const QString& nameTail,
                                              const QStringList& filters) {
  const QFileInfo dataSet(dataSetPath);
  const QString base =
      dataSetPath.isEmpty() ? QStringLiteral("теодолитный ход") : dataSet.completeBaseName();
  if (ExportFolder().isEmpty()) {
    ExportFolder() = dataSetPath.isEmpty() ? QDir::homePath() : dataSet.absolutePath();
  }
  FileDialogRequest request{caption,
                            ExportFolder(),
                            base + nameTail + FilterSuffix(filters.value(0)),
                            filters.join(QStringLiteral(";;")),
                            {}};
  LastRequest() = request;
  std::optional<QString> answer;
  int filter = 0;
  if (!PrimedAnswers().empty()) {
    answer = PrimedAnswers().front();
    PrimedAnswers().pop_front();
    if (answer) filter = FilterOfPath(*answer, filters);
  } else {
    QFileDialog dialog(parent, caption, request.directory);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name without an ending gets the chosen filter's before the dialog asks about
    // replacing an existing file.
    dialog.setDefaultSuffix(FilterSuffix(filters.value(0)).mid(1));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& chosen) { dialog.setDefaultSuffix(FilterSuffix(chosen).mid(1)); });
    dialog.selectFile(request.initialName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      answer = dialog.selectedFiles().constFirst();
      filter = std::max<int>(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    }
  }
  if (!answer || answer->isEmpty()) return std::nullopt;
  ExportFolder() = QFileInfo(*answer).absolutePath();
  return ExportChoice{*answer, filter};
}

std::optional<QString> AskOpenFileName(QWidget* parent, const FileDialogRequest& request) {
  return Ask(parent, request, false);
}

std::optional<QString> AskSaveFileName(QWidget* parent, const FileDialogRequest& request) {
  return Ask(parent, request, true);
}

void PrimeNextFileAnswer(std::optional<QString> answer) {
  PrimedAnswers().push_back(std::move(answer));
}

void ClearPrimedFileAnswers() { PrimedAnswers().clear(); }

const FileDialogRequest& LastFileDialogRequest() { return LastRequest(); }

}  // namespace mirvel
