#pragma once
// Shared by the GUI tests: the five windows created as at start-up for each test, and
// the boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>

#include <QStringList>
#include <QTest>

#include "app/application.h"
#include "platform/message_box.h"

namespace mirvel {

// Creates the application (a new data set and its five windows) before each test, with
// no remembered choices, as at start-up, and destroys it after it; message boxes are
// recorded in Messages().
class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  MessageLog& Messages() { return *messages_; }

 private:
  std::unique_ptr<MessageLog> messages_;
};

// The running test's application: its windows and its data set.
Application& Windows();
inline DataSet& Data() { return Windows().data; }

// Every window as a user sees it once the built-in sample has been computed: the main
// window, the data entry (in front again), the results, the plan and the about window,
// all shown.
void ShowEveryWindowWithTheSample();

// Processes events until condition() holds, for at most five seconds; true when it
// came to hold. The gtest form of QTRY_VERIFY: follow it with the EXPECT that shows
// the values when the wait ran out.
template <class Condition>
bool WaitUntil(Condition condition) {
  return QTest::qWaitFor(condition, 5000);
}

// Runs a program that reads what the program wrote (pdftotext, a CSV or DXF reader in
// Debian's python3) and returns its standard output as UTF-8 text. The test fails when
// the reader is missing or reports an error.
QString ReaderOutput(const QString& program, const QStringList& arguments);
// Debian's python3, which has the readers' modules (csv, ezdxf).
inline const char kSystemPython[] = "/usr/bin/python3";

// Runs action as on a disk that fills up: meanwhile this process may write at most
// bytes to a file, and a write beyond is refused (SIGXFSZ ignored, so the write fails
// with "file too large" as a full disk fails it with "no space" instead of killing the
// process). The limit and the signal's handling are restored afterwards.
void WithFullDisk(std::size_t bytes, const std::function<void()>& action);

}  // namespace mirvel

#include <ostream>

#include <QString>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
