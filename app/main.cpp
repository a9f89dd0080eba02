#include <QApplication>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/fonts.h"

int main(int argc, char* argv[]) {
  mirvel::FontConfigurationReader fonts;
  QApplication application(argc, argv);
  mirvel::SetUpApplication(application);
  fonts.Wait();
  mirvel::CreateWindows();
  mirvel::Form1->show();
  const int code = application.exec();
  mirvel::DestroyWindows();
  return code;
}
