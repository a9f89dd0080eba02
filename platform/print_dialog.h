#pragma once
// The print dialog with a preview of the pages, behind a wrapper that tests prime with
// the next answer (print to a PDF file, or cancel), so every path runs without a
// person and without a printer.

#include <QString>
#include <optional>

class QWidget;

namespace mirvel {

class ReportDocument;

// Shows the preview of the document with the platform's print dialog behind its print
// button; prints when the user asks for it. Errors of the drawing are shown as the
// handlers' errors are.
void PrintWithPreview(QWidget* parent, const ReportDocument& document);

// Tests: the next print request is answered without a dialog: a path prints the
// document to that PDF file through a print-to-file printer; nothing cancels.
// Answers queue up in order; with none primed the real dialog is shown.
void PrimeNextPrintAnswer(std::optional<QString> pdfPath);
void ClearPrimedPrintAnswers();

}  // namespace mirvel
