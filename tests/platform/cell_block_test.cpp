// Blocks of cells on the clipboard: rows by line breaks, cells by tabs, ';' or blanks
// row by row, kept within the place they go to.
#include "platform/cell_block.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

// The kept cells, rows separated by '/', cells by '|'.
QString Kept(const CellBlock& block) {
  QStringList rows;
  for (const std::vector<QString>& row : block.cells) {
    rows << QStringList(row.begin(), row.end()).join('|');
  }
  return rows.join('/');
}

TEST(CellBlock, RowsAndCellsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* name;
    const char* text;
    const char* kept;
    int rows;
    int columns;
  };
  const Case cases[] = {
      {"empty text", "", "", 0, 0},
      {"one cell", "36,6", "36,6", 1, 1},
      {"tabs, CR LF and a closing line break", "1\t2\r\n3\t4\r\n", "1|2/3|4", 2, 2},
      {"';' with decimal commas", "9593,15;8729,04\n9619,14;9076,78",
       "9593,15|8729,04/9619,14|9076,78", 2, 2},
      {"a ';' inside a tab-separated cell stays in it", "a;b\tc", "a;b|c", 1, 2},
      {"CR alone breaks a row", "1\r2\r", "1/2", 2, 1},
      {"only one closing line break is dropped", "1\n\n", "1/", 2, 1},
      {"a lone line break is one empty cell", "\n", "", 1, 1},
      {"ragged rows", "1\t2\t3\n4", "1|2|3/4", 2, 3},
      {"empty cells kept", "\t\t\n", "||", 1, 3},
      {"blanks kept as typed", " 1,5 ;2", " 1,5 |2", 1, 2},
      // Each row split on its own: rows copied from different places mix.
      {"a tab row, then a ';' row", "85\t32\t30\t51,04\n105;25;0;41,26",
       "85|32|30|51,04/105|25|0|41,26", 2, 4},
      {"columns lined up with blanks", "  85   32  30   51,04  \n105 25 0 41,26",
       "85|32|30|51,04/105|25|0|41,26", 2, 4},
      {"a blank row is one empty cell", "1 2\n   \n3", "1|2//3", 3, 2},
      {"blanks inside a ';' row stay", "1 5;2", "1 5|2", 1, 2},
  };
  for (const Case& c : cases) {
    const CellBlock block = ParseCellBlock(QString::fromUtf8(c.text), 24, 4, 1000);
    EXPECT_EQ(Kept(block), QString::fromUtf8(c.kept)) << c.name;
    EXPECT_EQ(block.rows, c.rows) << c.name;
    EXPECT_EQ(block.columns, c.columns) << c.name;
    EXPECT_FALSE(block.tooLong) << c.name;
  }
}

TEST(CellBlock, KeepsOnlyWhatFits) {
  const CellBlock block = ParseCellBlock(u"a\tb\tc\nd\te\tf\ng\th\ti\n", 2, 2, 3);
  EXPECT_EQ(Kept(block), "a|b/d|e");
  EXPECT_EQ(block.rows, 3);
  EXPECT_EQ(block.columns, 3);

  // An over-long text inside the place is found; one outside it is never looked at.
  const QString longText(4, 'x');
  const CellBlock inside = ParseCellBlock(QString("a\tb\nc\t") + longText, 2, 2, 3);
  EXPECT_EQ(inside.tooLong, QPoint(1, 1));
  const CellBlock outside = ParseCellBlock(QString("a\tb\t") + longText, 2, 2, 3);
  EXPECT_FALSE(outside.tooLong);
  EXPECT_EQ(Kept(outside), "a|b");
}

TEST(CellBlock, CopiedTextPastesBackTheSameCells) {
  const std::vector<std::vector<QString>> cells = {
      {"85", "32", "", "51,04"}, {"", "", "", ""}, {"1.5", "a;b", "-", "x"}};
  const QString text = CellBlockText(cells);
  EXPECT_EQ(text, "85\t32\t\t51,04\n\t\t\t\n1.5\ta;b\t-\tx");
  EXPECT_EQ(ParseCellBlock(text, 24, 4, 1000).cells, cells);
}

}  // namespace
}  // namespace mirvel
