// Typing a data set as a surveyor does: into the grid's cells with clicks and keys,
// Enter from cell to cell, blocks pasted from a spreadsheet, refused texts shown where
// they stand, Enter in the converter.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "core/number_text.h"
#include "results/results_window.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

class KeyboardEntryTest : public EntryTest {
 protected:
  // Each key goes where the keyboard focus is, as a typing user's would.
  static void TypeIntoFocus(const QString& text) {
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }
  static void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

  static void ClickCell(int column, int row) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                      Grid()->CellRect(column, row).center());
  }

  // Column 1 ... 4 of rows 1 ... 5, '|' between cells.
  static QStringList GridRows() {
    QStringList rows;
    for (int row = 1; row <= 5; ++row) {
      QStringList cells;
      for (int column = 1; column <= 4; ++column) cells << Grid()->Cell(column, row);
      rows << cells.join('|');
    }
    return rows;
  }

  static bool HandedOver() {
    return !Windows().dataEntry->isVisible() && Windows().results->isVisible();
  }
};

TEST_F(KeyboardEntryTest, ASecondClickAndTypingEditThatCell) {
  // The sample's row 3 distance 36,6 retyped as 48,5; row 4 below starts with "4" and
  // row 1's degrees "85" with the "1" of "123"... none of them may be touched.
  Click(Windows().dataEntry->sampleButton);
  const QStringList sample = GridRows();
  struct Case {
    int column;
    int row;
    const char* typed;
  };
  QStringList expected = sample;
  for (const Case& c : {Case{4, 3, "48,5"}, Case{1, 1, "123"}}) {
    ClickCell(c.column, c.row);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ClickCell(c.column, c.row);
    TypeIntoFocus(c.typed);
    PressEnter();
    QStringList cells = expected[c.row - 1].split('|');
    cells[c.column - 1] = c.typed;
    expected[c.row - 1] = cells.join('|');
  }
  EXPECT_EQ(GridRows(), expected);
  EXPECT_EQ(Grid()->Cell(4, 4), "49,34");
}

TEST_F(KeyboardEntryTest, EnterWalksFromTheCountThroughEveryCellToTheButton) {
  // The sample's grid typed with nothing but digits, commas and Enter.
  EnterCount("5");
  const char* const typed[] = {"85",    "32",    "30",  "51,04", "105",  "25",   "0",
                               "41,26", "147",   "53",  "0",     "36,6", "88",   "29",
                               "30",    "49,34", "112", "41",    "30",   "59,57"};
  for (const char* text : typed) {
    ASSERT_EQ(QApplication::focusWidget(), Grid()) << text;
    TypeIntoFocus(text);
    PressEnter();
  }
  EXPECT_EQ(QApplication::focusWidget(), Windows().dataEntry->nextButton);
  EXPECT_EQ(GridRows(), QStringList({"85|32|30|51,04", "105|25|0|41,26", "147|53|0|36,6",
                                     "88|29|30|49,34", "112|41|30|59,57"}));
  // One more Enter presses ">>>ДАЛЕЕ>>>".
  PressEnter();
  EXPECT_TRUE(HandedOver()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(Data().Store().Distances[0], 59.57);
}

TEST_F(KeyboardEntryTest, BlocksPastedFromASpreadsheetCompute) {
  // The sample's grid as a spreadsheet copies it under a comma locale (';' between
  // cells, as in a CSV file) and under a point locale (tabs); either computes under
  // either separator of the user.
  const QString semicolons =
      "85;32;30;51,04\r\n105;25;0;41,26\r\n147;53;0;36,6\r\n88;29;30;49,34\r\n112;41;30;59,57\r\n";
  const QString tabs =
      "85\t32\t30\t51.04\n105\t25\t0\t41.26\n147\t53\t0\t36.6\n"
      "88\t29\t30\t49.34\n112\t41\t30\t59.57\n";
  for (const char* separator : {",", "."}) {
    for (const QString& block : {semicolons, tabs}) {
      SetDecimalSeparator(separator);
      Windows().dataEntry->show();
      QApplication::setActiveWindow(Windows().dataEntry);
      // The sample's fields over the pasted block of the pass before, and no grid.
      if (Windows().dataEntry->DataChanged()) PrimeNextAnswer(Answer::No);
      Click(Windows().dataEntry->sampleButton);
      for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 4; ++column) Grid()->SetCell(column, row, "");
      }
      QGuiApplication::clipboard()->setText(block);
      ClickCell(1, 1);
      QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(Grid()->Cell(4, 5), block == tabs ? "59.57" : "59,57");
      EXPECT_TRUE(Windows().dataEntry->DataChanged());
      Messages().Clear();
      Click(Windows().dataEntry->nextButton);
      ASSERT_TRUE(HandedOver()) << Messages().Texts().join("; ").toStdString();
      EXPECT_EQ(Data().Store().Distances[0], 59.57);
      EXPECT_EQ(Data().Store().Distances[3], 36.6);
      EXPECT_NEAR(Data().Store().MeasuredAngles[4], 112 + 41 / 60.0 + 30 / 3600.0, 1e-12);
    }
  }
}

TEST_F(KeyboardEntryTest, ABlockLargerThanTheGridIsCutAndSaysSo) {
  QGuiApplication::clipboard()->setText("1\t2\t3\t4\t5\n1\t2\t3\t4\t5\n");
  ClickCell(1, 4);
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(
      Messages().Texts(),
      QStringList({"Блок не поместился в таблицу: вставлено строк 2 из 2, столбцов 4 из 5."}));
  EXPECT_EQ(Grid()->Cell(4, 5), "4");
  Messages().Clear();
  QGuiApplication::clipboard()->setText("1;" + QString(1001, '2'));
  ClickCell(1, 1);
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"В строке 1, столбце 2 вставляемого блока текст длиннее 1000 знаков: "
                         "блок не вставлен."}));
  EXPECT_EQ(Grid()->Cell(1, 1), "");
}

TEST_F(KeyboardEntryTest, ARefusedCellIsShownSelected) {
  // "3O" with a letter O, typed into the seconds of row 4.
  Click(Windows().dataEntry->sampleButton);
  ClickCell(3, 4);
  TypeIntoFocus("3O");
  PressEnter();
  Windows().dataEntry->pointAXEdit->setFocus();  // the user's focus is elsewhere when the button is
                                                 // clicked
  Click(Windows().dataEntry->nextButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"В строке 4 графы «Измеренный угол, секунды» не число: «3O». Введите "
                         "число, например 9590,70."}));
  EXPECT_FALSE(Windows().results->isVisible());
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(Grid()->isAncestorOf(editor));
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(3, 2));
  EXPECT_EQ(editor->selectedText(), "3O");
  // Retyped at once, the text is replaced and the hand-over goes through.
  TypeIntoFocus("30");
  PressEnter();
  EXPECT_EQ(Grid()->Cell(3, 4), "30");
  Click(Windows().dataEntry->nextButton);
  EXPECT_TRUE(HandedOver());
}

TEST_F(KeyboardEntryTest, ARefusedFieldIsShownSelected) {
  Click(Windows().dataEntry->sampleButton);
  TypeInto(Windows().dataEntry->pointBXEdit, "96l9,14");
  Click(Windows().dataEntry->nextButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"В поле «Xb» не число: «96l9,14». Введите число, например 9590,70."}));
  EXPECT_EQ(QApplication::focusWidget(), Windows().dataEntry->pointBXEdit);
  EXPECT_EQ(Windows().dataEntry->pointBXEdit->selectedText(), "96l9,14");
}

TEST_F(KeyboardEntryTest, EnterInTheConverterConverts) {
  TypeInto(Windows().dataEntry->converterDegreesEdit, "30,7");
  QTest::keyClick(Windows().dataEntry->converterDegreesEdit, Qt::Key_Return);
  EXPECT_EQ(Windows().dataEntry->converterDmsEdit->Text(), "30°42’0”");
  EXPECT_EQ(Windows().dataEntry->converterDegreesEdit->Text(), "30,7");  // Enter typed nothing
  TypeInto(Windows().dataEntry->converterDegreesEdit, "x");
  QTest::keyClick(Windows().dataEntry->converterDegreesEdit, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"В поле «Конвертер, градусы» не число: «x». Введите число, например "
                         "9590,70."}));
  EXPECT_EQ(Windows().dataEntry->converterDmsEdit->Text(), "30°42’0”");
  EXPECT_EQ(QApplication::focusWidget(), Windows().dataEntry->converterDegreesEdit);
}

}  // namespace
}  // namespace mirvel
