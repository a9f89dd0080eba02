// The undo history at work: 1 000 edits of one grid cell, made as the user's committed
// edits are (through the grid's model, so the data entry writes each into the data set
// as a step), then 1 000 undos through the data entry's undo, with 300 design points in
// the data set and the windows following (the data entry shown, the plan open with the
// points). Counters: the median, the 99th percentile and the worst undo in
// milliseconds (the goal: under 10 ms each; on a machine shared with other work the
// worst is the scheduler's), the median edit beside it and the undo's ratio to it (the baseline of
// the same run), and the heap the history holds per step, in bytes, measured by the allocator over
// the 1 000 edits.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QApplication>

#include "app/application.h"
#include "bench/windows_bench_main.h"
#include "dataset/data_set.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/handler.h"
#include "platform/string_grid.h"
#include "results/results_window.h"

namespace mirvel {
namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_ThousandEditsAndUndosOfACell(benchmark::State& state) {
  constexpr int kSteps = 1000;
  DataEntryWindow* entry = BenchWindows().dataEntry;
  std::vector<DesignPoint> points;
  for (int p = 0; p < kMaxPlanPoints; ++p) {
    points.push_back({"", 9500.0 + (p % 20) * 7.5, 8700.0 + (p / 20) * 25.0});
  }
  // The sample computed, the plan shown with the points, the data entry in front.
  RunHandler([entry, &points] {
    entry->onSampleClicked();
    BenchWindows().data.ReplacePoints(points);
    entry->onNextClicked();
    BenchWindows().results->onNextClicked();
  });
  entry->show();
  QCoreApplication::processEvents();

  StringGrid* grid = entry->traverseGrid;
  const QModelIndex cell = grid->model()->index(0, 0);
  std::vector<double> edits, undos;
  double bytesPerStep = 0;
  for (auto _ : state) {
    BenchWindows().data.ClearHistory();  // the history starts afresh
    BenchWindows().data.MarkSaved();
    QCoreApplication::processEvents();
    const std::size_t heapBefore = HeapInUse();
    for (int i = 0; i < kSteps; ++i) {
      const auto start = Clock::now();
      grid->model()->setData(cell, QString::number(100 + i));
      edits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    bytesPerStep = static_cast<double>(HeapInUse() - heapBefore) / kSteps;
    QCoreApplication::processEvents();
    for (int i = 0; i < kSteps; ++i) {
      const auto start = Clock::now();
      RunHandler([entry] { entry->onUndoClicked(); });
      // The window repainted with what the undo showed.
      QCoreApplication::processEvents();
      undos.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (grid->Cell(1, 1) != QStringLiteral("85")) state.SkipWithError("the undos went wrong");
  }
  state.counters["undo_ms_median"] = Median(undos);
  std::vector<double> sorted = undos;
  std::sort(sorted.begin(), sorted.end());
  state.counters["undo_ms_p99"] = sorted[sorted.size() * 99 / 100];
  state.counters["undo_ms_worst"] = sorted.back();
  state.counters["edit_ms_median"] = Median(edits);
  state.counters["undo_to_edit_ratio"] = Median(undos) / Median(edits);
  state.counters["bytes_per_step"] = bytesPerStep;
}
BENCHMARK(BM_ThousandEditsAndUndosOfACell)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mirvel
