#pragma once
// The text of a memo (a QPlainTextEdit) replaced as a whole, as setPlainText does it:
// the cursor at the start, the first line in view, nothing to undo. Only the lines that
// differ are rewritten, so that instructions rewritten at every keystroke with a digit or
// two changed cost the layout and repaint of those lines alone, and the scroll bar is
// left alone while the number of lines stays.

#include <QString>

class QPlainTextEdit;

namespace mirvel {

void ReplaceMemoText(QPlainTextEdit* memo, const QString& text);

}  // namespace mirvel
