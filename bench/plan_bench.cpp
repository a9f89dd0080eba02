// Redrawing the whole plan, which every change of the view or the options does, against
// the cheapest possible repaint of the same picture: filling the 2000 x 2000 picture
// white. Each iteration times both, one after the other, so that a busier moment of the
// machine weighs on both alike; the "ratio" counter (best redraw over
// best fill) is the figure that matters: at most 2 for the typical plan, at most 2.5
// for every other case (BM_RedrawCase: zoom positions 1 ... 9, grid steps 1,
// 10 and 100, no point or 300, labels on or off, each stake-out method). "again_ratio" is the same
// for a redraw over the same ground (the same view and grid), as a keystroke in the
// point's X or Y edit makes it: only what lies over the ground is drawn again.
//
// The fill is bound by the memory's speed, the redraw's own work (placing pixels,
// chords, labels) by the processor's; where memory is fast against the processor, the
// same redraw shows a higher ratio. So keep work that stalls the processor out of the
// redraw: extended-precision functions with slow argument reduction (the circles'
// sines), switches of the x87 rounding mode (a conversion of long double to int), an
// allocation for every call, a second look-up of the same text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>

#include "app/application.h"
#include "core/adjustment.h"
#include "plan/plan_window.h"
#include "plan/radio_group.h"
#include "platform/canvas.h"
#include "platform/change_edit.h"
#include "platform/guarded_application.h"
#include "platform/handler.h"
#include "tests/sample_traverse.h"

namespace mirvel {
namespace {

// The plan window the benchmarks draw, made by main with its data set.
PlanWindow* plan = nullptr;

// The built-in sample data set (five vertices round B), adjusted as the program does.
void AdjustSampleTraverse() {
  TraverseStore& store = plan->Data().Store();
  store = SampleTraverse();
  AdjustmentResults results;
  AdjustTraverse(store, results);
}

// 300 user points spread over the picture on a 20 x 15 lattice of pixels, the last one
// selected, as a user who has placed them all would leave them.
void PlaceUserPoints() {
  std::vector<DesignPoint> points;
  for (int p = 1; p <= kMaxPlanPoints; ++p) {
    const int column = 50 + ((p - 1) % 20) * 95;
    const int row = 60 + ((p - 1) / 20) * 125;
    points.push_back({"", plan->GroundXOfRow(row), plan->GroundYOfColumn(column)});
  }
  plan->Data().ReplacePoints(points);
  plan->SetSelectedPointNumber(kMaxPlanPoints);
  SetComboItemIndex(plan->pointCombo, kMaxPlanPoints - 1);
}

struct PlanCase {
  int zoomPosition = 5;
  int gridStep = 10;
  bool points = true;     // 300 user points, or none
  bool labels = true;     // vertex and point labels
  int method = 0;         // stake-out method item 0 ... 3
  bool ellipses = false;  // the least-squares error ellipses shown
};

// The plan window at a zoom position and grid step, A shown, the stake-out on.
void PreparePlan(const PlanCase& c) {
  AdjustSampleTraverse();
  RunHandler([&] {
    plan->PreparePlanWindow();
    plan->showPointACheck->setChecked(true);
    plan->showVertexLabelsCheck->setChecked(c.labels);
    plan->showPointLabelsCheck->setChecked(c.labels);
    plan->stakeOutMethodGroup->SetItemIndex(c.method);
    plan->zoomBar->setValue(c.zoomPosition);
    plan->gridStepEdit->SetText(QString::number(c.gridStep));
    plan->showEllipsesCheck->setChecked(c.ellipses);
    if (c.points) PlaceUserPoints();
  });
}

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

void RedrawAgainstFill(benchmark::State& state, const PlanCase& c) {
  PreparePlan(c);
  Canvas baseline(kPlanPictureSize, kPlanPictureSize);
  double bestFill = 1e9, bestRedraw = 1e9, bestAgain = 1e9, totalFill = 0, totalRedraw = 0;
  for (auto _ : state) {
    plan->Picture().ForgetGround();
    const auto start = Clock::now();
    baseline.Fill(Qt::white);
    benchmark::DoNotOptimize(baseline.Image().constBits());
    const auto filled = Clock::now();
    RunHandler([] { plan->RedrawPlan(); });
    benchmark::DoNotOptimize(plan->Picture().Image().constBits());
    const auto drawn = Clock::now();
    RunHandler([] { plan->RedrawPlan(); });
    benchmark::DoNotOptimize(plan->Picture().Image().constBits());
    const auto again = Clock::now();
    const double fill = Milliseconds(filled - start);
    const double redraw = Milliseconds(drawn - filled);
    bestFill = std::min(bestFill, fill);
    bestRedraw = std::min(bestRedraw, redraw);
    bestAgain = std::min(bestAgain, Milliseconds(again - drawn));
    totalFill += fill;
    totalRedraw += redraw;
    state.SetIterationTime((fill + redraw) / 1000);
  }
  state.counters["fill_ms"] = bestFill;
  state.counters["redraw_ms"] = bestRedraw;
  state.counters["ratio"] = bestRedraw / bestFill;
  state.counters["mean_ratio"] = totalRedraw / totalFill;
  state.counters["again_ratio"] = bestAgain / bestFill;
}

// Sample traverse at 1 px/m, 10 m grid, 300 points, every label.
void BM_RedrawTypical(benchmark::State& state) { RedrawAgainstFill(state, {5, 10}); }
// The typical plan with the error ellipses of least squares, as a user who checks the
// accuracy of the points while setting them out sees it at every drag and keystroke:
// at most 3 (the ellipses' own drawing; the adjustment is the data set's, made once per
// change, not at every redraw).
void BM_RedrawWithEllipses(benchmark::State& state) {
  RedrawAgainstFill(state, {5, 10, true, true, 0, true});
}
// 0.04 px/m with a 1 m grid: 50 000 ground lines each way, 25 on every pixel line.
void BM_RedrawWorst(benchmark::State& state) { RedrawAgainstFill(state, {1, 1}); }
// Arguments: zoom position, grid step, points (0 or 300), labels (0/1), stake-out method.
void BM_RedrawCase(benchmark::State& state) {
  RedrawAgainstFill(state,
                    {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                     state.range(2) != 0, state.range(3) != 0, static_cast<int>(state.range(4))});
}

BENCHMARK(BM_RedrawTypical)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();
BENCHMARK(BM_RedrawWorst)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();
BENCHMARK(BM_RedrawWithEllipses)->Unit(benchmark::kMillisecond)->Iterations(60)->UseManualTime();
// Every zoom position 1 ... 9 with each step; then each method, with and without points
// and labels, at the smallest, the middle and the largest of those zooms.
void RedrawCases(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"zoom", "step", "points", "labels", "method"});
  for (int zoom = 1; zoom <= 9; ++zoom) {
    for (const int step : {1, 10, 100}) benchmark->Args({zoom, step, 300, 1, 0});
  }
  for (const int zoom : {1, 5, 9}) {
    for (const int labels : {0, 1}) {
      benchmark->Args({zoom, 10, 0, labels, 0});  // no point: no stake-out
      for (const int method : {0, 1, 2, 3}) benchmark->Args({zoom, 10, 300, labels, method});
    }
  }
}
BENCHMARK(BM_RedrawCase)
    ->Apply(RedrawCases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseManualTime();

}  // namespace
}  // namespace mirvel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  mirvel::GuardedApplication application(argc, argv);
  mirvel::SetUpApplication(application);
  mirvel::DataSet data;
  mirvel::plan = new mirvel::PlanWindow(data);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete mirvel::plan;
  return 0;
}
