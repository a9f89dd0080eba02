// One history for the whole data set, through the windows as a user works them: cells
// typed and a block pasted in the data entry, the count changed, points placed and
// dragged on the plan and all deleted; then every step taken back with Ctrl+Z to the
// sample as it was saved, and done again with Ctrl+Y to what was saved before the first
// undo, each end compared with its file byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include "app/main_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/string_grid.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

class UndoEverywhere : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }

  static DataEntryWindow* Entry() { return Windows().dataEntry; }
  static PlanWindow* Plan() { return Windows().plan; }
  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static void Activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  // A cell clicked, typed into and committed with Enter.
  static void TypeIntoCell(int column, int row, const char* text) {
    StringGrid* grid = Entry()->traverseGrid;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(column, row).center());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
    PressKey(Qt::Key_Return);
  }
  // Saved through "Сохранить" under a name in the test's folder; the file's bytes.
  QByteArray Save(const QString& name) {
    Activate(Entry());
    PrimeNextFileAnswer(dir_.filePath(name));
    Click(Entry()->saveButton);
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // A left click on a picture pixel of the plan.
  static void ClickPlan(QPoint pixel) {
    QTest::mouseClick(Plan()->planView, Qt::LeftButton, Qt::NoModifier, pixel);
  }
  static void DragPlan(QPoint from, QPoint by) {
    QTest::mousePress(Plan()->planView, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(Plan()->planView, from + by / 2);
    QTest::mouseMove(Plan()->planView, from + by);
    QTest::mouseRelease(Plan()->planView, Qt::LeftButton, Qt::NoModifier, from + by);
  }

  QTemporaryDir dir_;
};

TEST_F(UndoEverywhere, BackToTheSampleAndForwardToTheEditsByteForByte) {
  Activate(Entry());
  Click(Entry()->sampleButton);
  const QByteArray sample = Save("sample.thv");
  const int start = Data().History().index();

  // The data entry: three cells, a block of four, the count.
  Activate(Entry());
  TypeIntoCell(1, 1, "86");
  TypeIntoCell(4, 2, "51,5");
  TypeIntoCell(3, 3, "30");
  QGuiApplication::clipboard()->setText("1\t2\n3\t4\n");
  StringGrid* grid = Entry()->traverseGrid;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 4).center());
  PressKey(Qt::Key_V, Qt::ControlModifier);
  QTest::mouseClick(Entry()->vertexCountEdit, Qt::LeftButton);
  QTest::keyClick(Entry()->vertexCountEdit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Entry()->vertexCountEdit, "4");
  QTest::keyClick(Entry()->vertexCountEdit, Qt::Key_Return);

  // Computed, and on to the plan: two points placed and dragged, then all deleted.
  Click(Entry()->nextButton);
  Click(Windows().results->nextButton);
  Activate(Plan());
  QTest::mouseClick(Plan()->newPointButton, Qt::LeftButton);
  ClickPlan({1010, 990});
  ClickPlan({1030, 1020});
  QTest::mouseClick(Plan()->newPointButton, Qt::LeftButton);
  DragPlan({1010, 990}, {-15, 5});
  DragPlan({1030, 1020}, {20, 20});
  ASSERT_EQ(Data().PointCount(), 2);
  PrimeNextAnswer(Answer::Yes);
  RunHandler([] { Plan()->DeleteAllPoints(); });
  ASSERT_EQ(Data().PointCount(), 0);
  // 3 cells, the paste, the count, 2 points placed, 2 dragged, all deleted.
  ASSERT_EQ(Data().History().index() - start, 10);
  const QByteArray edited = Save("edited.thv");
  ASSERT_NE(edited, sample);

  // Every step back with Ctrl+Z in the plan.
  Activate(Plan());
  while (Data().History().index() > start) {
    const int before = Data().History().index();
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Data().History().index(), before - 1);
  }
  EXPECT_EQ(Save("undone.thv"), sample);

  // And forward again with Ctrl+Y, in the data entry this time.
  Activate(Entry());
  while (Data().CanRedo()) PressKey(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Save("redone.thv"), edited);

  // Undone and redone back to the file just saved: no unsaved change, nothing asked.
  Activate(Plan());
  PressKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Entry()->DataChanged());
  PressKey(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(Entry()->DataChanged());
  Messages().Clear();
  EXPECT_TRUE(Windows().main->ConfirmEnd());
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

}  // namespace
}  // namespace mirvel
