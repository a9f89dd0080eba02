// Main of the GUI tests: a QApplication set up as the program sets up its own, on the
// offscreen platform unless the environment names another. Remembered choices go to a
// folder of the test run's own, never to the user's settings.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/application.h"
#include "platform/guarded_application.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  mirvel::GuardedApplication application(argc, argv);
  const QTemporaryDir settingsFolder;
  if (!settingsFolder.isValid()) return 1;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
  // Recovery copies too.
  qputenv("XDG_STATE_HOME", (settingsFolder.path() + "/state").toUtf8());
  mirvel::SetUpApplication(application);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
