/*
 * Builds one Application before the benchmarks start and lends it to them through a file-level
 * pointer, which is valid only while they run.
 */
#include "bench/windows_bench_main.h"

#include <benchmark/benchmark.h>

#include "app/application.h"
#include "platform/guarded_application.h"

namespace mirvel {
namespace {

Application* windows = nullptr;

}  // namespace

Application& BenchWindows() { return *windows; }

}  // namespace mirvel

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  mirvel::GuardedApplication application(argc, argv);
  mirvel::SetUpApplication(application);
  mirvel::Application windows;
  windows.CreateWindows();
  // BenchWindows() dereferences this pointer, so it is set before the first benchmark can call it.
  mirvel::windows = &windows;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  mirvel::windows = nullptr;
  return 0;
}
