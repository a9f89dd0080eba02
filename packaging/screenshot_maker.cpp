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
#include "plan/plan_state.h"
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
  CreateWindows();
  gMainWindow->show();
  bool saved = Save(gMainWindow, out, "main.png");

  Click(gMainWindow->newDataSetButton);   // "Новый набор данных"
  Click(gDataEntryWindow->sampleButton);  // the built-in sample
  saved &= Save(gDataEntryWindow, out, "data-entry.png");

  Click(gDataEntryWindow->nextButton);  // ">>>ДАЛЕЕ>>>": the coordinate sheet and the summary
  saved &= Save(gResultsWindow, out, "results.png");
  // The printed sheet, through the print button and a print-to-file printer; the
  // script turns the page into a picture.
  PrimeNextPrintAnswer(out.filePath(QStringLiteral("printed-sheet.pdf")));
  Click(gResultsWindow->printButton);

  Click(gResultsWindow->nextButton);   // on to the plan
  gPlanWindow->zoomBar->setValue(12);  // 5.76 pixels per metre: the traverse fills the frame
  Click(gPlanWindow->newPointButton);  // new-point mode
  // Three points about the traverse, placed by clicks on the picture.
  const QPoint points[] = {{ImageColumnOf(9100), ImageRowOf(9600)},
                           {ImageColumnOf(9050), ImageRowOf(9575)},
                           {ImageColumnOf(9120), ImageRowOf(9545)}};
  for (const QPoint& p : points) QTest::mouseClick(gPlanWindow->planView, Qt::LeftButton, {}, p);
  Click(gPlanWindow->newPointButton);
  saved &= Save(gPlanWindow, out, "plan.png");

  // The table of the points, and their stake-out sheet from the side nearest to each.
  Click(gPlanWindow->pointsTableButton);
  saved &= Save(gPlanWindow->PointsTable(), out, "points-table.png");
  Click(gPlanWindow->stakeOutSheetButton);
  gPlanWindow->StakeOutSheet()->nearestSideCheck->click();
  saved &= Save(gPlanWindow->StakeOutSheet(), out, "stake-out-sheet.png");

  Click(gMainWindow->aboutButton);  // "О программе"
  saved &= Save(gAboutWindow, out, "about.png");
  DestroyWindows();
  return saved ? 0 : 1;
}
