#include "platform/file_dialogs.h"

#include <deque>

#include <QDir>
#include <QFileDialog>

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

std::optional<QString> Ask(QWidget* parent, const FileDialogRequest& request, bool save) {
  LastRequest() = request;
  if (!PrimedAnswers().empty()) {
    std::optional<QString> answer = PrimedAnswers().front();
    PrimedAnswers().pop_front();
    return answer;
  }
  QFileDialog dialog(parent, request.caption, request.directory, request.filter);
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
