#pragma once
// The main window: the two ways into the program, a new data set and the about window.
// Closing it ends the program, whatever other windows are open.

#include <functional>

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

  // Where the two buttons lead ("Новый набор данных" first offers the unsaved changes
  // and empties the data set), and what the program's end asks first (the data set's
  // unsaved changes offered for saving; false keeps the program running): set by the
  // application, which owns the windows behind this one.
  std::function<void()> NewDataSet;
  std::function<void()> ShowAbout;
  std::function<bool()> ConfirmEnd;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace mirvel
