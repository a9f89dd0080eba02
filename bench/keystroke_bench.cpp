// A keystroke in the plan window's X edit of the selected point, from the key press to
// the finished repaint of the window (the whole plan redrawn and the visible part of it
// painted), against the same keystroke in a bare line edit in a bare window. The keys go
// in as the window system delivers them (QWindow key events through the event loop), on
// the offscreen platform. The two are interleaved key by key, so that a busier moment of
// the machine weighs on both alike; "ratio" (best over best) and "median_ratio" are the
// figures that matter: at most 3.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "app/application.h"
#include "bench/windows_bench_main.h"
#include "core/adjustment.h"
#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "platform/handler.h"
#include "tests/sample_traverse.h"

namespace mirvel {
namespace {

// The built-in sample data set (five vertices round B), adjusted as the program does.
void AdjustSampleTraverse() {
  TraverseStore& store = BenchWindows().data.Store();
  store = SampleTraverse();
  AdjustmentResults results;
  AdjustTraverse(store, results);
}

// Notes the paint of one widget.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

using Clock = std::chrono::steady_clock;

// The last character of the window's focused edit selected (End, Shift+Left, not
// timed), then a digit typed over it; returns the milliseconds from the digit's key
// press until the watched widget has been painted again.
double Keystroke(QWindow* window, PaintWatch& watch, Qt::Key digit) {
  QTest::keyClick(window, Qt::Key_End);
  QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  watch.painted = false;
  const auto start = Clock::now();
  QTest::keyClick(window, digit);
  while (!watch.painted) QCoreApplication::processEvents();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WaitExposed(QWidget* window) {
  window->show();
  while (!window->windowHandle()->isExposed()) QCoreApplication::processEvents();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The typical plan: the sample traverse at 1 px/m with a 10 m grid, A and every label
// shown, the argument's number of points placed by clicks on the picture (the last one
// selected, its X then typed as 9612), its polar stake-out drawn. Keys: the last digit
// of the point's X typed over as 3, then as 2, again and again: each moves the point a
// metre (a pixel), its label and stake-out line, and rewrites its instructions.
void BM_KeystrokeInPointX(benchmark::State& state) {
  AdjustSampleTraverse();
  WaitExposed(BenchWindows().plan);
  const int points = static_cast<int>(state.range(0));
  RunHandler([points] {
    BenchWindows().data.ReplacePoints({});  // the points of an earlier run stay with the plan
    BenchWindows().plan->PreparePlanWindow();
    BenchWindows().plan->showPointACheck->setChecked(true);
    BenchWindows().plan->onNewPointClicked();
    for (int p = 0; p < points; ++p) {
      const QPoint pixel(50 + (p % 20) * 95, 60 + (p / 20) * 125);
      BenchWindows().plan->onPlanMouseDown({Qt::LeftButton, pixel, pixel});
    }
    BenchWindows().plan->onNewPointClicked();
    BenchWindows().plan->pointXEdit->SetText(QStringLiteral("9612"));
  });

  QWidget bare;
  auto* bareEdit = new QLineEdit(&bare);
  bareEdit->setGeometry(10, 10, 121, 21);
  bare.resize(200, 60);
  WaitExposed(&bare);
  bareEdit->setText(QStringLiteral("9612"));

  BenchWindows().plan->pointXEdit->setFocus();
  bareEdit->setFocus();
  // The edit typed into is repainted at every keystroke, in the same pass as whatever
  // else of its window changed (the picture, the memo): its paint ends the keystroke.
  PaintWatch planPaint(BenchWindows().plan->pointXEdit);
  PaintWatch barePaint(bareEdit);

  std::vector<double> plan, line;
  for (auto _ : state) {
    for (const Qt::Key key : {Qt::Key_3, Qt::Key_2}) {
      line.push_back(Keystroke(bare.windowHandle(), barePaint, key));
      plan.push_back(Keystroke(BenchWindows().plan->windowHandle(), planPaint, key));
    }
    state.SetIterationTime((plan.back() + line.back()) / 1000);
  }
  state.counters["plan_ms"] = *std::min_element(plan.begin(), plan.end());
  state.counters["line_edit_ms"] = *std::min_element(line.begin(), line.end());
  state.counters["ratio"] = state.counters["plan_ms"] / state.counters["line_edit_ms"];
  state.counters["median_ratio"] = Median(plan) / Median(line);
}
BENCHMARK(BM_KeystrokeInPointX)
    ->Arg(1)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->UseManualTime();

}  // namespace
}  // namespace mirvel
