// The unsaved-changes question: asked before typed data would be lost (a file or the
// sample loaded over it, the program closed), with each answer primed in advance.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/main_window.h"
#include "platform/file_dialogs.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

// Drives the data-entry window by clicks and keys, then checks which messages appeared and which
// data set the window was left with. The degrees of the tie angle tell the data sets apart: 147 is
// the sample, 100 the file SetUp saves and 120 the change typed by TypeChange. Answers to the
// question and to the file dialogs must be primed before the click or close that opens them. The
// message log runs on across steps, so it is cleared before a case and compared as a whole after
// it.
const char kQuestion[] = "Сохранить изменения исходных данных?";
// Expected after the question when "Да" leads to a save dialog that is then cancelled.
const char kChooseValidPath[] = "Выберите корректный путь к файлу!";

class UnsavedChangesTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no case runs without a folder to
    // save in.
    ASSERT_TRUE(dir.isValid());
    // A file to load: the sample with another tie angle.
    Click(Windows().dataEntry->sampleButton);
    Windows().dataEntry->tieDegreesEdit->SetText("100");
    // The name has no extension, yet the tests load "other.thv": saving adds it.
    PrimeNextFileAnswer(Path("other"));
    Click(Windows().dataEntry->saveButton);  // saved: no question for the sample
    Click(Windows().dataEntry->sampleButton);
    ASSERT_FALSE(Windows().dataEntry->DataChanged());
    Messages().Clear();
  }

  QString Path(const QString& name) const { return dir.filePath(name); }

  // The user types over the tie angle's degrees.
  static void TypeChange() { TypeInto(Windows().dataEntry->tieDegreesEdit, "120"); }

  // Primes the file dialog only, so it suits a window without unsaved changes; otherwise the
  // question, left unanswered, counts as Отмена and nothing is loaded.
  static void Load(const QString& path) {
    PrimeNextFileAnswer(path);
    Click(Windows().dataEntry->loadButton);
  }

  // gtest builds a new fixture for each test, so files saved by one test are not there for the
  // next.
  QTemporaryDir dir;
};

TEST_F(UnsavedChangesTest, WhatCountsAsAChange) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing and reach the window
    // through static helpers.
    void (*act)();
    bool changed;
  };
  const Case cases[] = {
      {"nothing done", [] {}, false},
      {"a field typed into", [] { TypeInto(Windows().dataEntry->pointAXEdit, "1"); }, true},
      {"a cell typed into",
       [] {
         QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(2, 2).center());
         // The digit goes to the grid, but Return goes to whatever has the focus by then, the
         // cell's editor if typing opened one.
         QTest::keyClick(Grid(), Qt::Key_7);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       },
       true},
      {"a cell opened and left as it was",
       [] {
         QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {},
                            Grid()->CellRect(2, 2).center());
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       },
       false},
      {"a block pasted",
       [] {
         // Tabs part columns and line breaks part rows: pasted at column 1, row 1, this puts 1 and
         // 2 in row 1 and 3 and 4 in row 2.
         QGuiApplication::clipboard()->setText("1\t2\n3\t4");
         QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(1, 1).center());
         QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
       },
       true},
      {"the count changed", [] { EnterCount("6"); }, true},
      {"the converter used",
       [] {
         TypeInto(Windows().dataEntry->converterDegreesEdit, "30,5");
         Click(Windows().dataEntry->convertButton);
       },
       false},
  };
  for (const Case& c : cases) {
    // The case before may have left a change, and the sample would then ask; "Нет" drops it.
    if (Windows().dataEntry->DataChanged()) PrimeNextAnswer(Answer::No);
    Windows().dataEntry->show();
    // QApplication::focusWidget() is null while no window of the program is active, and some cases
    // send keys to it.
    QApplication::setActiveWindow(Windows().dataEntry);
    Click(Windows().dataEntry->sampleButton);
    // Without a clean start, a change left over would let the cases expecting true pass by
    // themselves.
    ASSERT_FALSE(Windows().dataEntry->DataChanged()) << c.name;
    c.act();
    EXPECT_EQ(Windows().dataEntry->DataChanged(), c.changed) << c.name;
  }
}

TEST_F(UnsavedChangesTest, ZerosOfTheHandOverAreNoChange) {
  // Empty fields and cells are completed with "0", which means what they meant.
  QFile file(Path("empty.thv"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Three blank lines for the tie angle, 1 to 4 for the coordinates of A and B, the count 2, then
  // eight blank lines: two rows of four cells.
  file.write("\r\n\r\n\r\n1\r\n2\r\n3\r\n4\r\n2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  file.close();
  Load(Path("empty.thv"));
  Click(Windows().dataEntry->nextButton);
  EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), "0");
  // Column 4 of row 2 is the last cell the count of 2 covers, so the completion reached the end of
  // the grid.
  EXPECT_EQ(Grid()->Cell(4, 2), "0");
  EXPECT_FALSE(Windows().dataEntry->DataChanged());
  EXPECT_EQ(Messages().Texts(), QStringList());
}

TEST_F(UnsavedChangesTest, LoadingAFileOverChanges) {
  struct Case {
    const char* name;
    Answer answer;
    std::optional<QString> saveAs;  // the save dialog's answer after Да
    bool loaded;
    QStringList messages;
    const char* degrees;  // tieDegreesEdit afterwards: "100" from the file, "120" as typed
  };
  // The case that saves over "other" must stay last: it leaves 120 in that file, while the cases
  // before it expect to load 100.
  const Case cases[] = {
      {"Да saves, then loads", Answer::Yes, Path("typed"), true, {kQuestion}, "100"},
      {"Да with the save cancelled",
       Answer::Yes,
       std::nullopt,
       false,
       {kQuestion, kChooseValidPath},
       "120"},
      {"Нет loads", Answer::No, {}, true, {kQuestion}, "100"},
      {"Отмена changes nothing", Answer::Cancel, {}, false, {kQuestion}, "120"},
      // Saved over the very file to be loaded: what is loaded is what was saved.
      {"Да saves over the file, then loads it",
       Answer::Yes,
       Path("other"),
       true,
       {kQuestion},
       "120"},
  };
  for (const Case& c : cases) {
    if (Windows().dataEntry->DataChanged()) PrimeNextAnswer(Answer::No);
    Click(Windows().dataEntry->sampleButton);
    // Removed so that finding it after the click proves this very case saved it.
    QFile::remove(Path("typed.thv"));
    Messages().Clear();
    TypeChange();
    PrimeNextFileAnswer(Path("other.thv"));
    PrimeNextAnswer(c.answer);
    // With "Да" one click passes through two file dialogs, so a second path is primed; nullopt
    // stands for a cancelled save.
    if (c.answer == Answer::Yes) PrimeNextFileAnswer(c.saveAs);
    Click(Windows().dataEntry->loadButton);
    EXPECT_EQ(Messages().Texts(), c.messages) << c.name;
    EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), c.degrees) << c.name;
    EXPECT_EQ(Windows().dataEntry->DataChanged(), !c.loaded) << c.name;
    // An empty saveAs compares unequal to any path, so the file is expected only where "typed" was
    // chosen.
    EXPECT_EQ(QFile::exists(Path("typed.thv")), c.saveAs == Path("typed")) << c.name;
  }
  // What "Да" saved is the typed data set.
  Load(Path("typed.thv"));
  EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), "120");
}

TEST_F(UnsavedChangesTest, NoQuestionWhenNothingChangedSince) {
  Load(Path("other.thv"));  // over the sample
  TypeChange();
  PrimeNextFileAnswer(Path("saved"));
  Click(Windows().dataEntry->saveButton);  // saved: nothing left to lose
  Load(Path("other.thv"));
  Click(Windows().dataEntry->sampleButton);
  // The log was last cleared in SetUp, so this covers both loads, the save and the sample at once.
  EXPECT_EQ(Messages().Texts(), QStringList());
  EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), "147");
}

TEST_F(UnsavedChangesTest, TheSampleOverChanges) {
  TypeChange();
  Click(Windows().dataEntry->sampleButton);  // no answer primed: Отмена
  EXPECT_EQ(Messages().Texts(), QStringList({kQuestion}));
  EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), "120");
  PrimeNextAnswer(Answer::No);
  Click(Windows().dataEntry->sampleButton);
  EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), "147");
  EXPECT_FALSE(Windows().dataEntry->DataChanged());
}

TEST_F(UnsavedChangesTest, ClosingTheMainWindow) {
  struct Case {
    const char* name;
    bool change;
    Answer answer;
    std::optional<QString> saveAs;
    bool closed;
    QStringList messages;
  };
  // A save that fails must keep the program open just as a cancelled one does; "missing/folder"
  // does not exist in the temporary folder, so writing there fails.
  const Case cases[] = {
      {"nothing changed", false, Answer::Cancel, {}, true, {}},
      {"Да saves, then closes", true, Answer::Yes, Path("closing"), true, {kQuestion}},
      {"Да with the save cancelled",
       true,
       Answer::Yes,
       std::nullopt,
       false,
       {kQuestion, kChooseValidPath}},
      {"Да with a save that fails",
       true,
       Answer::Yes,
       Path("missing/folder/x"),
       false,
       {kQuestion, "Не удалось записать «" + Path("missing/folder/x.thv") + "»: Нет такой папки."}},
      {"Нет closes", true, Answer::No, {}, true, {kQuestion}},
      {"Отмена keeps the program", true, Answer::Cancel, {}, false, {kQuestion}},
  };
  for (const Case& c : cases) {
    if (Windows().dataEntry->DataChanged()) PrimeNextAnswer(Answer::No);
    Windows().dataEntry->show();
    QApplication::setActiveWindow(Windows().dataEntry);
    Click(Windows().dataEntry->sampleButton);
    // A case that closed the window left it hidden; shown again, its visibility after close()
    // tells something.
    Windows().main->show();
    Messages().Clear();
    if (c.change) TypeChange();
    if (c.change) PrimeNextAnswer(c.answer);
    if (c.answer == Answer::Yes) PrimeNextFileAnswer(c.saveAs);
    // QWidget::close() returns false when the window refuses the close event.
    EXPECT_EQ(Windows().main->close(), c.closed) << c.name;
    EXPECT_EQ(Windows().main->isVisible(), !c.closed) << c.name;
    EXPECT_EQ(Messages().Texts(), c.messages) << c.name;
    // Closing, refused or not, leaves the typed text in the field.
    EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), c.change ? "120" : "147") << c.name;
  }
  QFile saved(Path("closing.thv"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // The file begins with the degrees and minutes of the tie angle: 120 as typed, 13 still from the
  // sample.
  EXPECT_TRUE(saved.readAll().startsWith("120\r\n13\r\n"));
}

}  // namespace
}  // namespace mirvel
