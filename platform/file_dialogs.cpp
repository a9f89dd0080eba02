#include "platform/file_dialogs.h"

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
  SuffixedSaveDialog dialog(parent, save ? request : FileDialogRequest{request.caption,
      request.directory, request.initialName, request.filter, {}});
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}
}  // namespace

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
