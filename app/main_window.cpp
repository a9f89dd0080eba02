#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

#include "app/about_window.h"
#include "entry/data_entry_window.h"
#include "platform/handler.h"
#include "platform/window_placement.h"

namespace mirvel {

TForm1* Form1 = nullptr;

TForm1::TForm1() {
  Form1 = this;
  setWindowTitle(QStringLiteral("Замкнутый теодолитный ход"));

  Button1 = new QPushButton(QStringLiteral("Новый набор данных"), this);
  Button1->setGeometry(0, 0, 153, 25);
  Button3 = new QPushButton(QStringLiteral("О программе"), this);
  Button3->setGeometry(160, 0, 145, 25);
  setTabOrder(Button1, Button3);

  // The window is as large as its two buttons.
  PlaceDesignedWindow(this, QSize(305, 25));

  ConnectHandler(Button1, &QPushButton::clicked, this, [this](auto&&...) { Button1Click(); });
  ConnectHandler(Button3, &QPushButton::clicked, this, [this](auto&&...) { Button3Click(); });
  RunHandler([this] { FormCreate(); });
}

void TForm1::FormCreate() {}

void TForm1::Button1Click() { ShowWindow(Form2); }

void TForm1::Button3Click() { ShowWindow(Form5); }

void TForm1::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The main window's close box ends the event loop even while other windows are
  // open; they disappear with the program.
  QCoreApplication::quit();
}

}  // namespace mirvel
