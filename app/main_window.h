#pragma once
// The main window: the two ways into the program, a new data set and the about window.
// Closing it ends the program, whatever other windows are open.

#include <QWidget>

class QPushButton;

namespace mirvel {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1();

  QPushButton* Button1;  // "Новый набор данных"
  QPushButton* Button3;  // "О программе"

  void FormCreate();
  // Before the window closes and the program ends: the data set's unsaved changes
  // are offered for saving; canClose false keeps the program running.
  void FormCloseQuery(bool& canClose);
  void Button1Click();
  void Button3Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

extern TForm1* Form1;

}  // namespace mirvel
