#pragma once
// Shared by the GUI tests: the five windows created as at start-up for each test, and
// the boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <memory>

#include "platform/message_box.h"

namespace mirvel {

// Creates Form1 ... Form5 before each test, with an empty store and no remembered
// choices, as at start-up, and destroys them after it; message boxes are recorded in
// Messages().
class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  MessageLog& Messages() { return *messages_; }

 private:
  std::unique_ptr<MessageLog> messages_;
};

}  // namespace mirvel

#include <ostream>

#include <QString>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
