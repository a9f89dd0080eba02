#pragma once
// The data-entry window shown and active, and the user's ways of acting on it.

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "entry/data_entry_window.h"
#include "platform/change_edit.h"
#include "platform/string_grid.h"
#include "tests/gui_test_support.h"

namespace mirvel {

class EntryTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Windows().dataEntry->show();
    QApplication::setActiveWindow(Windows().dataEntry);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().dataEntry));
  }

  static StringGrid* Grid() { return Windows().dataEntry->traverseGrid; }

  // Clicks into the edit, replaces its text by typing, and leaves the focus there.
  static void TypeInto(ChangeEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, text);
    }
  }

  // Types the count into vertexCountEdit and presses Enter, as a user sizing the grid.
  static void EnterCount(const QString& text) {
    TypeInto(Windows().dataEntry->vertexCountEdit, text);
    QTest::keyClick(Windows().dataEntry->vertexCountEdit, Qt::Key_Return);
  }

  static void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // The labels of rows 1 ... RowCount - 1.
  static QStringList RowLabels() {
    QStringList labels;
    for (int row = 1; row < Grid()->RowCount(); ++row) labels << Grid()->Cell(0, row);
    return labels;
  }

  // Fills the data cells of rows first ... last with texts telling their place.
  static void FillRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
      for (int column = 1; column <= 4; ++column) {
        Grid()->SetCell(column, row, QString("r%1c%2").arg(row).arg(column));
      }
    }
  }
};

}  // namespace mirvel
