#include "platform/print_dialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <deque>

#include "platform/handler.h"
#include "platform/report_page.h"

namespace mirvel {
namespace {

std::deque<std::optional<QString>>& PrimedAnswers() {
  static std::deque<std::optional<QString>> answers;
  return answers;
}

}  // namespace

void PrintWithPreview(QWidget* parent, const ReportDocument& document) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document.Title());
  if (!PrimedAnswers().empty()) {
    const std::optional<QString> answer = PrimedAnswers().front();
    PrimedAnswers().pop_front();
    if (!answer) return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*answer);
    PrintReport(printer, document);
    return;
  }
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Печать: ") + document.Title());
  // The preview draws the pages from inside Qt: an error is kept and shown once the
  // dialog's handler ends, never thrown through Qt.
  QObject::connect(
      &dialog, &QPrintPreviewDialog::paintRequested, &dialog,
      [&document](QPrinter* target) { RunHandlerFromQt([&] { PrintReport(*target, document); }); });
  dialog.exec();
}

void PrimeNextPrintAnswer(std::optional<QString> pdfPath) {
  PrimedAnswers().push_back(std::move(pdfPath));
}

void ClearPrimedPrintAnswers() { PrimedAnswers().clear(); }

}  // namespace mirvel
