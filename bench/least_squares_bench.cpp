// The least-squares adjustment of the largest traverse the store holds (24 vertices:
// 46 unknowns, 49 observations) against its classical adjustment, in the same run.
// Each iteration times a batch of each, one after the other, in the CPU time of this
// thread; the "ratio" counter (best least squares over best classical) is the figure to
// watch, at most 20; "lsq_us" should stay under 1 000 µs on any machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <ctime>

#include "core/adjustment.h"
#include "core/least_squares.h"
#include "core/traverse_store.h"
#include "tests/sample_traverse.h"

namespace mirvel {
namespace {

constexpr int kBatch = 200;

// A regular 24-gon of sides near 10 m, every angle (24 - 2) * 180 / 24 = 165 degrees
// with a few seconds of noise, hung on the sample's A, B and tie angle, adjusted
// classically (the start of the least squares).
TraverseStore TwentyFourVertices() {
  TraverseStore store = SampleTraverse();
  store.VertexCount = kMaxVertexCount;
  for (std::size_t k = 0; k < store.MeasuredAngles.size(); ++k) {
    store.MeasuredAngles[k] = 165.0 + static_cast<double>(k % 3) / 3600.0;
    store.Distances[k] = 10.0 + static_cast<double>(k % 5) * 0.01;
  }
  AdjustmentResults results;
  AdjustTraverse(store, results);
  return store;
}

double ThreadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void BM_LeastSquaresAgainstClassical(benchmark::State& state) {
  const TraverseStore adjusted = TwentyFourVertices();
  TraverseStore store = adjusted;
  AdjustmentResults results;
  double bestClassical = 1e18, bestLsq = 1e18;
  for (auto _ : state) {
    const double start = ThreadMicroseconds();
    for (int k = 0; k < kBatch; ++k) {
      ResetResults(results);
      AdjustTraverse(store, results);
      benchmark::DoNotOptimize(store.CoordsX.data());
      benchmark::ClobberMemory();
    }
    const double classical = ThreadMicroseconds();
    for (int k = 0; k < kBatch; ++k) {
      const LeastSquaresAdjustment lsq = AdjustClosedTraverseByLeastSquares(adjusted);
      if (!lsq.Result.Adjusted) state.SkipWithError(lsq.Result.Reason.c_str());
      benchmark::DoNotOptimize(lsq.Result.M0);
    }
    const double done = ThreadMicroseconds();
    bestClassical = std::min(bestClassical, (classical - start) / kBatch);
    bestLsq = std::min(bestLsq, (done - classical) / kBatch);
    state.SetIterationTime((done - start) / 1e6);
  }
  state.counters["classical_us"] = bestClassical;
  state.counters["lsq_us"] = bestLsq;
  state.counters["ratio"] = bestLsq / bestClassical;
}

BENCHMARK(BM_LeastSquaresAgainstClassical)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->UseManualTime();

}  // namespace
}  // namespace mirvel

BENCHMARK_MAIN();
