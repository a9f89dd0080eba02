// The table of points and the plan as one list: edits in either show in the other at
// once, rows added, deleted and moved, and point lists read from the clipboard and from
// files. The traverse (100, 100), (200, 100), (150, 300) centres the view on ground
// (150, 200): at 1 px/m column = Y + 800 and row = 1150 - X.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "plan/points_table_window.h"
#include "platform/change_edit.h"
#include "platform/field_message.h"
#include "platform/file_dialogs.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class PointsTableTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    SetTraverse({{100, 100}, {200, 100}, {150, 300}});
    EnterPlan();
  }
  PointsTableWindow& OpenTable() {
    Click(Windows().plan->pointsTableButton);
    PointsTableWindow* table = Windows().plan->PointsTable();
    EXPECT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // Opened in front and active, so the keys typed into its cells reach them.
    EXPECT_TRUE(QTest::qWaitForWindowActive(table));
    return *table;
  }
  // Every row as "number|name|X|Y".
  QStringList Rows() const {
    const QAbstractItemModel* model = Windows().plan->PointsTable()->pointsView->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
      rows << cells.join('|');
    }
    return rows;
  }
  // A click on a cell, then the text typed into it key by key and Enter.
  void TypeIntoCell(int row, int column, const QString& text) {
    QTableView* view = Windows().plan->PointsTable()->pointsView;
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(view->currentIndex().row(), row);
    // The first key opens the cell's editor with itself; the rest go to the editor.
    QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(text[0]), Qt::NoModifier);
    for (qsizetype i = 1; i < text.size(); ++i) {
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                          QString(text[i]), Qt::NoModifier);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The view commits an Enter later, queued; the focus then returns to it.
    ASSERT_TRUE(QTest::qWaitFor([view] { return QApplication::focusWidget() == view; }));
  }
  void ClickRow(int row) {
    QTableView* view = Windows().plan->PointsTable()->pointsView;
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }
};

TEST_F(PointsTableTest, TableAndPlanShowOneList) {
  ToggleNewPointMode();
  PlacePoint({50, 300});
  PlacePoint({30, 350});
  ToggleNewPointMode();
  OpenTable();
  EXPECT_EQ(Rows(), QStringList({"1||50|300", "2||30|350"}));
  EXPECT_EQ(Windows().plan->PointsTable()->pointsView->currentIndex().row(), 1);

  // A row chosen in the table is the point chosen on the plan.
  ClickRow(0);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 1);
  EXPECT_EQ(Windows().plan->pointCombo->currentText(), "Точка 1");
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "50");

  // Typed in the table: the point moves on the plan and in the edits.
  TypeIntoCell(0, PointsTableModel::kXColumn, "60,5");
  EXPECT_EQ(Data().Point(1).X, 60.5);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "60,5");
  EXPECT_EQ(Pixel(Windows().plan->ImageColumnOf(300) - 2, Windows().plan->ImageRowOf(60.5) - 2),
            kRedPixel);
  TypeIntoCell(0, PointsTableModel::kNameColumn, "Колышек");
  EXPECT_EQ(Data().PointName(1), "Колышек");
  EXPECT_EQ(Windows().plan->pointCombo->itemText(0), "Точка 1 (Колышек)");

  // Typed in the plan: the table follows at every key.
  TypeInto(Windows().plan->pointYEdit, "31");
  EXPECT_EQ(Rows()[0], "1|Колышек|60,5|31");
  // And the plan's choice moves the table's current row.
  ChooseEntry(Windows().plan->pointCombo, 1);
  EXPECT_EQ(Windows().plan->PointsTable()->pointsView->currentIndex().row(), 1);
}

TEST_F(PointsTableTest, ANumberThatIsNoNumberKeepsThePointAndMarksTheCell) {
  SetPoints({{"", 50, 300}});
  PointsTableWindow& table = OpenTable();
  TypeIntoCell(0, PointsTableModel::kYColumn, "3O0");
  // No box: the cell is outlined and the message stands at the window's foot.
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(table.fieldMessages->CellMarked(table.pointsView, 0, PointsTableModel::kYColumn));
  EXPECT_EQ(table.fieldMessages->Line()->text(),
            "В строке 1 графы «Y» не число: «3O0». Введите число, например 9590,70.");
  EXPECT_FALSE(table.fieldMessages->Line()->isHidden());
  EXPECT_EQ(Data().Point(1).Y, 300);
  EXPECT_EQ(Rows(), QStringList({"1||50|300"}));
  // A good number clears the mark.
  TypeIntoCell(0, PointsTableModel::kYColumn, "310");
  EXPECT_EQ(Data().Point(1).Y, 310);
  EXPECT_FALSE(table.fieldMessages->CellMarked(table.pointsView, 0, PointsTableModel::kYColumn));
  EXPECT_TRUE(table.fieldMessages->Line()->isHidden());
}

TEST_F(PointsTableTest, RowsAddedDeletedAndMoved) {
  SetPoints({{"A", 50, 300}, {"B", 30, 350}, {"C", 250, 400}});
  PointsTableWindow& table = OpenTable();
  ClickRow(0);

  // Added after the current row, in the middle of the view, chosen and open for typing.
  Click(table.addButton);
  EXPECT_EQ(Data().PointCount(), 4);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 2);
  EXPECT_EQ(Rows()[1], "2||150|200");
  EXPECT_EQ(table.pointsView->currentIndex().column(), PointsTableModel::kXColumn);
  EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

  // Point C moved up twice: it becomes number 2 and stays chosen.
  ClickRow(3);
  ASSERT_EQ(Windows().plan->SelectedPointNumber(), 4);
  Click(table.upButton);
  Click(table.upButton);
  EXPECT_EQ(Rows(), QStringList({"1|A|50|300", "2|C|250|400", "3||150|200", "4|B|30|350"}));
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 2);
  EXPECT_EQ(table.pointsView->currentIndex().row(), 1);
  EXPECT_EQ(Windows().plan->pointCombo->currentText(), "Точка 2 (C)");
  Click(table.downButton);
  EXPECT_EQ(Rows()[2], "3|C|250|400");
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 3);

  // Deleted: the later points are renumbered, the one taking its number is chosen.
  Click(table.deleteButton);
  EXPECT_EQ(Rows(), QStringList({"1|A|50|300", "2||150|200", "3|B|30|350"}));
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 3);
  EXPECT_EQ(Windows().plan->pointCombo->count(), 3);
  EXPECT_NE(Pixel(Windows().plan->ImageColumnOf(400) - 2, Windows().plan->ImageRowOf(250) - 2),
            kBluePixel);
}

TEST_F(PointsTableTest, DeleteAllFromTheTable) {
  SetPoints({{"A", 50, 300}, {"B", 30, 350}});
  PointsTableWindow& table = OpenTable();
  PrimeNextAnswer(Answer::Yes);
  Click(table.deleteAllButton);
  EXPECT_EQ(Messages().Texts(), QStringList({"Удалить все точки плана (всего: 2)?"}));
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(table.countLabel->text(), "Точек: 0 из 300.");
}

TEST_F(PointsTableTest, PointsFromTheClipboard) {
  SetPoints({{"A", 50, 300}});
  PointsTableWindow& table = OpenTable();
  QGuiApplication::clipboard()->setText("Имя\tX\tY\nУгол 1\t60,25\t310\n\t70.5\t320\n");
  ASSERT_FALSE(Windows().dataEntry->DataChanged());
  Click(table.importClipboardButton);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(Windows().dataEntry->DataChanged());  // the points belong to the data set
  EXPECT_EQ(Rows(), QStringList({"1|A|50|300", "2|Угол 1|60,25|310", "3||70,5|320"}));
  EXPECT_EQ(table.countLabel->text(), "Точек: 3 из 300. Добавлено: 2.");
  EXPECT_EQ(Windows().plan->pointCombo->count(), 3);
  EXPECT_EQ(Pixel(Windows().plan->ImageColumnOf(320) - 2, Windows().plan->ImageRowOf(70.5) - 2),
            kBluePixel);

  // A bad line: refused with its number, nothing added.
  QGuiApplication::clipboard()->setText("80;330\n90;340;350;360\n");
  Click(table.importClipboardButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Строка 2: ожидается «имя; X; Y» или «X; Y». Точки не импортированы."}));
  EXPECT_EQ(Data().PointCount(), 3);

  // Ctrl+V in the table does the same.
  Messages().Clear();
  QGuiApplication::clipboard()->setText("80 330\n");
  table.pointsView->setFocus();
  QTest::keyClick(table.pointsView, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Data().PointCount(), 4);
}

// A name longer than the data set's file can take back is refused where it enters:
// typed into the table (the point keeps its name) or pasted in a list (nothing added).
TEST_F(PointsTableTest, ANameLongerThan200CharactersIsRefused) {
  SetPoints({{"A", 50, 300}});
  PointsTableWindow& table = OpenTable();
  const QString longest(200, QChar(u'ж'));
  TypeIntoCell(0, PointsTableModel::kNameColumn, longest + "ж");
  // Typed: said at the cell, without a box.
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(table.fieldMessages->Text(), "Имя точки длиннее 200 знаков.");
  EXPECT_TRUE(table.fieldMessages->CellMarked(table.pointsView, 0, PointsTableModel::kNameColumn));
  EXPECT_EQ(Data().PointName(1), "A");
  TypeIntoCell(0, PointsTableModel::kNameColumn, longest);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_FALSE(table.fieldMessages->CellMarked(table.pointsView, 0, PointsTableModel::kNameColumn));
  EXPECT_EQ(Data().PointName(1), longest);

  QGuiApplication::clipboard()->setText("Б;1;2\n" + longest + "ж;3;4\n");
  Click(table.importClipboardButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Строка 2: имя точки длиннее 200 знаков. Точки не импортированы."}));
  EXPECT_EQ(Data().PointCount(), 1);
}

TEST_F(PointsTableTest, NoImportBeyond300Points) {
  std::vector<DesignPoint> points(299, DesignPoint{"", 50, 300});
  SetPoints(points);
  PointsTableWindow& table = OpenTable();
  QGuiApplication::clipboard()->setText("1;2\n3;4\n");
  Click(table.importClipboardButton);
  EXPECT_EQ(Messages().Texts(), QStringList({"Нельзя установить больше 300 точек."}));
  EXPECT_EQ(Data().PointCount(), 299);
  QGuiApplication::clipboard()->setText("1;2\n");
  Messages().Clear();
  Click(table.importClipboardButton);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(Data().PointCount(), 300);
  Click(table.addButton);
  EXPECT_EQ(Messages().Texts(), QStringList({"Нельзя установить больше 300 точек."}));
  EXPECT_EQ(Data().PointCount(), 300);
}

struct FileCase {
  const char* name;
  QByteArray bytes;
};

TEST_F(PointsTableTest, PointsFromFilesInEitherEncoding) {
  const QString list = QStringLiteral("№;X;Y\r\nУгол дома;9620,5;9080\r\n;9630;9090,25\r\n");
  QStringEncoder windows1251("windows-1251");
  const FileCase cases[] = {
      {"utf-8", list.toUtf8()},
      {"utf-8 with a byte-order mark", "\xEF\xBB\xBF" + list.toUtf8()},
      {"windows-1251", windows1251.encode(list)},
  };
  QTemporaryDir folder;
  PointsTableWindow& table = OpenTable();
  for (const FileCase& c : cases) {
    SetPoints({});
    const QString path = folder.filePath("points.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    PrimeNextFileAnswer(path);
    Click(table.importFileButton);
    EXPECT_TRUE(Messages().Texts().isEmpty()) << c.name;
    EXPECT_EQ(Rows(), QStringList({"1|Угол дома|9620,5|9080", "2||9630|9090,25"})) << c.name;
  }
  // A cancelled dialog reads nothing; a bad file names its line.
  PrimeNextFileAnswer(std::nullopt);
  Click(table.importFileButton);
  EXPECT_EQ(Data().PointCount(), 2);
  QFile bad(folder.filePath("bad.txt"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("1 2\n3 x\n");
  bad.close();
  PrimeNextFileAnswer(bad.fileName());
  Click(table.importFileButton);
  EXPECT_EQ(Messages().Texts(), QStringList({"Строка 2: Y «x» не число. Точки не импортированы."}));
  EXPECT_EQ(Data().PointCount(), 2);
}

}  // namespace
}  // namespace mirvel
