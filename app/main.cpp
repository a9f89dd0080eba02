#include "app/application.h"
#include "app/main_window.h"
#include "platform/guarded_application.h"

int main(int argc, char* argv[]) {
  mirvel::GuardedApplication application(argc, argv);
  mirvel::SetUpApplication(application);
  mirvel::CreateWindows();
  mirvel::Form1->show();
  const int code = application.exec();
  mirvel::DestroyWindows();
  return code;
}
