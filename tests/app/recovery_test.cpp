// Nothing typed is lost: while a data set has unsaved changes the program keeps a
// recovery copy, and the next start after a kill offers it back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "dataset/recovery_copy.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/string_grid.h"
#include "platform/window_placement.h"
#include "tests/app/command_test_support.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

// Set in the child that types and is then killed: the folder of its copies and the
// data file it opens.
constexpr char kChildVariable[] = "MIRVEL_RECOVERY_TEST_CHILD";
constexpr char kDataFileVariable[] = "MIRVEL_RECOVERY_TEST_FILE";

const std::vector<DesignPoint> kTypedPoints = {{"Колышек 1", 9600.5, 8750.25}, {"", 9590, 8760}};

class Recovery : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    SetDecimalSeparator(",");
    Windows().main->show();
    state_ = qEnvironmentVariableIsSet(kChildVariable) ? qEnvironmentVariable(kChildVariable)
                                                       : folder_.filePath("state");
    before_ = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", state_.toUtf8());
  }
  void TearDown() override {
    WindowsTest::TearDown();
    qputenv("XDG_STATE_HOME", before_);
  }
  QStringList CopiesInFolder() const {
    return QDir(state_ + "/mirvel").entryList({"*.thv"}, QDir::Files);
  }

  // Runs this test program again as the child that types, running the named test with
  // the data file, its copies kept where this one looks for them.
  void StartChild(QProcess& child, const char* test, const QString& dataFile) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildVariable, state_);
    environment.insert(kDataFileVariable, dataFile);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + test});
  }
  static bool WaitUntilReady(QProcess& child) {
    return child.waitForStarted() && QTest::qWaitFor(
                                         [&child] {
                                           child.waitForReadyRead(100);
                                           return child.peek(1 << 16).contains("ready\n");
                                         },
                                         60000);
  }
  static void Kill(QProcess& child) {
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  }

  QTemporaryDir folder_;
  QString state_;
  QByteArray before_;
};

// The child: opens the file, types a coordinate with real keys, fills a cell, sets two
// design points as the plan does, waits for the copy and says so; then waits to be
// killed.
void TypeAndWaitForTheKill() {
  Windows().dataEntry->OpenFileAtStart(qEnvironmentVariable(kDataFileVariable));
  ShowWindow(Windows().dataEntry);
  Windows().dataEntry->pointAXEdit->setFocus();
  Windows().dataEntry->pointAXEdit->selectAll();
  QTest::keyClicks(Windows().dataEntry->pointAXEdit, "1234,5");
  Windows().dataEntry->traverseGrid->SetCell(4, 2, "77,7");
  Windows().dataEntry->MarkDataChanged();
  RunHandler([] { Data().ReplacePoints(kTypedPoints); });
  Windows().plan->MarkPointsEdited();
  // The copy is made at most kRecoveryCopyDelay after the last change.
  QTest::qWait(2 * kRecoveryCopyDelay + 500);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) QTest::qWait(1000);
}

// The child: opens the file, types into a cell with real keys and does not leave it,
// waits, says so; then waits to be killed.
void TypeIntoACellAndWaitForTheKill() {
  Windows().dataEntry->OpenFileAtStart(qEnvironmentVariable(kDataFileVariable));
  ShowWindow(Windows().dataEntry);
  QApplication::setActiveWindow(Windows().dataEntry);
  if (!QTest::qWaitForWindowActive(Windows().dataEntry)) std::abort();
  StringGrid* grid = Windows().dataEntry->traverseGrid;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(4, 3).center());
  // Each key where the keyboard focus is: the first opens the cell, the next goes on.
  for (const char key : {'4', '8'}) QTest::keyClick(QApplication::focusWidget(), key);
  if (!grid->IsEditing()) std::abort();
  // Nothing was committed: the data set is as the file has it.
  if (Windows().dataEntry->DataChanged() || grid->Cell(4, 3) != "36,6") std::abort();
  QTest::qWait(2 * kRecoveryCopyDelay + 500);
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) QTest::qWait(1000);
}

TEST_F(Recovery, AKilledProgramsTypingIsOfferedBackAndGoesOnSaving) {
  if (qEnvironmentVariableIsSet(kChildVariable)) return TypeAndWaitForTheKill();

  DataFiles files;
  const QString data = files.Write("ход.thv", DataFileBytes(SampleLines()));
  QProcess child;
  StartChild(child, "Recovery.AKilledProgramsTypingIsOfferedBackAndGoesOnSaving", data);
  ASSERT_TRUE(WaitUntilReady(child)) << child.readAllStandardError().toStdString();

  // Two programs at once: the running one's copy is its own, not offered here.
  ASSERT_EQ(CopiesInFolder().size(), 1);
  Windows().OfferRecoveryAtStart();
  EXPECT_TRUE(Messages().Texts().isEmpty());

  Kill(child);

  // The next start: the question, and Да restores every text and point as unsaved.
  PrimeNextAnswer(Answer::Yes);
  Windows().OfferRecoveryAtStart();
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts()[0].startsWith("Восстановить несохранённые данные от "))
      << Messages().Texts()[0].toStdString();
  EXPECT_TRUE(Messages().Texts()[0].endsWith("?"));
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "1234,5");
  EXPECT_EQ(Windows().dataEntry->pointAYEdit->Text(), "8729,04");
  EXPECT_EQ(Windows().dataEntry->traverseGrid->Cell(4, 2), "77,7");
  EXPECT_EQ(Data().DesignPoints(), kTypedPoints);
  EXPECT_TRUE(Windows().dataEntry->DataChanged());
  // The killed program's copy is gone; this program keeps its own.
  ASSERT_TRUE(WaitUntil([this] { return CopiesInFolder().size() == 1; }));
  ASSERT_TRUE(WaitUntil([] { return !Windows().dataEntry->Recovery().Path().isEmpty(); }));
  EXPECT_EQ(CopiesInFolder(),
            QStringList{QFileInfo(Windows().dataEntry->Recovery().Path()).fileName()});

  // Saved: no copy is left.
  PrimeNextFileAnswer(files.Path("сохранён.thv"));
  QTest::mouseClick(Windows().dataEntry->saveButton, Qt::LeftButton);
  EXPECT_FALSE(Windows().dataEntry->DataChanged());
  EXPECT_TRUE(CopiesInFolder().isEmpty());
  // Nothing is offered at the next start.
  Messages().Clear();
  Windows().OfferRecoveryAtStart();
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

// Only Нет, confirmed, deletes the copy; put off (Escape, the close box) or not
// confirmed, it is offered again at the next start. A data set whose file is named keeps
// that name.
TEST_F(Recovery, OnlyAConfirmedNoDeletesTheCopyAndTheFileNameIsKept) {
  const QString folder = state_ + "/mirvel";
  ASSERT_TRUE(QDir().mkpath(folder));
  DataFiles files;
  const QString data = files.Write("участок.thv", DataFileBytes(SampleLines()));
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    int questions;
    bool kept;
  };
  const Case cases[] = {
      {"put off", {Answer::Cancel}, 1, true},
      {"Нет, not confirmed", {Answer::No, Answer::No}, 2, true},
      {"Нет, confirmed", {Answer::No, Answer::Yes}, 2, false},
      {"Да", {Answer::Yes}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy as a killed program leaves it: its lock is free.
    QFile copy(folder + "/1-1.thv");
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(DataFileBytes(SampleLines()).replace("9593,15", "1,5"));
    copy.close();
    QFile name(folder + "/1-1.name");
    ASSERT_TRUE(name.open(QIODevice::WriteOnly));
    name.write(data.toUtf8());
    name.close();
    QFile lock(folder + "/1-1.lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();

    Messages().Clear();
    for (const Answer answer : c.answers) PrimeNextAnswer(answer);
    Windows().OfferRecoveryAtStart();
    ASSERT_EQ(Messages().Texts().size(), c.questions);
    if (c.questions == 2) {
      EXPECT_TRUE(Messages().Texts()[1].startsWith("Удалить несохранённые данные от "));
      EXPECT_TRUE(Messages().Texts()[1].endsWith("? Восстановить их будет нельзя."));
    }
    EXPECT_EQ(QFile::exists(folder + "/1-1.thv"), c.kept);
    EXPECT_EQ(QFile::exists(folder + "/1-1.lock"), c.kept);
  }
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "1,5");
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  EXPECT_EQ(QString::fromStdString(Data().StorePath()), data);
}

// A cell typed into and never left, however long ago: the kill loses none of it.
TEST_F(Recovery, ACellStillBeingTypedIntoIsKept) {
  if (qEnvironmentVariableIsSet(kChildVariable)) return TypeIntoACellAndWaitForTheKill();

  DataFiles files;
  const QString data = files.Write("ход.thv", DataFileBytes(SampleLines()));
  QProcess child;
  StartChild(child, "Recovery.ACellStillBeingTypedIntoIsKept", data);
  ASSERT_TRUE(WaitUntilReady(child)) << child.readAllStandardError().toStdString();
  Kill(child);

  PrimeNextAnswer(Answer::Yes);
  Windows().OfferRecoveryAtStart();
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(Windows().dataEntry->traverseGrid->Cell(4, 3), "48");
  EXPECT_EQ(Windows().dataEntry->traverseGrid->Cell(4, 2), "41,26");
  EXPECT_TRUE(Windows().dataEntry->DataChanged());
}

}  // namespace
}  // namespace mirvel
