// A memo's text replaced as a whole: the text, the cursor, the view and the undo history
// are those setPlainText leaves, whether the number of lines stays or changes.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "platform/memo.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

struct MemoCase {
  const char* before;
  const char* after;
};

TEST(Memo, ReplacedAsSetPlainTextDoes) {
  const QString many = QStringLiteral("строка\n").repeated(60);
  const MemoCase cases[] = {
      {"Встать в вершину № 2.\nИзмерить расстояние 70,711.",
       "Встать в вершину № 2.\nИзмерить расстояние 70,712."},
      {"100\n1", "Встать в вершину № 2.\nОтложить угол 135°0’0”.\nИзмерить расстояние 1."},
      {"a\nb\nc", "x"},
      {"", ""},
      {"a\n", "b\n"},
      {"одна\nдве", "одна\nдве"},
  };
  QPlainTextEdit memo;
  memo.resize(200, 80);
  memo.show();
  for (const MemoCase& c : cases) {
    // Short texts, and long ones that scroll.
    for (const QString& lead : {QString(), many}) {
      const QString after = lead + QString::fromUtf8(c.after);
      memo.setPlainText(lead + QString::fromUtf8(c.before));
      // The user scrolled down, put the cursor at the end and typed.
      memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
      memo.moveCursor(QTextCursor::End);
      QTest::keyClicks(&memo, "z");
      ReplaceMemoText(&memo, after);
      EXPECT_EQ(memo.toPlainText(), after) << c.after;
      EXPECT_EQ(memo.textCursor().position(), 0) << c.after;
      EXPECT_FALSE(memo.textCursor().hasSelection());
      EXPECT_EQ(memo.verticalScrollBar()->value(), 0) << c.after;
      EXPECT_FALSE(memo.document()->isUndoAvailable()) << c.after;
      EXPECT_FALSE(memo.document()->isModified()) << c.after;
    }
  }
}

}  // namespace
}  // namespace mirvel
