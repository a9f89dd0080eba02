#include "tests/gui_test_support.h"

#include "app/application.h"
#include "core/number_text.h"
#include "core/traverse_data.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/preferences.h"
#include "platform/print_dialog.h"

#include <sys/resource.h>

#include <csignal>

#include <QProcess>

namespace mirvel {

void WindowsTest::SetUp() {
  messages_ = std::make_unique<MessageLog>();
  SetDecimalSeparator(",");
  ClearPrimedFileAnswers();
  ForgetPreferences();
  Store = TraverseStore{};
  ClearPrimedAnswers();
  ForgetExportFolder();
  ClearPrimedPrintAnswers();
  CreateWindows();
}

void WindowsTest::TearDown() {
  DestroyWindows();
  messages_.reset();
}

void WithFullDisk(std::size_t bytes, const std::function<void()>& action) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  limit.rlim_cur = bytes;
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &limit) == 0) {
    action();
  } else {
    ADD_FAILURE() << "cannot limit the size of files written";
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
}

QString ReaderOutput(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) {
    ADD_FAILURE() << "cannot run " << program.toStdString() << ": "
                  << process.errorString().toStdString();
    return {};
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << QString::fromUtf8(process.readAllStandardError()).toStdString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace mirvel
