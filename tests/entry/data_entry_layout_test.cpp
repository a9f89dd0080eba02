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
  EXPECT_EQ(Form2->windowTitle(), "Ввод данных");
  // Outer 550 x 430, grown to the right by the 190-pixel column of the kind of traverse,
  // less the nominal frame of 4-pixel borders and a 19-pixel caption.
  EXPECT_EQ(Form2->size(), QSize(732, 403));
}

TEST_F(DataEntryLayoutTest, ControlsSitWhereDesigned) {
  struct Case {
    const char* name;
    QWidget* widget;
    QWidget* parent;
    QRect geometry;
  };
  const Case cases[] = {
      {"Edit5", Form2->Edit5, Form2, {16, 16, 57, 21}},
      {"Edit6", Form2->Edit6, Form2, {16, 48, 57, 21}},
      {"Edit7", Form2->Edit7, Form2, {16, 80, 57, 21}},
      {"GroupBox1", Form2->GroupBox1, Form2, {96, 8, 121, 121}},
      {"Edit1", Form2->Edit1, Form2->GroupBox1, {40, 16, 65, 21}},
      {"Edit2", Form2->Edit2, Form2->GroupBox1, {40, 40, 65, 21}},
      {"Edit3", Form2->Edit3, Form2->GroupBox1, {40, 64, 65, 21}},
      {"Edit4", Form2->Edit4, Form2->GroupBox1, {40, 88, 65, 21}},
      {"Edit8", Form2->Edit8, Form2, {160, 152, 57, 21}},
      {"GroupBox2", Form2->GroupBox2, Form2, {0, 184, 529, 169}},
      {"StringGrid1", Form2->StringGrid1, Form2->GroupBox2, {8, 16, 513, 137}},
      {"Button1", Form2->Button1, Form2, {376, 360, 153, 25}},
      {"Button2", Form2->Button2, Form2, {224, 8, 177, 25}},
      {"GroupBox3", Form2->GroupBox3, Form2, {112, 352, 249, 41}},
      {"Edit9", Form2->Edit9, Form2->GroupBox3, {8, 16, 73, 21}},
      {"Button3", Form2->Button3, Form2->GroupBox3, {88, 16, 41, 17}},
      {"Edit10", Form2->Edit10, Form2->GroupBox3, {136, 16, 81, 21}},
      {"Button4", Form2->Button4, Form2, {408, 8, 129, 25}},
      {"Button5", Form2->Button5, Form2, {0, 360, 105, 25}},
      // The kind of traverse, in the column the window grew by.
      {"KindGroup", Form2->KindGroup, Form2, {544, 8, 185, 177}},
      {"KindBox", Form2->KindBox, Form2->KindGroup, {8, 16, 169, 21}},
      {"AngleSideBox", Form2->AngleSideBox, Form2->KindGroup, {48, 44, 129, 21}},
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
      {Form2->Label5, Form2, {0, 0}, "Привязочный угол"},
      {Form2->Label6, Form2, {0, 16}, "Гр."},
      {Form2->Label7, Form2, {0, 48}, "М."},
      {Form2->Label8, Form2, {0, 80}, "С."},
      {Form2->Label1, Form2->GroupBox1, {16, 24}, "Xa"},
      {Form2->Label2, Form2->GroupBox1, {16, 48}, "Ya"},
      {Form2->Label3, Form2->GroupBox1, {16, 72}, "Xb"},
      {Form2->Label4, Form2->GroupBox1, {16, 96}, "Yb"},
      {Form2->Label9, Form2, {0, 136}, "Количество вершин хода (включая пункт B):"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->pos(), c.position) << c.text;
    EXPECT_EQ(c.label->parentWidget(), c.parent) << c.text;
    EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
    // Sized to its text: nothing cut off.
    EXPECT_GE(c.label->width(), c.label->fontMetrics().horizontalAdvance(c.label->text()));
  }
  EXPECT_EQ(Form2->GroupBox1->title(), "Пункты привязки");
  EXPECT_EQ(Form2->GroupBox2->title(), "Горизонтальные углы и горизонтальные проложения");
  EXPECT_EQ(Form2->GroupBox3->title(), "Конвертер DEG -> Градусы, минуты, секунды");
  EXPECT_EQ(Form2->Button1->text(), ">>>ДАЛЕЕ>>>");
  EXPECT_EQ(Form2->Button2->text(), "Занести данные 7 варианта");
  EXPECT_EQ(Form2->Button3->text(), ">>>");
  EXPECT_EQ(Form2->Button4->text(), "Занести из файла");
  EXPECT_EQ(Form2->Button5->text(), "Сохранить в файле");
  for (QPushButton* bold : {Form2->Button1, Form2->Button2, Form2->Button4}) {
    EXPECT_TRUE(bold->font().bold()) << bold->text().toStdString();
  }
  for (QPushButton* plain : {Form2->Button3, Form2->Button5}) {
    EXPECT_FALSE(plain->font().bold()) << plain->text().toStdString();
  }
  // Every field starts empty except the count.
  for (ChangeEdit* edit : {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5,
                           Form2->Edit6, Form2->Edit7, Form2->Edit9, Form2->Edit10}) {
    EXPECT_EQ(edit->Text(), "");
  }
  EXPECT_EQ(Form2->Edit8->Text(), "5");
}

TEST_F(DataEntryLayoutTest, WarningAndExplanationWrapToTheirWidths) {
  QLabel* warning = Form2->Label10;
  QLabel* explanation = Form2->Label11;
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
      Form2->Edit5,   Form2->Edit6,   Form2->Edit7,       Form2->Edit1,       Form2->Edit2,
      Form2->Edit3,   Form2->Edit4,   Form2->Edit8,       Form2->StringGrid1, Form2->Button1,
      Form2->Button2, Form2->Edit9,   Form2->Button3,     Form2->Edit10,      Form2->Button4,
      Form2->Button5, Form2->KindBox, Form2->AngleSideBox};
  Form2->Edit5->setFocus();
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
  EXPECT_EQ(QApplication::focusWidget(), Form2->Edit5);  // round again

  // Shift+Tab from the button after the grid enters it at its last cell.
  Form2->Button1->setFocus();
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
