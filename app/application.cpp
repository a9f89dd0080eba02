#include "app/application.h"

#include <QApplication>
#include <QLocale>

#include "app/about_window.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/fonts.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"
#include "results/results_window.h"

namespace mirvel {
namespace {

// Each window folder is a library that knows only the layers below it (the platform
// and the core), never another window; the ways between the windows are made here:
// the data entry's hand-over to the results, the results' way back to the data entry
// and on to the plan.
void ConnectWindows() {
  Form2->HandOver = [] {
    ShowWindow(Form3);
    ComputationPass();
  };
  Form3->ReturnToEntry = [] { Form2->show(); };
  Form3->GoToPlan = [] {
    Form4->show();
    PreparePlanWindow();
  };
}

}  // namespace

void SetUpApplication(QApplication& application) {
  // The X11 class name only: a display name would be appended to every caption.
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  application.setFont(DefaultFont());
  // Only the main window's close box ends the program (TForm1::closeEvent); closing
  // the last visible secondary window only hides it.
  QApplication::setQuitOnLastWindowClosed(false);
  SetUpNumbers();
}

void SetUpNumbers() { SetDecimalSeparator(QLocale::system().decimalPoint().toStdString()); }

void CreateWindows() {
  // Each constructor sets its program-wide variable first and then runs its creation
  // handler, so Form1 ... Form4 already exist while the later ones are created.
  new TForm1();
  new TForm2();
  new TForm3();
  new TForm4();
  new TForm5();
  ConnectWindows();
}

void OpenFileAtStart(const QString& path) {
  RunHandler([&path] {
    Form1->Button1Click();
    Form2->OpenFileAtStart(path);
  });
}

void DestroyWindows() {
  delete Form5;
  delete Form4;
  delete Form3;
  delete Form2;
  delete Form1;
  Form5 = nullptr;
  Form4 = nullptr;
  Form3 = nullptr;
  Form2 = nullptr;
  Form1 = nullptr;
}

}  // namespace mirvel
