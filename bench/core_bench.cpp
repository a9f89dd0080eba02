// The cost of adjusting the largest traverse the store holds, closed and linked,
// against two baselines measured in the same run: summing 24 doubles, and writing one
// number as text.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "core/adjustment.h"
#include "core/number_text.h"
#include "core/traverse_store.h"
#include "tests/sample_traverse.h"

namespace {

// A regular 24-gon of side 10 m: every angle (24 - 2) * 180 / 24 = 165 degrees, with a
// few seconds of noise so that the misclosures are not zero.
mirvel::TraverseStore TwentyFourVertices() {
  // Hung on the sample's tie-in: its A, B and tie angle.
  mirvel::TraverseStore store = mirvel::SampleTraverse();
  store.VertexCount = mirvel::kMaxVertexCount;
  for (std::size_t k = 0; k < store.MeasuredAngles.size(); ++k) {
    store.MeasuredAngles[k] = 165.0 + static_cast<double>(k % 3) / 3600.0;
    store.Distances[k] = 10.0 + static_cast<double>(k % 5) * 0.01;
  }
  return store;
}

// One computation pass after another over the same data set.
void RunAdjustment(benchmark::State& state, mirvel::TraverseStore store) {
  mirvel::AdjustmentResults results;
  for (auto _ : state) {
    mirvel::ResetResults(results);
    mirvel::AdjustTraverse(store, results);
    benchmark::DoNotOptimize(store.CoordsX.data());
    benchmark::ClobberMemory();
  }
}

void AdjustTwentyFourVertices(benchmark::State& state) {
  RunAdjustment(state, TwentyFourVertices());
}
BENCHMARK(AdjustTwentyFourVertices);

// The same 24 rows as a linked traverse: 23 new points and C, which lies a few
// centimetres off where the rows lead, oriented on D. Its pass should cost no more than
// 1.5 times the closed one's (AdjustTwentyFourVertices).
mirvel::TraverseStore TwentyFourRowsLinked() {
  mirvel::TraverseStore store = TwentyFourVertices();
  mirvel::AdjustmentResults results;
  mirvel::AdjustTraverse(store, results);
  store.Settings.Kind = mirvel::TraverseKind::Linked;
  store.Settings.End = mirvel::GroundPoint{store.CoordsX[23] + 0.02, store.CoordsY[23] - 0.01};
  store.Settings.EndOrientation = store.PointA;
  return store;
}

void AdjustTwentyFourRowsLinked(benchmark::State& state) {
  RunAdjustment(state, TwentyFourRowsLinked());
}
BENCHMARK(AdjustTwentyFourRowsLinked);

void BaselineSumOf24Doubles(benchmark::State& state) {
  const mirvel::TraverseStore store = TwentyFourVertices();
  for (auto _ : state) {
    long double sum = 0;
    for (double distance : store.Distances) sum += distance;
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BaselineSumOf24Doubles);

void BaselineNumberText(benchmark::State& state) {
  double value = 9590.70123456789;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(mirvel::NumberText(value));
  }
}
BENCHMARK(BaselineNumberText);

}  // namespace

BENCHMARK_MAIN();
