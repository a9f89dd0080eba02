#include "tests/gui_test_support.h"

#include "app/application.h"
#include "core/number_text.h"
#include "core/traverse_data.h"
#include "platform/file_dialogs.h"
#include "platform/preferences.h"

namespace mirvel {

void WindowsTest::SetUp() {
  messages_ = std::make_unique<MessageLog>();
  SetDecimalSeparator(",");
  ClearPrimedFileAnswers();
  ForgetPreferences();
  Store = TraverseStore{};
  CreateWindows();
}

void WindowsTest::TearDown() {
  DestroyWindows();
  messages_.reset();
}

}  // namespace mirvel
