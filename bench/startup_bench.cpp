// Time from process start to the main window's first paint, and the peak memory of the
// process until then, against a bare Qt window started the same way in the same run.
// The runs are interleaved so that a slower or busier moment of the machine weighs on
// all alike. "ratio" is the time against a bare window (goal: at most 1.3),
// "memory_ratio" the peak resident memory against the bare window's (goal: at most
// 1.3); "ratio_to_buttons" is the time against a bare window showing the main window's
// two captioned buttons, which also pays for loading the fonts.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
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

struct ProbeRun {
  double ms;
  double peakKb;  // peak resident set size
};

ProbeRun RunProbe(const char* mode) {
  const char* argv[] = {STARTUP_PROBE_PATH, mode, nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, STARTUP_PROBE_PATH, nullptr, nullptr, const_cast<char**>(argv), environ) !=
      0) {
    std::abort();
  }
  int status = 0;
  struct rusage usage = {};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return {
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
      static_cast<double>(usage.ru_maxrss)};
}

void BM_StartupToFirstPaint(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  double program_ms = 0, minimal_ms = 0, buttons_ms = 0;
  double program_kb = 0, minimal_kb = 0;
  int runs = 0;
  for (auto _ : state) {
    const ProbeRun minimal = RunProbe("minimal");
    const ProbeRun buttons = RunProbe("buttons");
    const ProbeRun program = RunProbe("mirvel");
    minimal_ms += minimal.ms;
    buttons_ms += buttons.ms;
    program_ms += program.ms;
    minimal_kb += minimal.peakKb;
    program_kb += program.peakKb;
    ++runs;
  }
  state.counters["mirvel_ms"] = program_ms / runs;
  state.counters["minimal_ms"] = minimal_ms / runs;
  state.counters["buttons_ms"] = buttons_ms / runs;
  state.counters["ratio"] = program_ms / minimal_ms;
  state.counters["ratio_to_buttons"] = program_ms / buttons_ms;
  state.counters["mirvel_peak_kb"] = program_kb / runs;
  state.counters["minimal_peak_kb"] = minimal_kb / runs;
  state.counters["memory_ratio"] = program_kb / minimal_kb;
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
