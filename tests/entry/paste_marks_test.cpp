// A block pasted into the grid from different places (a tab in one row, ';' in the
// next, columns of blanks in a third) goes in row by row, and a cell that receives no
// number is marked at once, without a box: outlined in red, with the message that
// names its row and column; a good number typed over it clears the mark.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>

#include "platform/field_message.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

class PasteMarksTest : public EntryTest {
 protected:
  static void PasteAt(int column, int row, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                      Grid()->CellRect(column, row).center());
    QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  }
  static QStringList Row(int row) {
    QStringList texts;
    for (int column = 1; column <= 4; ++column) texts << Grid()->Cell(column, row);
    return texts;
  }
  static bool Marked(int column, int row) { return Grid()->CellMarked(column, row); }
};

TEST_F(PasteMarksTest, MixedSeparatorsRowByRowAndBadCellsMarked) {
  EnterCount("5");
  PasteAt(1, 1,
          "85\t32\t30\t51,04\n"
          "105;25;0;41,26\n"
          "  92   4x   30   48,5\n");
  EXPECT_EQ(Row(1), QStringList({"85", "32", "30", "51,04"}));
  EXPECT_EQ(Row(2), QStringList({"105", "25", "0", "41,26"}));
  EXPECT_EQ(Row(3), QStringList({"92", "4x", "30", "48,5"}));
  // No box; the one bad cell marked, its message in the window's line.
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(Marked(2, 3));
  EXPECT_FALSE(Marked(1, 3));
  EXPECT_FALSE(Marked(2, 2));
  EXPECT_EQ(Windows().dataEntry->fieldMessages->Line()->text(),
            "В строке 3 графы «Измеренный угол, минуты» не число: «4x». Введите число, например "
            "9590,70.");
  EXPECT_FALSE(Windows().dataEntry->fieldMessages->Line()->isHidden());
  // The outline is drawn: red pixels inside the cell's edge.
  const QImage shot = Grid()->viewport()->grab().toImage();
  const QRect cell = Grid()->CellRect(2, 3);
  EXPECT_EQ(QColor(shot.pixel(cell.center().x(), cell.top() + 1)), MarkColour());
  EXPECT_NE(QColor(shot.pixel(Grid()->CellRect(1, 3).center().x(), cell.top() + 1)), MarkColour());

  // Typed over with a number: the mark and the message go.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(2, 3).center());
  QTest::keyClicks(Grid(), "4");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([] { return Grid()->Cell(2, 3) == "4"; }));
  EXPECT_FALSE(Marked(2, 3));
  EXPECT_TRUE(Windows().dataEntry->fieldMessages->Line()->isHidden());
}

TEST_F(PasteMarksTest, TheSampleFilledInLeavesNoMark) {
  EnterCount("5");
  PasteAt(1, 1, "4x");
  ASSERT_TRUE(Marked(1, 1));
  PrimeNextAnswer(Answer::No);  // the pasted cell is a change
  Click(Windows().dataEntry->sampleButton);
  EXPECT_EQ(Grid()->Cell(1, 1), "85");
  EXPECT_FALSE(Marked(1, 1));
  EXPECT_TRUE(Windows().dataEntry->fieldMessages->Line()->isHidden());
}

TEST_F(PasteMarksTest, ACellTypedWithNoNumberIsMarkedAtOnce) {
  EnterCount("5");
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(4, 5).center());
  QTest::keyClick(Grid(), Qt::Key_4);  // opens the cell's editor with the key
  QTest::keyClicks(QApplication::focusWidget(), "l,2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([] { return Grid()->Cell(4, 5) == "4l,2"; }));
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(Marked(4, 5));
  // The last row is B: the message names it as the grid labels it.
  EXPECT_EQ(Windows().dataEntry->fieldMessages->Text(),
            "В строке B графы «Проложение» не число: «4l,2». Введите число, например 9590,70.");
}

}  // namespace
}  // namespace mirvel
