/*
 * Holds the one application a GUI test works on and gives the tests helpers to drive it. SetUp
 * clears remembered state before it builds the application, and Windows() hands that instance out
 * until TearDown destroys it. The remaining helpers show the windows with computed data, run an
 * action under a file size limit, and collect an external program's output.
 */
#include "tests/gui_test_support.h"

#include "app/about_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "entry/data_entry_window.h"
#include "platform/file_dialogs.h"
#include "platform/message_box.h"
#include "platform/preferences.h"
#include "platform/print_dialog.h"
#include "results/results_window.h"

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <stdexcept>

#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace mirvel {
namespace {

// The application of the test that is running; none between tests.
std::unique_ptr<Application> running_application;

}  // namespace

Application& Windows() {
  if (!running_application) throw std::logic_error("no application: not inside a GUI test");
  return *running_application;
}

void WindowsTest::SetUp() {
  messages_ = std::make_unique<MessageLog>();
  SetDecimalSeparator(",");
  ClearPrimedFileAnswers();
  ForgetPreferences();
  ClearPrimedAnswers();
  ForgetExportFolder();
  ClearPrimedPrintAnswers();
  running_application = std::make_unique<Application>();
  // The pointer is already set here, so Windows() also works for code that runs while the windows
  // are being created.
  Windows().CreateWindows();
}

void WindowsTest::TearDown() {
  // Reverse order of SetUp: the message log outlives the application.
  running_application.reset();
  messages_.reset();
}

void ShowEveryWindowWithTheSample() {
  Windows().main->show();
  Windows().dataEntry->show();
  QTest::mouseClick(Windows().dataEntry->sampleButton, Qt::LeftButton);  // the built-in sample
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);    // ">>>ДАЛЕЕ>>>"
  QTest::mouseClick(Windows().results->nextButton, Qt::LeftButton);      // on to the plan
  Windows().dataEntry->show();
  Windows().about->show();
}

void WithFullDisk(std::size_t bytes, const std::function<void()>& action) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limit = saved;
  // Only the soft limit drops; the hard one stays, so an unprivileged process can raise it back.
  limit.rlim_cur = bytes;
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &limit) == 0) {
    action();
  } else {
    ADD_FAILURE() << "cannot limit the size of files written";
  }
  // Limit first, then the handler: the signal stays ignored for as long as the limit holds.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, handler);
}

QString ReaderOutput(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // Also false when the program could not be started; the wait ends after 60 seconds.
  if (!process.waitForFinished(60000)) {
    ADD_FAILURE() << "cannot run " << program.toStdString() << ": "
                  << process.errorString().toStdString();
    return {};
  }
  // The exit code means something only after a normal exit. This failure does not stop the
  // function, so whatever was printed is still returned.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString()
                  << " failed: " << QString::fromUtf8(process.readAllStandardError()).toStdString();
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace mirvel
