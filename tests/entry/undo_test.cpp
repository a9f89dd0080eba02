// Undo and redo in the data entry, as a user does them: real keys into fields and
// cells, a block pasted, the count entered, a file loaded; Ctrl+Z, Ctrl+Shift+Z and
// Ctrl+Y wherever the focus is, and the history's two buttons with the step's name.
#include <gtest/gtest.h>

#include <functional>

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

class UndoTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    // Each case starts from the sample as loaded: nothing to undo before it but itself.
    Click(Window()->sampleButton);
    Messages().Clear();
  }

  static DataEntryWindow* Window() { return Windows().dataEntry; }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  static void Undo() { PressKey(Qt::Key_Z, Qt::ControlModifier); }
  static void Redo() { PressKey(Qt::Key_Y, Qt::ControlModifier); }
  static void TypeIntoFocus(const QString& text) {
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }
  static void ClickCell(int column, int row) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                      Grid()->CellRect(column, row).center());
  }

  // Everything the window shows of the data set: the fields, the kind, the title, the
  // grid's rows and every cell of the rows it can show, hidden ones included.
  static QStringList Shown() {
    QStringList texts;
    for (ChangeEdit* edit :
         {Window()->tieDegreesEdit, Window()->tieMinutesEdit, Window()->tieSecondsEdit,
          Window()->pointAXEdit, Window()->pointAYEdit, Window()->pointBXEdit,
          Window()->pointBYEdit, Window()->vertexCountEdit, Window()->pointCXEdit,
          Window()->pointCYEdit, Window()->pointDXEdit, Window()->pointDYEdit}) {
      texts << edit->Text();
    }
    texts << Window()->kindCombo->currentText() << Window()->windowTitle();
    texts << RowLabels().join(',');
    for (int row = 1; row <= 24; ++row) {
      for (int column = 1; column <= 4; ++column) texts << Grid()->Cell(column, row);
    }
    return texts;
  }

  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir_;
};

// Each edit a user makes is one step named on the buttons; Ctrl+Z (with the focus where
// the edit left it) shows the window as before it, Ctrl+Y as after it.
TEST_F(UndoTest, EachEditIsOneStepUndoneAndRedoneWithTheKeys) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    const char* step;
  };
  const Case cases[] = {
      {"a field typed key by key, the focus still in it",
       [] { TypeInto(Window()->pointAXEdit, "9600,5"); }, "ввод в поле «Xa»"},
      {"a cell typed and committed with Enter",
       [] {
         ClickCell(4, 3);
         TypeIntoFocus("48,5");
         PressKey(Qt::Key_Return);
       },
       "ввод в строке 3 графы «Проложение»"},
      {"a cell being typed into: its text is the step",
       [] {
         ClickCell(2, 5);
         TypeIntoFocus("17");
       },
       "ввод в строке B графы «Измеренный угол, минуты»"},
      {"a block pasted",
       [] {
         QGuiApplication::clipboard()->setText("1\t2\t3\n4\t5\t6\n7\t8\t9\n10\t11\t12\n");
         ClickCell(1, 2);
         PressKey(Qt::Key_V, Qt::ControlModifier);
       },
       "вставка 12 ячеек"},
      {"the count lowered: its rows go, undo brings them back", [] { EnterCount("3"); },
       "количество вершин 3"},
      {"the count raised over rows typed before", [] { EnterCount("7"); }, "количество вершин 7"},
      {"the kind of traverse",
       [] {
         Window()->kindCombo->setFocus();
         PressKey(Qt::Key_Down);
       },
       "вид хода"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrimeNextAnswer(Answer::No);  // the last case's changes are not to be saved
    Click(Window()->sampleButton);
    Messages().Clear();
    const QStringList before = Shown();
    c.edit();
    const QString undoText = QStringLiteral("Отменить: ") + QString::fromUtf8(c.step);
    if (!Grid()->IsEditing()) {
      EXPECT_EQ(Window()->undoButton->text(), undoText);
      EXPECT_TRUE(Window()->undoButton->isEnabled());
    }
    Undo();
    EXPECT_FALSE(Grid()->IsEditing());
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Window()->redoButton->text(),
              QStringLiteral("Повторить: ") + QString::fromUtf8(c.step));
    EXPECT_TRUE(Window()->redoButton->isEnabled());
    const QStringList afterUndo = Shown();
    Redo();
    const QStringList after = Shown();
    EXPECT_NE(after, before);
    EXPECT_EQ(Window()->undoButton->text(), undoText);
    EXPECT_FALSE(Window()->redoButton->isEnabled());
    EXPECT_EQ(Window()->redoButton->text(), "Повторить");
    // Ctrl+Shift+Z redoes as Ctrl+Y does.
    Undo();
    EXPECT_EQ(Shown(), afterUndo);
    PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(), after);
    EXPECT_TRUE(Messages().Texts().isEmpty());
  }
}

// The field's own undo does not run: one Ctrl+Z takes back the whole typing of the
// field, and another the step before it; the sample, the first step, is undone last,
// and then nothing is left: the buttons say so.
TEST_F(UndoTest, StepByStepBackToTheStartAndTheButtons) {
  TypeInto(Window()->pointAYEdit, "1");
  TypeInto(Window()->pointBYEdit, "22");
  EXPECT_EQ(Window()->pointBYEdit->Text(), "22");
  Undo();
  EXPECT_EQ(Window()->pointBYEdit->Text(), "9076,78");
  EXPECT_EQ(Window()->pointAYEdit->Text(), "1");
  EXPECT_EQ(Window()->undoButton->text(), "Отменить: ввод в поле «Ya»");
  Undo();
  EXPECT_EQ(Window()->pointAYEdit->Text(), "8729,04");
  EXPECT_EQ(Window()->undoButton->text(), "Отменить: образец");
  QTest::mouseClick(Window()->undoButton, Qt::LeftButton);
  EXPECT_EQ(Window()->pointAYEdit->Text(), "");
  EXPECT_EQ(Window()->vertexCountEdit->Text(), "5");
  EXPECT_EQ(Grid()->Cell(1, 1), "");
  EXPECT_FALSE(Window()->undoButton->isEnabled());
  EXPECT_EQ(Window()->undoButton->text(), "Отменить");
  QTest::mouseClick(Window()->redoButton, Qt::LeftButton);
  EXPECT_EQ(Grid()->Cell(1, 1), "85");
  EXPECT_EQ(Window()->redoButton->text(), "Повторить: ввод в поле «Ya»");
}

// A file loaded is a step: undone, the data set before it comes back whole (fields,
// grid, kind, C and D, the file's name in the title), as a change not saved.
TEST_F(UndoTest, ALoadIsUndoneToTheDataSetBeforeIt) {
  // A linked traverse saved under a name of its own.
  Window()->kindCombo->setFocus();
  PressKey(Qt::Key_Down);
  TypeInto(Window()->pointCXEdit, "6010,58");
  PrimeNextFileAnswer(Path("linked.thv"));
  Click(Window()->saveButton);
  const QStringList linked = Shown();
  ASSERT_TRUE(Window()->windowTitle().endsWith("linked.thv"));
  // Another file over it.
  QFile other(Path("участок7.thv"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n3\r\n" + QByteArray("0\r\n").repeated(12));
  other.close();
  PrimeNextFileAnswer(Path("участок7.thv"));
  Click(Window()->loadButton);
  Messages().Clear();
  EXPECT_EQ(Window()->windowTitle(), "Ввод данных — участок7.thv");
  EXPECT_EQ(Window()->undoButton->text(), "Отменить: загрузка файла участок7.thv");
  Undo();
  QStringList expected = linked;
  expected[13] += '*';  // the title: the data set before the load is not the file's
  EXPECT_EQ(Shown(), expected);
  EXPECT_TRUE(Window()->DataChanged());
  // The history began with the load: nothing before it is left to undo.
  EXPECT_FALSE(Window()->undoButton->isEnabled());
  Redo();
  EXPECT_EQ(Window()->windowTitle(), "Ввод данных — участок7.thv");
  EXPECT_FALSE(Window()->DataChanged());
}

// Back at the saved state the mark goes (title, question), and the saved file is what
// the window shows again; redone, the change is unsaved once more.
TEST_F(UndoTest, UndoingToTheSavedStateClearsTheMark) {
  PrimeNextFileAnswer(Path("saved.thv"));
  Click(Window()->saveButton);
  const QByteArray saved = Bytes(Path("saved.thv"));
  ClickCell(1, 1);
  TypeIntoFocus("86");
  PressKey(Qt::Key_Return);
  TypeInto(Window()->tieSecondsEdit, "5");
  EXPECT_EQ(Window()->windowTitle(), "Ввод данных — saved.thv*");
  Undo();
  EXPECT_TRUE(Window()->DataChanged());
  Undo();
  EXPECT_FALSE(Window()->DataChanged());
  EXPECT_EQ(Window()->windowTitle(), "Ввод данных — saved.thv");
  // Nothing to ask before the program ends, and nothing kept for recovery.
  EXPECT_TRUE(Window()->ConfirmDataSaved());
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(Window()->Recovery().Path().isEmpty());
  // Saved again from here: the same bytes.
  PrimeNextFileAnswer(Path("again.thv"));
  Click(Window()->saveButton);
  EXPECT_EQ(Bytes(Path("again.thv")), saved);
  Redo();
  EXPECT_TRUE(Window()->DataChanged());
  EXPECT_EQ(Grid()->Cell(1, 1), "86");
}

}  // namespace
}  // namespace mirvel
