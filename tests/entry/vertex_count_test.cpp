// The vertex count in vertexCountEdit: leaving it sizes and labels the grid; hidden rows keep
// their texts; a count that is no whole number or lies outside 1 ... 24 is refused and
// the grid stays as it was.
#include <gtest/gtest.h>

#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

using VertexCountTest = EntryTest;

TEST_F(VertexCountTest, EnterSizesTheGridAndHiddenRowsComeBackWithTheirTexts) {
  EnterCount("7");
  EXPECT_EQ(QApplication::focusWidget(), Grid());                // Enter moves on to the grid
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "7");  // and types nothing
  EXPECT_EQ(Grid()->RowCount(), 8);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "5", "6", "B"}));
  FillRows(1, 7);

  EnterCount("5");
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "B"}));
  EXPECT_EQ(Grid()->Cell(2, 5), "r5c2");

  EnterCount("7");
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "5", "6", "B"}));
  for (int row = 6; row <= 7; ++row) {
    for (int column = 1; column <= 4; ++column) {
      EXPECT_EQ(Grid()->Cell(column, row), QString("r%1c%2").arg(row).arg(column));
    }
  }
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(VertexCountTest, OneVertexIsTheSingleRowB) {
  EnterCount("1");
  EXPECT_EQ(Grid()->RowCount(), 2);
  EXPECT_EQ(RowLabels(), QStringList({"B"}));
  EnterCount("24");  // the largest count the store holds
  EXPECT_EQ(Grid()->RowCount(), 25);
  EXPECT_EQ(RowLabels().last(), "B");
  EXPECT_EQ(RowLabels()[22], "23");
}

TEST_F(VertexCountTest, RefusedCountsLeaveTheGridAsItWas) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"zero", "0", "Количество вершин хода должно быть целым числом от 1 до 24, введено «0»."},
      {"negative", "-3",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «-3»."},
      {"above 24", "25",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «25»."},
      // Far too many rows for any grid: refused before anything is allocated.
      {"huge", "2000000000",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «2000000000»."},
      {"letters", "abc",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «abc»."},
      {"empty", "", "Количество вершин хода должно быть целым числом от 1 до 24, введено «»."},
  };
  EnterCount("6");
  FillRows(1, 6);
  for (const Case& c : cases) {
    Messages().Clear();
    EnterCount(c.text);
    EXPECT_EQ(Messages().Texts(), QStringList({QString::fromUtf8(c.message)})) << c.name;
    EXPECT_EQ(Messages().Messages().front().kind, MessageKind::Error) << c.name;
    EXPECT_EQ(Grid()->RowCount(), 7) << c.name;
    EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "5", "B"})) << c.name;
    // The error ends the handler before the focus moves on.
    EXPECT_EQ(QApplication::focusWidget(), Windows().dataEntry->vertexCountEdit) << c.name;
    // The data set keeps its count: the field shows it again, and the refused typing is
    // no step of the history.
    EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "6") << c.name;
    EXPECT_EQ(Data().Texts().Header[kSourceCountLine], "6") << c.name;
    EXPECT_FALSE(Data().CanRedo()) << c.name;
  }
  EXPECT_EQ(Grid()->Cell(4, 6), "r6c4");
}

TEST_F(VertexCountTest, TabAndClickingElsewhereLeaveTheEditToo) {
  TypeInto(Windows().dataEntry->vertexCountEdit, "3");
  QTest::keyClick(Windows().dataEntry->vertexCountEdit, Qt::Key_Tab);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "B"}));

  TypeInto(Windows().dataEntry->vertexCountEdit, "4");
  QTest::mouseClick(Windows().dataEntry->pointAXEdit, Qt::LeftButton);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "B"}));
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(VertexCountTest, AButtonClickedFromTheEditRunsAfterTheGridIsResized) {
  // Typing 2 and clicking ">>>ДАЛЕЕ>>>" straight away: the button's hand-over sees a
  // grid of two vertex rows and completes exactly those.
  TypeInto(Windows().dataEntry->vertexCountEdit, "2");
  Click(Windows().dataEntry->nextButton);
  EXPECT_EQ(Grid()->RowCount(), 3);
  EXPECT_EQ(Grid()->Cell(1, 2), "0");
  EXPECT_EQ(Grid()->Cell(1, 3), "");  // hidden, not completed
}

TEST_F(VertexCountTest, AnErrorOnLeavingIsShownOnceWhateverTheWayOut) {
  TypeInto(Windows().dataEntry->vertexCountEdit, "abc");
  QTest::keyClick(Windows().dataEntry->vertexCountEdit, Qt::Key_Return);
  EXPECT_EQ(Messages().Messages().size(), 1u);
  // The count is the data set's again: leaving says nothing more.
  Messages().Clear();
  QTest::keyClick(Windows().dataEntry->vertexCountEdit, Qt::Key_Tab);
  EXPECT_EQ(Messages().Messages().size(), 0u);
}

// A refused count leaves the history as it was: Ctrl+Z takes back the count before it,
// and the refused one is never offered again.
TEST_F(VertexCountTest, ARefusedCountIsNoStep) {
  EnterCount("6");
  const QString undoSix = Data().UndoText();
  EnterCount("555");
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(Data().UndoText(), undoSix);
  EXPECT_FALSE(Data().CanRedo());
  QTest::keyClick(Windows().dataEntry->vertexCountEdit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(Windows().dataEntry->vertexCountEdit->Text(), "6");
  EXPECT_NE(Windows().dataEntry->vertexCountEdit->Text(), "555");
  QTest::keyClick(Windows().dataEntry->vertexCountEdit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "6");
  EXPECT_FALSE(Data().CanRedo());
  // Left with Tab instead of Enter: the same.
  Messages().Clear();
  TypeInto(Windows().dataEntry->vertexCountEdit, "0");
  QTest::keyClick(Windows().dataEntry->vertexCountEdit, Qt::Key_Tab);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "6");
  EXPECT_EQ(Data().UndoText(), undoSix);
  EXPECT_FALSE(Data().CanRedo());
}

}  // namespace
}  // namespace mirvel
