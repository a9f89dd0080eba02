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
  QTextBlock block = document->firstBlock();
  for (const QString& line : lines) {
    if (block.text() != line) {
      QTextCursor cursor(block);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      cursor.insertText(line);
    }
    block = block.next();
  }
  document->setUndoRedoEnabled(undo);
  document->setModified(false);
  // Moving the cursor lays out the line it lands on: only when it is not at the start.
  const QTextCursor cursor = memo->textCursor();
  if (cursor.position() != 0 || cursor.hasSelection()) memo->moveCursor(QTextCursor::Start);
  memo->horizontalScrollBar()->setValue(memo->horizontalScrollBar()->minimum());
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->minimum());
}

}  // namespace mirvel
