// The string grid: texts that survive hidden rows, fixed headings, sizes, in-place
// editing and mouse range selection.
#include <gtest/gtest.h>

#include <vector>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "platform/string_grid.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

// Each key goes where the keyboard focus is, as a typing user's would: the first one
// opens the cell's editor, the others go into it.
void TypeIntoFocus(const QString& text) {
  for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

class StringGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.setGeometry(0, 0, 513, 137);
    grid.SetDefaultColumnWidth(115);
    grid.SetDefaultRowHeight(21);
    grid.SetColumnWidth(0, 24);
  }

  void ShowActive() {
    grid.show();
    QApplication::setActiveWindow(&grid);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
  }

  StringGrid grid{5, 6};
};

TEST_F(StringGridTest, HiddenRowsKeepTheirTextsAndTheModelStaysConsistent) {
  // Qt's checker fails the test on any inconsistent row insertion or removal.
  QAbstractItemModelTester tester(grid.model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  grid.SetRowCount(8);
  grid.SetCell(2, 6, "row six");
  grid.SetCell(4, 7, "row seven");
  grid.SetRowCount(6);
  EXPECT_EQ(grid.RowCount(), 6);
  EXPECT_EQ(grid.model()->rowCount(), 5);
  EXPECT_EQ(grid.Cell(2, 6), "row six");  // hidden, still there
  grid.SetRowCount(1);
  EXPECT_EQ(grid.model()->rowCount(), 0);  // only the title row
  grid.SetRowCount(-5);
  EXPECT_EQ(grid.RowCount(), 1);
  grid.SetRowCount(8);
  EXPECT_EQ(grid.Cell(2, 6), "row six");
  EXPECT_EQ(grid.model()->index(6, 3).data().toString(), "row seven");
  // Cells never written read as empty, also far beyond the rows ever shown.
  EXPECT_EQ(grid.Cell(3, 40), "");
  EXPECT_EQ(grid.Cell(9, 1), "");
}

TEST_F(StringGridTest, FixedRowAndColumnAreTheHeadings) {
  grid.SetCell(0, 0, "№");
  grid.SetCell(1, 0, "Градусы");
  grid.SetCell(0, 3, "B");
  EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Градусы");
  EXPECT_EQ(grid.model()->headerData(2, Qt::Vertical).toString(), "B");
  EXPECT_EQ(grid.Cell(0, 0), "№");
  // Headings are not data cells: neither editable nor selectable.
  EXPECT_EQ(grid.model()->columnCount(), 4);
  EXPECT_FALSE(grid.model()->flags(QModelIndex()) & Qt::ItemIsEditable);
  EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(StringGridTest, ColumnWidthsAndRowHeight) {
  ShowActive();
  EXPECT_EQ(grid.ColumnWidth(0), 24);
  for (int column = 1; column < 5; ++column) EXPECT_EQ(grid.ColumnWidth(column), 115);
  EXPECT_EQ(grid.horizontalHeader()->height(), 21);
  EXPECT_EQ(grid.verticalHeader()->sectionSize(0), 21);
  EXPECT_EQ(grid.CellRect(1, 2).top() - grid.CellRect(1, 1).top(), 21);
  EXPECT_EQ(grid.CellRect(2, 1).left() - grid.CellRect(1, 1).left(), 115);
  // Rows added later get the same height.
  grid.SetRowCount(9);
  EXPECT_EQ(grid.verticalHeader()->sectionSize(7), 21);
}

TEST_F(StringGridTest, TypingIntoACellEditsIt) {
  ShowActive();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(3, 2).center());
  TypeIntoFocus("12,5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The item view commits an Enter later, queued.
  EXPECT_TRUE(WaitUntil([&] { return grid.Cell(3, 2) == "12,5"; }));
  EXPECT_EQ(grid.Cell(3, 2), "12,5");
  EXPECT_FALSE(grid.IsEditing());
}

TEST_F(StringGridTest, TypingAfterASecondClickEditsThatCellAndNoOther) {
  // Texts in the rows below start with the keys typed: a keyboard search would jump
  // there. The second click comes after the double-click interval, so it is no double
  // click; the keys follow at once, while the click's own edit is still pending.
  ShowActive();
  grid.SetCell(4, 3, "36,6");
  grid.SetCell(4, 4, "49,34");
  grid.SetCell(4, 5, "8,5");
  grid.SetCell(1, 1, "85");
  grid.SetCell(1, 2, "105");
  grid.SetCell(1, 3, "230");
  struct Case {
    int column;
    int row;
    const char* typed;
  };
  for (const Case& c : {Case{4, 3, "48,5"}, Case{1, 1, "123"}}) {
    const QStringList before = [&] {
      QStringList texts;
      for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 4; ++column) texts << grid.Cell(column, row);
      }
      return texts;
    }();
    const QPoint at = grid.CellRect(c.column, c.row).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    TypeIntoFocus(c.typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QStringList expected = before;
    expected[(c.row - 1) * 4 + c.column - 1] = c.typed;
    QStringList after;
    for (int row = 1; row <= 5; ++row) {
      for (int column = 1; column <= 4; ++column) after << grid.Cell(column, row);
    }
    EXPECT_EQ(after, expected) << c.typed;
  }
  // Waiting after the second click opens the cell with its text selected: typing
  // replaces it.
  const QPoint at = grid.CellRect(2, 2).center();
  grid.SetCell(2, 2, "old");
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  QTRY_VERIFY(grid.IsEditing());
  TypeIntoFocus("7");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(grid.Cell(2, 2), "7");
}

TEST_F(StringGridTest, EnterAndTabMoveAlongTheRows) {
  ShowActive();
  struct Case {
    const char* name;
    QPoint from;  // grid column, row
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool editing;  // the key pressed in the cell's editor
    QPoint to;
  };
  const Case cases[] = {
      {"Enter to the next cell", {1, 1}, Qt::Key_Return, {}, false, {2, 1}},
      {"keypad Enter", {2, 1}, Qt::Key_Enter, Qt::KeypadModifier, false, {3, 1}},
      {"Enter from the last column", {4, 1}, Qt::Key_Return, {}, false, {1, 2}},
      {"Tab", {3, 2}, Qt::Key_Tab, {}, false, {4, 2}},
      {"Tab from the last column", {4, 3}, Qt::Key_Tab, {}, false, {1, 4}},
      {"Shift+Tab", {2, 3}, Qt::Key_Backtab, Qt::ShiftModifier, false, {1, 3}},
      {"Shift+Tab from the first column",
       {1, 3},
       Qt::Key_Backtab,
       Qt::ShiftModifier,
       false,
       {4, 2}},
      {"Enter while editing", {4, 4}, Qt::Key_Return, {}, true, {1, 5}},
      {"Tab while editing", {1, 5}, Qt::Key_Tab, {}, true, {2, 5}},
      {"Shift+Tab while editing", {1, 2}, Qt::Key_Backtab, Qt::ShiftModifier, true, {4, 1}},
  };
  for (const Case& c : cases) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(c.from.x(), c.from.y()).center());
    if (c.editing) TypeIntoFocus("9");
    ASSERT_EQ(grid.IsEditing(), c.editing) << c.name;
    QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
    EXPECT_FALSE(grid.IsEditing()) << c.name;
    EXPECT_EQ(QApplication::focusWidget(), &grid) << c.name;
    EXPECT_EQ(QPoint(grid.currentIndex().column() + 1, grid.currentIndex().row() + 1), c.to)
        << c.name;
    EXPECT_EQ(grid.Selection(), QRect(c.to, QSize(1, 1))) << c.name;
    if (c.editing) {
      EXPECT_EQ(grid.Cell(c.from.x(), c.from.y()), "9") << c.name;
    }
  }
}

TEST_F(StringGridTest, CopiesTheSelectionAsTabSeparatedText) {
  ShowActive();
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 4; ++column) {
      grid.SetCell(column, row, QString("%1%2").arg(row).arg(column));
    }
  }
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 2).center());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    grid.CellRect(3, 4).center());
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "22\t23\n32\t33\n42\t43");
  // Nothing but the current cell.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(4, 5).center());
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "54");
}

TEST_F(StringGridTest, PastesABlockFromTheCurrentCell) {
  ShowActive();
  grid.SetMaxCellLength(1000);
  std::vector<GridPaste> pastes;
  grid.SetOnPaste([&](const GridPaste& paste) { pastes.push_back(paste); });
  int edits = 0;
  grid.SetOnUserEdit([&] { ++edits; });
  struct Case {
    const char* name;
    QString clipboard;
    QPoint at;             // grid column, row of the current cell
    QStringList expected;  // rows 1 ... 5, columns 1 ... 4 after the paste, '|' between cells
    QSize pasted;          // columns, rows that went in
  };
  // Every cell holds "-" before each paste.
  const QString none = "-|-|-|-";
  const Case cases[] = {
      {"spreadsheet with ';' and ','",
       "85;32;30;51,04\r\n105;25;0;41,26\r\n",
       {1, 1},
       {"85|32|30|51,04", "105|25|0|41,26", none, none, none},
       {4, 2}},
      {"tabs and '.'",
       "147\t53\t0\t36.6\n88\t29\t30\t49.34\n",
       {1, 3},
       {none, none, "147|53|0|36.6", "88|29|30|49.34", none},
       {4, 2}},
      {"a column from the middle",
       "1\n2\n3",
       {4, 2},
       {none, "-|-|-|1", "-|-|-|2", "-|-|-|3", none},
       {1, 3}},
      {"cut at the grid's edges",
       "a\tb\tc\nd\te\tf\ng\th\ti",
       {3, 4},
       {none, none, none, "-|-|a|b", "-|-|d|e"},
       {2, 2}},
      {"empty cells overwrite", "\t\n", {2, 1}, {"-|||-", none, none, none, none}, {2, 1}},
  };
  for (const Case& c : cases) {
    for (int row = 1; row <= 5; ++row) {
      for (int column = 1; column <= 4; ++column) grid.SetCell(column, row, "-");
    }
    pastes.clear();
    QGuiApplication::clipboard()->setText(c.clipboard);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.CellRect(c.at.x(), c.at.y()).center());
    QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
    QStringList rows;
    for (int row = 1; row <= 5; ++row) {
      QStringList cells;
      for (int column = 1; column <= 4; ++column) cells << grid.Cell(column, row);
      rows << cells.join('|');
    }
    EXPECT_EQ(rows, c.expected) << c.name;
    ASSERT_EQ(pastes.size(), 1u) << c.name;
    EXPECT_EQ(QSize(pastes[0].pastedColumns, pastes[0].pastedRows), c.pasted) << c.name;
    // The pasted range is left selected.
    EXPECT_EQ(grid.Selection(), QRect(c.at, c.pasted)) << c.name;
  }
  EXPECT_GT(edits, 0);  // a paste is the user's change
}

TEST_F(StringGridTest, PasteWithAnOverLongTextChangesNothing) {
  ShowActive();
  grid.SetMaxCellLength(1000);
  std::vector<GridPaste> pastes;
  grid.SetOnPaste([&](const GridPaste& paste) { pastes.push_back(paste); });
  QGuiApplication::clipboard()->setText("1\t2\n3\t" + QString(1001, '4'));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 1).center());
  QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid.Cell(1, 1), "");
  ASSERT_EQ(pastes.size(), 1u);
  EXPECT_EQ(pastes[0].tooLong, QPoint(2, 2));
  EXPECT_EQ(pastes[0].pastedRows, 0);
  // Beyond the grid an over-long text does not matter: it never goes in.
  pastes.clear();
  QGuiApplication::clipboard()->setText("1\t2\t" + QString(5000, '4'));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(3, 1).center());
  QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid.Cell(3, 1), "1");
  EXPECT_EQ(grid.Cell(4, 1), "2");
  ASSERT_EQ(pastes.size(), 1u);
  EXPECT_FALSE(pastes[0].tooLong);
  EXPECT_EQ(pastes[0].blockColumns, 3);
}

TEST_F(StringGridTest, CtrlVInAnEditorPastesABlockIntoTheGridAndATextIntoTheEditor) {
  ShowActive();
  grid.SetMaxCellLength(1000);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 1).center());
  TypeIntoFocus("12");
  QGuiApplication::clipboard()->setText(",5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(grid.IsEditing());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(grid.Cell(1, 1), "12,5");

  // Typing into (2, 1), then a block: the typed text is committed first, the block
  // goes in from the current cell.
  TypeIntoFocus("7");
  QGuiApplication::clipboard()->setText("a;b\nc;d\n");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.Cell(2, 1), "a");
  EXPECT_EQ(grid.Cell(3, 1), "b");
  EXPECT_EQ(grid.Cell(2, 2), "c");
  EXPECT_EQ(grid.Cell(3, 2), "d");

  // The editor takes no more than a cell may hold.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(4, 4).center());
  TypeIntoFocus("1");
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), 1000);
}

TEST_F(StringGridTest, RowCountChangeCommitsTheEditInProgress) {
  ShowActive();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 5).center());
  TypeIntoFocus("77");
  ASSERT_TRUE(grid.IsEditing());
  grid.SetRowCount(3);  // row 5 disappears while typed into
  grid.SetRowCount(6);
  EXPECT_EQ(grid.Cell(1, 5), "77");
}

TEST_F(StringGridTest, MouseDragSelectsARangeOfCells) {
  ShowActive();
  const QPoint from = grid.CellRect(1, 1).center();
  const QPoint to = grid.CellRect(3, 4).center();
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, from);
  QMouseEvent move(QEvent::MouseMove, to, grid.viewport()->mapToGlobal(to), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &move);
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, to);
  EXPECT_EQ(grid.Selection(), QRect(QPoint(1, 1), QPoint(3, 4)));
}

}  // namespace
}  // namespace mirvel
