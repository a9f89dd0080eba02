// Time from process start to the main window's first paint, against a bare Qt window
// started the same way in the same run. The two are interleaved so that a slower or
// busier moment of the machine weighs on both alike. "ratio" is against a bare window
// (goal: at most 1.5); "ratio_to_buttons" against a bare window showing the main
// window's two captioned buttons, which also pays for loading the fonts.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef STARTUP_PROBE_PATH
#error "STARTUP_PROBE_PATH must name the probe program"
#endif

extern char** environ;

namespace {

double RunProbe(const char* mode) {
  const char* argv[] = {STARTUP_PROBE_PATH, mode, nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, STARTUP_PROBE_PATH, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    std::abort();
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartupToFirstPaint(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  double program_ms = 0, minimal_ms = 0, buttons_ms = 0;
  int runs = 0;
  for (auto _ : state) {
    minimal_ms += RunProbe("minimal");
    buttons_ms += RunProbe("buttons");
    program_ms += RunProbe("mirvel");
    ++runs;
  }
  state.counters["mirvel_ms"] = program_ms / runs;
  state.counters["minimal_ms"] = minimal_ms / runs;
  state.counters["buttons_ms"] = buttons_ms / runs;
  state.counters["ratio"] = program_ms / minimal_ms;
  state.counters["ratio_to_buttons"] = program_ms / buttons_ms;
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
