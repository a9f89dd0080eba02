// The string grid: texts that survive hidden rows, fixed headings, sizes, in-place
// editing and mouse range selection.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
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
