#include "platform/memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace mirvel {

void ReplaceMemoText(QPlainTextEdit* memo, const QString& text) {
  QTextDocument* document = memo->document();
  const QStringList lines = text.split(QLatin1Char('\n'));
  if (document->blockCount() != lines.size()) {
    memo->setPlainText(text);
    return;
  }
  // Turning undo off clears what there was to undo, as a new text does.
  const bool undo = document->isUndoRedoEnabled();
  document->setUndoRedoEnabled(false);
  // One edit: the changed lines are laid out once, when it ends, and only in their new
  // wording (a cursor moved outside an edit lays out the line it lands on).
  QTextCursor editor(document);
  editor.beginEditBlock();
  QTextBlock block = document->firstBlock();
  for (const QString& line : lines) {
    if (block.text() != line) {
      editor.setPosition(block.position());
      editor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
      editor.insertText(line);
    }
    block = block.next();
  }
  editor.endEditBlock();
  document->setUndoRedoEnabled(undo);
  document->setModified(false);
  // Moving the cursor lays out the line it lands on: only when it is not at the start.
  const QTextCursor cursor = memo->textCursor();
  if (cursor.position() != 0 || cursor.hasSelection()) memo->moveCursor(QTextCursor::Start);
  memo->horizontalScrollBar()->setValue(memo->horizontalScrollBar()->minimum());
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->minimum());
}

}  // namespace mirvel
