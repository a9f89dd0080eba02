// A memo's text replaced as a whole: the text, the cursor, the view and the undo history
// are those setPlainText leaves, whether the number of lines stays or changes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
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

// Notes the paints of a widget.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

// Only what changed is repainted; the screen must then show what a whole repaint of the
// new text shows, and what the new text set afresh shows: no piece of the old wording
// left behind, wrapped lines included.
TEST(Memo, ScreenShowsTheNewTextAsAWholeRepaintWould) {
  const MemoCase cases[] = {
      // One digit in the middle of a wrapped line, then near its end.
      {"Встать в вершину № 2.\nИзмерить расстояние 1124,096 от вершины № 2 по направлению к точке "
       "1.",
       "Встать в вершину № 2.\nИзмерить расстояние 1124,097 от вершины № 2 по направлению к точке "
       "1."},
      {"a\nВ конце будут точные координаты точки 1.",
       "a\nВ конце будут точные координаты точки 12."},
      // Two lines at once; a line that grows onto a second row and one that shrinks.
      {"угол 1°\nb\nрасстояние 5", "угол 2°\nb\nрасстояние 6"},
      {"короткая\nx", "короткая строка, которая теперь не помещается в одну строку памятки\nx"},
      {"длинная строка, которая не помещается в одну строку памятки\nx", "д\nx"},
      // Characters outside the basic plane that share their first half.
      {"знак 😀 здесь", "знак 😁 здесь"},
  };
  QPlainTextEdit memo;
  memo.resize(295, 217);
  memo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
  PaintCount painted(memo.viewport());
  const auto screen = [&memo] { return memo.screen()->grabWindow(memo.winId()).toImage(); };
  for (const MemoCase& c : cases) {
    // The old wording on the screen, the new one painted over it.
    memo.setPlainText(QString::fromUtf8(c.before));
    memo.viewport()->repaint();
    const int before = painted.paints;
    ReplaceMemoText(&memo, QString::fromUtf8(c.after));
    EXPECT_TRUE(WaitUntil([&] { return painted.paints > before; })) << c.after;
    const QImage shown = screen();
    memo.viewport()->repaint();
    EXPECT_EQ(shown, screen()) << c.after;
    // The glyphs kept from the layout paint as the glyphs shaped afresh for the paint.
    memo.setPlainText(QString::fromUtf8(c.after));
    memo.viewport()->repaint();
    EXPECT_EQ(shown, screen()) << c.after;
  }
}

}  // namespace
}  // namespace mirvel
