#include <QApplication>

#include "app/application.h"
#include "app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  mirvel::SetUpApplication(application);
  mirvel::CreateWindows();
  mirvel::Form1->show();
  const int code = application.exec();
  mirvel::DestroyWindows();
  return code;
}
