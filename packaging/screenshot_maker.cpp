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
  Form1->show();
  bool saved = Save(Form1, out, "main.png");

  Click(Form1->Button1);  // "Новый набор данных"
  Click(Form2->Button2);  // the built-in sample
  saved &= Save(Form2, out, "data-entry.png");

  Click(Form2->Button1);  // ">>>ДАЛЕЕ>>>": the coordinate sheet and the summary
  saved &= Save(Form3, out, "results.png");
  // The printed sheet, through the print button and a print-to-file printer; the
  // script turns the page into a picture.
  PrimeNextPrintAnswer(out.filePath(QStringLiteral("printed-sheet.pdf")));
  Click(Form3->PrintButton);

  Click(Form3->Button2);            // on to the plan
  Form4->ScrollBar1->setValue(12);  // 5.76 pixels per metre: the traverse fills the frame
  Click(Form4->SpeedButton1);       // new-point mode
  // Three points about the traverse, placed by clicks on the picture.
  const QPoint points[] = {{ImageColumnOf(9100), ImageRowOf(9600)},
                           {ImageColumnOf(9050), ImageRowOf(9575)},
                           {ImageColumnOf(9120), ImageRowOf(9545)}};
  for (const QPoint& p : points) QTest::mouseClick(Form4->Image1, Qt::LeftButton, {}, p);
  Click(Form4->SpeedButton1);
  saved &= Save(Form4, out, "plan.png");

  // The table of the points, and their stake-out sheet from the side nearest to each.
  Click(Form4->PointsTableButton);
  saved &= Save(Form4->PointsTable(), out, "points-table.png");
  Click(Form4->StakeOutSheetButton);
  Form4->StakeOutSheet()->NearestSideBox->click();
  saved &= Save(Form4->StakeOutSheet(), out, "stake-out-sheet.png");

  Click(Form1->Button3);  // "О программе"
  saved &= Save(Form5, out, "about.png");
  DestroyWindows();
  return saved ? 0 : 1;
}
