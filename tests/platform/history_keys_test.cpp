// The keys of a window's history: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y reach the window's
// undo and redo from an edit and from a grid cell's open editor that leave those keys to
// it, and never run the edit's own undo of its text; an edit that keeps them undoes its
// own typing as any line edit does.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "platform/change_edit.h"
#include "platform/history_keys.h"
#include "platform/string_grid.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

class HistoryKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(600, 200);
    passing->setGeometry(10, 10, 100, 21);
    keeping->setGeometry(120, 10, 100, 21);
    grid->setGeometry(10, 40, 500, 120);
    passing->PassHistoryKeys();
    grid->PassHistoryKeys();
    AddHistoryShortcuts(
        &window, [this] { told += "undo;"; }, [this] { told += "redo;"; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Each key goes where the keyboard focus is: into a cell's editor once the first
  // key has opened it.
  static void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  }

  QWidget window;
  ChangeEdit* passing = new ChangeEdit(&window);
  ChangeEdit* keeping = new ChangeEdit(&window);
  StringGrid* grid = new StringGrid(3, 3, &window);
  std::string told;
};

TEST_F(HistoryKeysTest, TheWindowsHistoryWinsOverTheEditsOwnUndo) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* told;
  };
  const Key keys[] = {{Qt::Key_Z, Qt::ControlModifier, "undo;"},
                      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "redo;"},
                      {Qt::Key_Y, Qt::ControlModifier, "redo;"}};
  // From an edit that leaves the keys to the window: its text stays as typed.
  passing->setFocus();
  Type("123");
  for (const Key& key : keys) {
    told.clear();
    QTest::keyClick(passing, key.key, key.modifiers);
    EXPECT_EQ(told, key.told);
    EXPECT_EQ(passing->text(), "123");
  }
  // From a grid cell being typed into: the editor's text stays too.
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 0));
  Type("45");
  ASSERT_TRUE(grid->IsEditing());
  for (const Key& key : keys) {
    told.clear();
    QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
    EXPECT_EQ(told, key.told);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "45");
  }
  // The grid itself, no editor open: no editor opens for the key.
  grid->CommitEdit();
  grid->setFocus();
  told.clear();
  QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(told, "undo;");
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(grid->Cell(1, 1), "45");
}

TEST_F(HistoryKeysTest, AnEditThatKeepsTheKeysUndoesItsOwnTyping) {
  keeping->setFocus();
  Type("78");
  told.clear();
  QTest::keyClick(keeping, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(told, "");
  EXPECT_EQ(keeping->text(), "");
}

}  // namespace
}  // namespace mirvel
