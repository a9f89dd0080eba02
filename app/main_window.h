#pragma once
// The main window: the two ways into the program, a new data set and the about window.
// Closing it ends the program, whatever other windows are open.

#include <QWidget>

class QPushButton;

namespace mirvel {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  MainWindow();

  QPushButton* newDataSetButton;  // "Новый набор данных"
  QPushButton* aboutButton;       // "О программе"

  void onCreate();
  // Before the window closes and the program ends: the data set's unsaved changes
  // are offered for saving; canClose false keeps the program running.
  void onCloseQuery(bool& canClose);
  void onNewDataSetClicked();
  void onAboutClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

extern MainWindow* gMainWindow;

}  // namespace mirvel
