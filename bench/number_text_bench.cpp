// Reading and writing numbers: the hand-tuned conversions (TextToNumber,
// AppendNumberText) against the plain ones (PlainTextToNumber, AppendPlainNumberText:
// the standard library's from_chars and to_chars with the grammar and layout around
// them), on the numbers a data set and its sheet hold. Each iteration times both over
// the same numbers, one after the other, in the CPU time of this thread; "ratio" (best
// plain over best hand-tuned) and the nanoseconds per number of each are the figures.
// What decides is whether the difference is one a user could notice: a report of 1 000
// data files (bench/report_bench) reads about 30 numbers a file and writes about 130.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace mirvel {
namespace {

constexpr int kNumbers = 4096;

// Figures as a surveyor's data and the sheet hold them: coordinates and distances to the
// millimetre or centimetre, angles' degrees and minutes as whole numbers, seconds to the
// tenth, small misclosures, and the general values of the computation (directions in
// degrees, increments) with all their digits.
std::vector<double> SheetValues() {
  std::mt19937_64 random(1216);
  const auto below = [&random](std::uint64_t n) { return static_cast<double>(random() % n); };
  std::vector<double> values;
  for (int i = 0; i < kNumbers; ++i) {
    switch (i % 6) {
      case 0:
        values.push_back(1000 + below(90'000'000) / 1000);  // a coordinate, mm
        break;
      case 1:
        values.push_back(10 + below(30'000) / 100);  // a distance, cm
        break;
      case 2:
        values.push_back(below(360));  // degrees, minutes
        break;
      case 3:
        values.push_back(below(600) / 10);  // seconds
        break;
      case 4:
        values.push_back((below(2001) - 1000) / 1000 / 7);  // a misclosure share, m
        break;
      default:
        values.push_back(below(3'600'000) / 10000 + 1 / (1 + below(1000)));  // a direction
        break;
    }
  }
  return values;
}

// The texts of a data file: the same figures as typed, with the comma.
std::vector<std::string> TypedTexts(const std::vector<double>& values) {
  std::vector<std::string> texts;
  for (const double value : values) texts.push_back(NumberText(value, ","));
  return texts;
}

// CPU time of the calling thread, in nanoseconds.
double ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Times `fast` and `plain`, each over all numbers, and reports their best per number.
template <class Fast, class Plain>
void FastAgainstPlain(benchmark::State& state, Fast fast, Plain plain) {
  double bestFast = 1e18, bestPlain = 1e18;
  for (auto _ : state) {
    const double start = ThreadNanoseconds();
    fast();
    const double between = ThreadNanoseconds();
    plain();
    const double end = ThreadNanoseconds();
    bestFast = std::min(bestFast, (between - start) / kNumbers);
    bestPlain = std::min(bestPlain, (end - between) / kNumbers);
    state.SetIterationTime((end - start) / 1e9);
  }
  state.counters["fast_ns"] = bestFast;
  state.counters["plain_ns"] = bestPlain;
  state.counters["ratio"] = bestPlain / bestFast;
}

void BM_ReadNumbers(benchmark::State& state) {
  SetDecimalSeparator(",");
  const std::vector<std::string> texts = TypedTexts(SheetValues());
  const auto readAll = [&texts](double (*read)(std::string_view)) {
    return [&texts, read] {
      double sum = 0;
      for (const std::string& text : texts) sum += read(text);
      benchmark::DoNotOptimize(sum);
    };
  };
  FastAgainstPlain(state, readAll(TextToNumber), readAll(PlainTextToNumber));
}

void BM_WriteNumbers(benchmark::State& state) {
  const std::vector<double> values = SheetValues();
  std::string text;
  text.reserve(32 * kNumbers);
  FastAgainstPlain(
      state,
      [&] {
        text.clear();
        for (const double value : values) AppendNumberText(text, value, ",");
        benchmark::DoNotOptimize(text.data());
      },
      [&] {
        text.clear();
        for (const double value : values) AppendPlainNumberText(text, value, ",");
        benchmark::DoNotOptimize(text.data());
      });
}

BENCHMARK(BM_ReadNumbers)->Iterations(500)->UseManualTime();
BENCHMARK(BM_WriteNumbers)->Iterations(500)->UseManualTime();

}  // namespace
}  // namespace mirvel

BENCHMARK_MAIN();
