#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>

#include "app/about_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/handler.h"
#include "platform/window_placement.h"
#include "results/results_window.h"

namespace mirvel {

MainWindow* gMainWindow = nullptr;

MainWindow::MainWindow() {
  gMainWindow = this;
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
  // The window as it was made, or as the last new data set left it, is new already.
  // Отмена keeps the data set, shown as it is.
  if (!gDataEntryWindow->IsFresh() && gDataEntryWindow->ConfirmDataSaved()) {
    gDataEntryWindow->StartNewDataSet();
    // The results and the plan of the data set before go with it.
    if (gResultsWindow != nullptr) gResultsWindow->hide();
    if (gPlanWindow != nullptr) gPlanWindow->hide();
  }
  ShowWindow(gDataEntryWindow);
}

void MainWindow::onAboutClicked() { ShowWindow(gAboutWindow); }

void MainWindow::onCloseQuery(bool& canClose) { canClose = gDataEntryWindow->ConfirmDataSaved(); }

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
