#include "platform/memo.h"

#include <algorithm>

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
  // One edit for each changed line, and within it only the characters that differ: the
  // line is laid out once, when its edit ends, in its new wording alone (a cursor moved
  // outside an edit lays out the line it lands on), and only that line is repainted.
  // The view counts the characters taken out and put in as one span from the first
  // changed one: a span that runs past the line's end repaints the whole view, which a
  // whole line rewritten always would.
  QTextCursor editor(document);
  // The shaped glyphs of a line are kept when it is laid out, so that painting it does
  // not shape it again.
  for (QTextBlock line = document->firstBlock(); line.isValid(); line = line.next()) {
    line.layout()->setCacheEnabled(true);
  }
  QTextBlock block = document->firstBlock();
  for (const QString& line : lines) {
    const QString old = block.text();
    if (old != line) {
      const qsizetype shorter = std::min(old.size(), line.size());
      qsizetype head = 0;
      while (head < shorter && old[head] == line[head]) ++head;
      qsizetype tail = 0;
      while (tail < shorter - head && old[old.size() - 1 - tail] == line[line.size() - 1 - tail]) {
        ++tail;
      }
      // Never between the two halves of a character outside the basic plane.
      if (head > 0 && old[head - 1].isHighSurrogate()) --head;
      if (tail > 0 && old[old.size() - tail].isLowSurrogate()) --tail;
      const int from = block.position() + static_cast<int>(head);
      editor.beginEditBlock();
      editor.setPosition(from);
      editor.setPosition(from + static_cast<int>(old.size() - head - tail),
                         QTextCursor::KeepAnchor);
      editor.insertText(line.mid(head, line.size() - head - tail));
      editor.endEditBlock();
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
