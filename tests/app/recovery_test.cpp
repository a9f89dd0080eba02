// Nothing typed is lost: while a data set has unsaved changes the program keeps a
// recovery copy, and the next start after a kill offers it back.
#include <gtest/gtest.h>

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

TEST_F(Recovery, AKilledProgramsTypingIsOfferedBackAndGoesOnSaving) {
  if (qEnvironmentVariableIsSet(kChildVariable)) return TypeAndWaitForTheKill();

  DataFiles files;
  const QString data = files.Write("ход.thv", DataFileBytes(SampleLines()));
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kChildVariable, state_);
  environment.insert(kDataFileVariable, data);
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=Recovery.AKilledProgramsTypingIsOfferedBackAndGoesOnSaving"});
  ASSERT_TRUE(child.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor(
      [&child] {
        child.waitForReadyRead(100);
        return child.peek(1 << 16).contains("ready\n");
      },
      60000))
      << child.readAllStandardError().toStdString();

  // Two programs at once: the running one's copy is its own, not offered here.
  ASSERT_EQ(CopiesInFolder().size(), 1);
  Windows().OfferRecoveryAtStart();
  EXPECT_TRUE(Messages().Texts().isEmpty());

  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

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

// Нет deletes the copy; a data set whose file is named keeps that name.
TEST_F(Recovery, NoDeletesTheCopyAndTheFileNameIsKept) {
  const QString folder = state_ + "/mirvel";
  ASSERT_TRUE(QDir().mkpath(folder));
  DataFiles files;
  const QString data = files.Write("участок.thv", DataFileBytes(SampleLines()));
  for (const Answer answer : {Answer::No, Answer::Yes}) {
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
    PrimeNextAnswer(answer);
    Windows().OfferRecoveryAtStart();
    EXPECT_EQ(Messages().Texts().size(), 1);
    EXPECT_FALSE(QFile::exists(folder + "/1-1.thv"));
    EXPECT_FALSE(QFile::exists(folder + "/1-1.lock"));
  }
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "1,5");
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  EXPECT_EQ(QString::fromStdString(Data().StorePath()), data);
}

}  // namespace
}  // namespace mirvel
