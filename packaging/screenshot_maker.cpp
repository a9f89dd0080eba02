// Runs the real program offscreen through the sample data set, as a user would with
// the mouse, and saves a picture of each window for the README, and the printed sheet
// as a PDF.
// Usage: screenshot_maker OUT_DIR  (run by tools/screenshots.sh)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/about_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "plan/points_table_window.h"
#include "plan/stake_out_sheet_window.h"
#include "platform/guarded_application.h"
#include "platform/print_dialog.h"
#include "results/results_window.h"

namespace {

bool Save(QWidget* window, const QDir& out, const char* name) {
  QApplication::processEvents();
  return window->grab().save(out.filePath(QString::fromLatin1(name)));
}

void Click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char* argv[]) {
  mirvel::GuardedApplication application(argc, argv);
  if (argc < 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  using namespace mirvel;
  SetUpApplication(application);
  Application windows;
  windows.CreateWindows();
  windows.main->show();
  bool saved = Save(windows.main, out, "main.png");

  Click(windows.main->newDataSetButton);   // "Новый набор данных"
  Click(windows.dataEntry->sampleButton);  // the built-in sample
  saved &= Save(windows.dataEntry, out, "data-entry.png");

  Click(windows.dataEntry->nextButton);  // ">>>ДАЛЕЕ>>>": the coordinate sheet and the summary
  saved &= Save(windows.results, out, "results.png");
  // The printed sheet, through the print button and a print-to-file printer; the
  // script turns the page into a picture.
  PrimeNextPrintAnswer(out.filePath(QStringLiteral("printed-sheet.pdf")));
  Click(windows.results->printButton);

  Click(windows.results->nextButton);   // on to the plan
  windows.plan->zoomBar->setValue(12);  // 5.76 pixels per metre: the traverse fills the frame
  Click(windows.plan->newPointButton);  // new-point mode
  // Three points about the traverse, placed by clicks on the picture.
  const QPoint points[] = {{windows.plan->ImageColumnOf(9100), windows.plan->ImageRowOf(9600)},
                           {windows.plan->ImageColumnOf(9050), windows.plan->ImageRowOf(9575)},
                           {windows.plan->ImageColumnOf(9120), windows.plan->ImageRowOf(9545)}};
  for (const QPoint& p : points) QTest::mouseClick(windows.plan->planView, Qt::LeftButton, {}, p);
  Click(windows.plan->newPointButton);
  saved &= Save(windows.plan, out, "plan.png");

  // The table of the points, and their stake-out sheet from the side nearest to each.
  Click(windows.plan->pointsTableButton);
  saved &= Save(windows.plan->PointsTable(), out, "points-table.png");
  Click(windows.plan->stakeOutSheetButton);
  windows.plan->StakeOutSheet()->nearestSideCheck->click();
  saved &= Save(windows.plan->StakeOutSheet(), out, "stake-out-sheet.png");

  Click(windows.main->aboutButton);  // "О программе"
  saved &= Save(windows.about, out, "about.png");
  windows.DestroyWindows();
  return saved ? 0 : 1;
}
