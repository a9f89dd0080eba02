#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

#include "platform/handler.h"
#include "platform/window_placement.h"

namespace mirvel {

MainWindow::MainWindow() {
  setWindowTitle(QStringLiteral("Замкнутый теодолитный ход"));

  newDataSetButton = new QPushButton(QStringLiteral("Новый набор данных"), this);
  newDataSetButton->setGeometry(0, 0, 153, 25);
  aboutButton = new QPushButton(QStringLiteral("О программе"), this);
  aboutButton->setGeometry(160, 0, 145, 25);
  setTabOrder(newDataSetButton, aboutButton);

  // The window is as large as its two buttons.
  PlaceDesignedWindow(this, QSize(305, 25));

  ConnectHandler(newDataSetButton, &QPushButton::clicked, this,
                 [this](auto&&...) { onNewDataSetClicked(); });
  ConnectHandler(aboutButton, &QPushButton::clicked, this, [this](auto&&...) { onAboutClicked(); });
  RunHandler([this] { onCreate(); });
}

void MainWindow::onCreate() {}

void MainWindow::onNewDataSetClicked() {
  if (NewDataSet) NewDataSet();
}

void MainWindow::onAboutClicked() {
  if (ShowAbout) ShowAbout();
}

void MainWindow::onCloseQuery(bool& canClose) { canClose = !ConfirmEnd || ConfirmEnd(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // An error of the save keeps the program running, with the data still there.
  bool canClose = false;
  RunHandler([&] { onCloseQuery(canClose); });
  if (!canClose) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
  // The main window's close box ends the event loop even while other windows are
  // open; they disappear with the program.
  QCoreApplication::quit();
}

}  // namespace mirvel
