// Main of the GUI tests: a QApplication set up as the program sets up its own, on the
// offscreen platform unless the environment names another.
#include <gtest/gtest.h>

#include "app/application.h"
#include "platform/guarded_application.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  mirvel::GuardedApplication application(argc, argv);
  mirvel::SetUpApplication(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
