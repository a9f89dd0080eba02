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

TEST_F(DataEntryLayoutTest, WindowCaptionAndSize) {
  EXPECT_EQ(gDataEntryWindow->windowTitle(), "Ввод данных");
  // Outer 550 x 430, grown to the right by the 190-pixel column of the kind of traverse,
  // less the nominal frame of 4-pixel borders and a 19-pixel caption.
  EXPECT_EQ(gDataEntryWindow->size(), QSize(732, 403));
}

TEST_F(DataEntryLayoutTest, ControlsSitWhereDesigned) {
  struct Case {
    const char* name;
    QWidget* widget;
    QWidget* parent;
    QRect geometry;
  };
  const Case cases[] = {
      {"tieDegreesEdit", gDataEntryWindow->tieDegreesEdit, gDataEntryWindow, {16, 16, 57, 21}},
      {"tieMinutesEdit", gDataEntryWindow->tieMinutesEdit, gDataEntryWindow, {16, 48, 57, 21}},
      {"tieSecondsEdit", gDataEntryWindow->tieSecondsEdit, gDataEntryWindow, {16, 80, 57, 21}},
      {"tiePointsBox", gDataEntryWindow->tiePointsBox, gDataEntryWindow, {96, 8, 121, 121}},
      {"pointAXEdit",
       gDataEntryWindow->pointAXEdit,
       gDataEntryWindow->tiePointsBox,
       {40, 16, 65, 21}},
      {"pointAYEdit",
       gDataEntryWindow->pointAYEdit,
       gDataEntryWindow->tiePointsBox,
       {40, 40, 65, 21}},
      {"pointBXEdit",
       gDataEntryWindow->pointBXEdit,
       gDataEntryWindow->tiePointsBox,
       {40, 64, 65, 21}},
      {"pointBYEdit",
       gDataEntryWindow->pointBYEdit,
       gDataEntryWindow->tiePointsBox,
       {40, 88, 65, 21}},
      {"vertexCountEdit", gDataEntryWindow->vertexCountEdit, gDataEntryWindow, {160, 152, 57, 21}},
      {"traverseBox", gDataEntryWindow->traverseBox, gDataEntryWindow, {0, 184, 529, 169}},
      {"traverseGrid",
       gDataEntryWindow->traverseGrid,
       gDataEntryWindow->traverseBox,
       {8, 16, 513, 137}},
      {"nextButton", gDataEntryWindow->nextButton, gDataEntryWindow, {376, 360, 153, 25}},
      {"sampleButton", gDataEntryWindow->sampleButton, gDataEntryWindow, {224, 8, 177, 25}},
      {"converterBox", gDataEntryWindow->converterBox, gDataEntryWindow, {112, 352, 249, 41}},
      {"converterDegreesEdit",
       gDataEntryWindow->converterDegreesEdit,
       gDataEntryWindow->converterBox,
       {8, 16, 73, 21}},
      {"convertButton",
       gDataEntryWindow->convertButton,
       gDataEntryWindow->converterBox,
       {88, 16, 41, 17}},
      {"converterDmsEdit",
       gDataEntryWindow->converterDmsEdit,
       gDataEntryWindow->converterBox,
       {136, 16, 81, 21}},
      {"loadButton", gDataEntryWindow->loadButton, gDataEntryWindow, {408, 8, 129, 25}},
      {"saveButton", gDataEntryWindow->saveButton, gDataEntryWindow, {0, 360, 105, 25}},
      // The kind of traverse, in the column the window grew by.
      {"kindBox", gDataEntryWindow->kindBox, gDataEntryWindow, {544, 8, 185, 177}},
      {"kindCombo", gDataEntryWindow->kindCombo, gDataEntryWindow->kindBox, {8, 16, 169, 21}},
      {"angleSideCombo",
       gDataEntryWindow->angleSideCombo,
       gDataEntryWindow->kindBox,
       {48, 44, 129, 21}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.widget->geometry(), c.geometry) << c.name;
    EXPECT_EQ(c.widget->parentWidget(), c.parent) << c.name;
    EXPECT_TRUE(c.widget->isVisible()) << c.name;
  }
}

TEST_F(DataEntryLayoutTest, LabelsAndCaptions) {
  struct Case {
    QLabel* label;
    QWidget* parent;
    QPoint position;
    const char* text;
  };
  const Case cases[] = {
      {gDataEntryWindow->tieAngleLabel, gDataEntryWindow, {0, 0}, "Привязочный угол"},
      {gDataEntryWindow->tieDegreesLabel, gDataEntryWindow, {0, 16}, "Гр."},
      {gDataEntryWindow->tieMinutesLabel, gDataEntryWindow, {0, 48}, "М."},
      {gDataEntryWindow->tieSecondsLabel, gDataEntryWindow, {0, 80}, "С."},
      {gDataEntryWindow->pointAXLabel, gDataEntryWindow->tiePointsBox, {16, 24}, "Xa"},
      {gDataEntryWindow->pointAYLabel, gDataEntryWindow->tiePointsBox, {16, 48}, "Ya"},
      {gDataEntryWindow->pointBXLabel, gDataEntryWindow->tiePointsBox, {16, 72}, "Xb"},
      {gDataEntryWindow->pointBYLabel, gDataEntryWindow->tiePointsBox, {16, 96}, "Yb"},
      {gDataEntryWindow->vertexCountLabel,
       gDataEntryWindow,
       {0, 136},
       "Количество вершин хода (включая пункт B):"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->pos(), c.position) << c.text;
    EXPECT_EQ(c.label->parentWidget(), c.parent) << c.text;
    EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
    // Sized to its text: nothing cut off.
    EXPECT_GE(c.label->width(), c.label->fontMetrics().horizontalAdvance(c.label->text()));
  }
  EXPECT_EQ(gDataEntryWindow->tiePointsBox->title(), "Пункты привязки");
  EXPECT_EQ(gDataEntryWindow->traverseBox->title(),
            "Горизонтальные углы и горизонтальные проложения");
  EXPECT_EQ(gDataEntryWindow->converterBox->title(), "Конвертер ° -> Градусы, минуты, секунды");
  EXPECT_EQ(gDataEntryWindow->nextButton->text(), ">>>ДАЛЕЕ>>>");
  EXPECT_EQ(gDataEntryWindow->sampleButton->text(), "Занести данные 7 варианта");
  EXPECT_EQ(gDataEntryWindow->convertButton->text(), ">>>");
  EXPECT_EQ(gDataEntryWindow->loadButton->text(), "Занести из файла");
  EXPECT_EQ(gDataEntryWindow->saveButton->text(), "Сохранить в файле");
  for (QPushButton* bold : {gDataEntryWindow->nextButton, gDataEntryWindow->sampleButton,
                            gDataEntryWindow->loadButton}) {
    EXPECT_TRUE(bold->font().bold()) << bold->text().toStdString();
  }
  for (QPushButton* plain : {gDataEntryWindow->convertButton, gDataEntryWindow->saveButton}) {
    EXPECT_FALSE(plain->font().bold()) << plain->text().toStdString();
  }
  // Every field starts empty except the count.
  for (ChangeEdit* edit :
       {gDataEntryWindow->pointAXEdit, gDataEntryWindow->pointAYEdit, gDataEntryWindow->pointBXEdit,
        gDataEntryWindow->pointBYEdit, gDataEntryWindow->tieDegreesEdit,
        gDataEntryWindow->tieMinutesEdit, gDataEntryWindow->tieSecondsEdit,
        gDataEntryWindow->converterDegreesEdit, gDataEntryWindow->converterDmsEdit}) {
    EXPECT_EQ(edit->Text(), "");
  }
  EXPECT_EQ(gDataEntryWindow->vertexCountEdit->Text(), "5");
}

TEST_F(DataEntryLayoutTest, WarningAndExplanationWrapToTheirWidths) {
  QLabel* warning = gDataEntryWindow->fractionWarningLabel;
  QLabel* explanation = gDataEntryWindow->halfCellNoteLabel;
  EXPECT_EQ(warning->text(),
            "Внимание! Дробные части для указания градусов, минут и секунд углов игнорируются "
            "при обработке данных. Вместо указания, например, 10,5 минуты следует указать 10 "
            "минут и 30 секунд.");
  EXPECT_EQ(explanation->text(),
            "Надпись \"+0,5 яч\" в колонке горизонтальных проложений означает, что вся колонка "
            "на самом деле смещена на половину ячейки вниз, таким образом, чтобы, например, "
            "проложение №1 являлось проложением (расстоянием) для сторон №1 и №2.");
  EXPECT_EQ(warning->pos(), QPoint(224, 48));
  EXPECT_EQ(warning->width(), 303);
  EXPECT_EQ(explanation->pos(), QPoint(224, 112));
  EXPECT_EQ(explanation->width(), 306);
  for (QLabel* label : {warning, explanation}) {
    EXPECT_TRUE(label->wordWrap());
    // Several lines, and all of them: the height is what the wrapped text needs.
    EXPECT_GE(label->height(), 3 * label->fontMetrics().lineSpacing());
    EXPECT_EQ(label->height(), label->heightForWidth(label->width()));
  }
  EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_NE(explanation->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(DataEntryLayoutTest, TabWalksTheControlsInTheirOrder) {
  // The tie angle's degrees, minutes, seconds, then A's X and Y, B's X and Y, the count.
  const std::vector<QWidget*> order = {
      gDataEntryWindow->tieDegreesEdit, gDataEntryWindow->tieMinutesEdit,
      gDataEntryWindow->tieSecondsEdit, gDataEntryWindow->pointAXEdit,
      gDataEntryWindow->pointAYEdit,    gDataEntryWindow->pointBXEdit,
      gDataEntryWindow->pointBYEdit,    gDataEntryWindow->vertexCountEdit,
      gDataEntryWindow->traverseGrid,   gDataEntryWindow->nextButton,
      gDataEntryWindow->sampleButton,   gDataEntryWindow->converterDegreesEdit,
      gDataEntryWindow->convertButton,  gDataEntryWindow->converterDmsEdit,
      gDataEntryWindow->loadButton,     gDataEntryWindow->saveButton,
      gDataEntryWindow->kindCombo,      gDataEntryWindow->angleSideCombo};
  gDataEntryWindow->tieDegreesEdit->setFocus();
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    if (order[i] == Grid()) {
      // Within the grid Tab walks the 20 data cells, row by row, before moving on.
      for (int cell = 0; cell < 20; ++cell) {
        EXPECT_EQ(Grid()->currentIndex().row(), cell / 4) << "cell " << cell;
        EXPECT_EQ(Grid()->currentIndex().column(), cell % 4) << "cell " << cell;
        EXPECT_EQ(QApplication::focusWidget(), Grid()) << "cell " << cell;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      continue;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), gDataEntryWindow->tieDegreesEdit);  // round again

  // Shift+Tab from the button after the grid enters it at its last cell.
  gDataEntryWindow->nextButton->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), Grid());
  EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(4, 3));
}

TEST_F(DataEntryLayoutTest, GridAfterCreation) {
  EXPECT_EQ(Grid()->ColumnCount(), 5);
  EXPECT_EQ(Grid()->RowCount(), 6);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "B"}));
  EXPECT_EQ(Grid()->Cell(0, 0), "№");
  EXPECT_EQ(Grid()->Cell(1, 0), "Градусы");
  EXPECT_EQ(Grid()->Cell(2, 0), "Минуты");
  EXPECT_EQ(Grid()->Cell(3, 0), "Секунды");
  EXPECT_EQ(Grid()->Cell(4, 0), "Проложения (+0,5 яч.)");
  EXPECT_EQ(Grid()->ColumnWidth(0), 24);
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(Grid()->ColumnWidth(column), 115);
  EXPECT_EQ(Grid()->RowHeight(), 21);
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(Grid()->Cell(column, row), "");
  }
}

}  // namespace
}  // namespace mirvel
