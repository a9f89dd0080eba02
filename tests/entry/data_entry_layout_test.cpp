// The data-entry window as designed: every control's place, size, text and tab order,
// and the grid's set-up after the window's creation.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

using DataEntryLayoutTest = EntryTest;

// QWidget::size() leaves out the window frame, so the arithmetic is 550 + 190 - 2 * 4 = 732 across
// and 430 + 32 - 2 * 4 - 19 = 435 down. A control moved past these edges would be cut off, so the
// table in the next test and this size have to change together.
TEST_F(DataEntryLayoutTest, WindowCaptionAndSize) {
  EXPECT_EQ(Windows().dataEntry->windowTitle(), "Ввод данных");
  // Outer 550 x 430, grown to the right by the 190-pixel column of the kind of traverse
  // and downwards by the 32-pixel row of the history's buttons, less the nominal frame
  // of 4-pixel borders and a 19-pixel caption.
  EXPECT_EQ(Windows().dataEntry->size(), QSize(732, 435));
}

// Geometry is relative to the parent widget, so position and parent are checked as a pair: the
// same rectangle under another parent would land elsewhere on the screen. For instance pointAXEdit
// at (40, 16) in tiePointsBox, itself at (96, 8), shows at (136, 24) in the window.
TEST_F(DataEntryLayoutTest, ControlsSitWhereDesigned) {
  struct Case {
    // Named in the failure message, because a widget pointer alone would print as a bare address.
    const char* name;
    QWidget* widget;
    QWidget* parent;
    // x, y, width and height, in the coordinates of the parent above.
    QRect geometry;
  };
  // The right column and the bottom row share an edge: kindBox ends at 544 + 185 = 729 and
  // redoButton at 368 + 361 = 729, three pixels inside the width of 732.
  const Case cases[] = {
      {"tieDegreesEdit",
       Windows().dataEntry->tieDegreesEdit,
       Windows().dataEntry,
       {16, 16, 57, 21}},
      {"tieMinutesEdit",
       Windows().dataEntry->tieMinutesEdit,
       Windows().dataEntry,
       {16, 48, 57, 21}},
      {"tieSecondsEdit",
       Windows().dataEntry->tieSecondsEdit,
       Windows().dataEntry,
       {16, 80, 57, 21}},
      {"tiePointsBox", Windows().dataEntry->tiePointsBox, Windows().dataEntry, {96, 8, 121, 121}},
      {"pointAXEdit",
       Windows().dataEntry->pointAXEdit,
       Windows().dataEntry->tiePointsBox,
       {40, 16, 65, 21}},
      {"pointAYEdit",
       Windows().dataEntry->pointAYEdit,
       Windows().dataEntry->tiePointsBox,
       {40, 40, 65, 21}},
      {"pointBXEdit",
       Windows().dataEntry->pointBXEdit,
       Windows().dataEntry->tiePointsBox,
       {40, 64, 65, 21}},
      {"pointBYEdit",
       Windows().dataEntry->pointBYEdit,
       Windows().dataEntry->tiePointsBox,
       {40, 88, 65, 21}},
      {"vertexCountEdit",
       Windows().dataEntry->vertexCountEdit,
       Windows().dataEntry,
       {160, 152, 57, 21}},
      {"traverseBox", Windows().dataEntry->traverseBox, Windows().dataEntry, {0, 184, 529, 169}},
      {"traverseGrid",
       Windows().dataEntry->traverseGrid,
       Windows().dataEntry->traverseBox,
       {8, 16, 513, 137}},
      {"nextButton", Windows().dataEntry->nextButton, Windows().dataEntry, {376, 360, 153, 25}},
      {"sampleButton", Windows().dataEntry->sampleButton, Windows().dataEntry, {224, 8, 177, 25}},
      {"converterBox", Windows().dataEntry->converterBox, Windows().dataEntry, {112, 352, 249, 41}},
      {"converterDegreesEdit",
       Windows().dataEntry->converterDegreesEdit,
       Windows().dataEntry->converterBox,
       {8, 16, 73, 21}},
      {"convertButton",
       Windows().dataEntry->convertButton,
       Windows().dataEntry->converterBox,
       {88, 16, 41, 17}},
      {"converterDmsEdit",
       Windows().dataEntry->converterDmsEdit,
       Windows().dataEntry->converterBox,
       {136, 16, 81, 21}},
      {"loadButton", Windows().dataEntry->loadButton, Windows().dataEntry, {408, 8, 129, 25}},
      {"saveButton", Windows().dataEntry->saveButton, Windows().dataEntry, {0, 360, 105, 25}},
      // The kind of traverse, in the column the window grew by.
      {"kindBox", Windows().dataEntry->kindBox, Windows().dataEntry, {544, 8, 185, 177}},
      {"kindCombo", Windows().dataEntry->kindCombo, Windows().dataEntry->kindBox, {8, 16, 169, 21}},
      {"angleSideCombo",
       Windows().dataEntry->angleSideCombo,
       Windows().dataEntry->kindBox,
       {48, 44, 129, 21}},
      // The history's buttons, in the row the window grew by, as wide as the rest.
      {"undoButton", Windows().dataEntry->undoButton, Windows().dataEntry, {0, 400, 361, 25}},
      {"redoButton", Windows().dataEntry->redoButton, Windows().dataEntry, {368, 400, 361, 25}},
  };
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
  // misplaced control.
  for (const Case& c : cases) {
    EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
    EXPECT_EQ(c.widget->parentWidget(), c.parent) << c.name;
    // isVisible() is true only when the ancestors are shown too, so this relies on SetUp having
    // shown the window.
    EXPECT_TRUE(c.widget->isVisible()) << c.name;
  }
}

TEST_F(DataEntryLayoutTest, LabelsAndCaptions) {
  // No size here, unlike the controls' table: a label's width depends on the font, so it is
  // compared with the measured text instead of a constant.
  struct Case {
    QLabel* label;
    QWidget* parent;
    QPoint position;
    const char* text;
  };
  const Case cases[] = {
      {Windows().dataEntry->tieAngleLabel, Windows().dataEntry, {0, 0}, "Привязочный угол"},
      {Windows().dataEntry->tieDegreesLabel, Windows().dataEntry, {0, 16}, "Гр."},
      {Windows().dataEntry->tieMinutesLabel, Windows().dataEntry, {0, 48}, "М."},
      {Windows().dataEntry->tieSecondsLabel, Windows().dataEntry, {0, 80}, "С."},
      {Windows().dataEntry->pointAXLabel, Windows().dataEntry->tiePointsBox, {16, 24}, "Xa"},
      {Windows().dataEntry->pointAYLabel, Windows().dataEntry->tiePointsBox, {16, 48}, "Ya"},
      {Windows().dataEntry->pointBXLabel, Windows().dataEntry->tiePointsBox, {16, 72}, "Xb"},
      {Windows().dataEntry->pointBYLabel, Windows().dataEntry->tiePointsBox, {16, 96}, "Yb"},
      {Windows().dataEntry->vertexCountLabel,
       Windows().dataEntry,
       {0, 136},
       "Количество вершин хода (включая пункт B):"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->pos(), c.position) << c.text;
    EXPECT_EQ(c.label->parentWidget(), c.parent) << c.text;
    // The table holds UTF-8 bytes, so the Cyrillic has to be decoded before it is compared.
    EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
    // Sized to its text: nothing cut off.
    EXPECT_GE(c.label->width(), c.label->fontMetrics().horizontalAdvance(c.label->text()));
  }
  EXPECT_EQ(Windows().dataEntry->tiePointsBox->title(), "Пункты привязки");
  EXPECT_EQ(Windows().dataEntry->traverseBox->title(),
            "Горизонтальные углы и горизонтальные проложения");
  EXPECT_EQ(Windows().dataEntry->converterBox->title(), "Конвертер ° -> Градусы, минуты, секунды");
  EXPECT_EQ(Windows().dataEntry->nextButton->text(), ">>>ДАЛЕЕ>>>");
  EXPECT_EQ(Windows().dataEntry->sampleButton->text(), "Занести данные 7 варианта");
  EXPECT_EQ(Windows().dataEntry->convertButton->text(), ">>>");
  EXPECT_EQ(Windows().dataEntry->loadButton->text(), "Занести из файла");
  EXPECT_EQ(Windows().dataEntry->saveButton->text(), "Сохранить в файле");
  // Both groups are needed: if the whole window turned bold, this loop would still pass and only
  // the one for the plain buttons would fail.
  for (QPushButton* bold : {Windows().dataEntry->nextButton, Windows().dataEntry->sampleButton,
                            Windows().dataEntry->loadButton}) {
    EXPECT_TRUE(bold->font().bold()) << bold->text().toStdString();
  }
  for (QPushButton* plain : {Windows().dataEntry->convertButton, Windows().dataEntry->saveButton}) {
    EXPECT_FALSE(plain->font().bold()) << plain->text().toStdString();
  }
  // Every field starts empty except the count.
  for (ChangeEdit* edit :
       {Windows().dataEntry->pointAXEdit, Windows().dataEntry->pointAYEdit,
        Windows().dataEntry->pointBXEdit, Windows().dataEntry->pointBYEdit,
        Windows().dataEntry->tieDegreesEdit, Windows().dataEntry->tieMinutesEdit,
        Windows().dataEntry->tieSecondsEdit, Windows().dataEntry->converterDegreesEdit,
        Windows().dataEntry->converterDmsEdit}) {
    EXPECT_EQ(edit->Text(), "");
  }
  // The count includes point B, so 5 goes with the row labels 1 to 4 and B that GridAfterCreation
  // expects. A new default means changing both tests, and the 20 cells of the Tab walk as well.
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "5");
}

TEST_F(DataEntryLayoutTest, WarningAndExplanationWrapToTheirWidths) {
  QLabel* warning = Windows().dataEntry->fractionWarningLabel;
  QLabel* explanation = Windows().dataEntry->halfCellNoteLabel;
  // The adjacent literals join into one string, so the space that ends a piece is part of the
  // expected text.
  EXPECT_EQ(warning->text(),
            "Внимание! Дробные части для указания градусов, минут и секунд углов игнорируются "
            "при обработке данных. Вместо указания, например, 10,5 минуты следует указать 10 "
            "минут и 30 секунд.");
  EXPECT_EQ(explanation->text(),
            "Надпись \"+0,5 яч\" в колонке горизонтальных проложений означает, что вся колонка "
            "на самом деле смещена на половину ячейки вниз, таким образом, чтобы, например, "
            "проложение №1 являлось проложением (расстоянием) для сторон №1 и №2.");
  EXPECT_EQ(warning->pos(), QPoint(224, 48));
  // The two notes end at 224 + 303 = 527 and 224 + 306 = 530, left of kindBox, which starts at
  // 544.
  EXPECT_EQ(warning->width(), 303);
  EXPECT_EQ(explanation->pos(), QPoint(224, 112));
  EXPECT_EQ(explanation->width(), 306);
  for (QLabel* label : {warning, explanation}) {
    EXPECT_TRUE(label->wordWrap());
    // Several lines, and all of them: the height is what the wrapped text needs.
    EXPECT_GE(label->height(), 3 * label->fontMetrics().lineSpacing());
    // The height is asked of the label rather than written as a number, since the line breaks move
    // with the font.
    EXPECT_EQ(label->height(), label->heightForWidth(label->width()));
  }
  // WindowText is the palette role a QLabel draws its text with.
  EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // Only red is ruled out; the exact ordinary colour is left to the platform's style.
  EXPECT_NE(explanation->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// The undo and redo buttons are no stops of this walk: Tab from angleSideCombo, the last entry,
// leads straight back to tieDegreesEdit.
TEST_F(DataEntryLayoutTest, TabWalksTheControlsInTheirOrder) {
  // The tie angle's degrees, minutes, seconds, then A's X and Y, B's X and Y, the count.
  const std::vector<QWidget*> order = {
      Windows().dataEntry->tieDegreesEdit, Windows().dataEntry->tieMinutesEdit,
      Windows().dataEntry->tieSecondsEdit, Windows().dataEntry->pointAXEdit,
      Windows().dataEntry->pointAYEdit,    Windows().dataEntry->pointBXEdit,
      Windows().dataEntry->pointBYEdit,    Windows().dataEntry->vertexCountEdit,
      Windows().dataEntry->traverseGrid,   Windows().dataEntry->nextButton,
      Windows().dataEntry->sampleButton,   Windows().dataEntry->converterDegreesEdit,
      Windows().dataEntry->convertButton,  Windows().dataEntry->converterDmsEdit,
      Windows().dataEntry->loadButton,     Windows().dataEntry->saveButton,
      Windows().dataEntry->kindCombo,      Windows().dataEntry->angleSideCombo};
  // Focus reaches a widget only in the active window, which SetUp waits for; otherwise
  // QApplication::focusWidget() would be null and there would be nothing to send the keys to.
  Windows().dataEntry->tieDegreesEdit->setFocus();
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    if (order[i] == Grid()) {
      // Within the grid Tab walks the 20 data cells, row by row, before moving on.
      for (int cell = 0; cell < 20; ++cell) {
        // Four data columns make a row, so cell 7 is row 7 / 4 = 1, column 7 % 4 = 3. The model's
        // indexes start at the first data cell, without the heading row and the label column.
        EXPECT_EQ(Grid()->currentIndex().row(), cell / 4) << "cell " << cell;
        EXPECT_EQ(Grid()->currentIndex().column(), cell % 4) << "cell " << cell;
        EXPECT_EQ(QApplication::focusWidget(), Grid()) << "cell " << cell;
        // The twentieth press, made on the last cell, is the one that carries the focus out of the
        // grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      // The focus is on the next control already; falling through to the Tab below would skip
      // nextButton and put the later steps off by one.
      continue;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), Windows().dataEntry->tieDegreesEdit);  // round again

  // Shift+Tab from the button after the grid enters it at its last cell.
  Windows().dataEntry->nextButton->setFocus();
  // Qt reports Shift+Tab as a key of its own, Key_Backtab.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  // Zero-based data indexes again: row 4, column 3 of the model is Cell(4, 5) in the grid's own
  // numbering, which takes the column first and counts the headings.
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(4, 3));
}

TEST_F(DataEntryLayoutTest, GridAfterCreation) {
  // The label column and four data columns; the row count likewise includes the heading row, so a
  // vertex count of 5 gives 6 rows.
  EXPECT_EQ(Grid()->ColumnCount(), 5);
  EXPECT_EQ(Grid()->RowCount(), 6);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "B"}));
  EXPECT_EQ(Grid()->Cell(0, 0), "№");
  EXPECT_EQ(Grid()->Cell(1, 0), "Градусы");
  EXPECT_EQ(Grid()->Cell(2, 0), "Минуты");
  EXPECT_EQ(Grid()->Cell(3, 0), "Секунды");
  // The half-cell shift named in this heading is what halfCellNoteLabel explains to the user, so
  // the two texts belong together.
  EXPECT_EQ(Grid()->Cell(4, 0), "Проложения (+0,5 яч.)");
  // Together the columns take 24 + 4 * 115 = 484 of the grid's 513 pixels.
  EXPECT_EQ(Grid()->ColumnWidth(0), 24);
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(Grid()->ColumnWidth(column), 115);
  // Six rows of 21 make 126 pixels, within the grid's height of 137.
  EXPECT_EQ(Grid()->RowHeight(), 21);
  // Both loops start at 1 because row 0 and column 0 hold headings and labels. The data cells stay
  // empty at creation; HandOverTest expects the zeros only after nextButton is clicked.
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(Grid()->Cell(column, row), "");
  }
}

}  // namespace
}  // namespace mirvel
