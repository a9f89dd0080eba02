// "mirvel report" over 1 000 data files in one process, against the least any program
// must do with them: open, read and close each file. Each iteration times both, one
// after the other, over the same files, in the CPU time of this thread (the kernel's
// work for its system calls included), so that other programs sharing the machine do
// not count. The goal: the whole batch (each file's reading, hand-over, adjustment,
// summary and text) in under a second; "batch_ms" is the best batch. Absolute times move
// by 3x between machines of this kind, so a batch should stay well under a third of
// the goal here. "ratio" (best report over best reading) shows how the report's own
// work moves against the least work with the files.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "app/application.h"
#include "command_line/report.h"

namespace mirvel {
namespace {

constexpr int kFileCount = 1000;

// The built-in sample, each file with its own first distance, so that no two files
// compute alike.
QByteArray VariantBytes(int variant) {
  const QByteArray distance = "51," + QByteArray::number(variant % 100).rightJustified(2, '0');
  return "147\r\n13\r\n0\r\n9593,15\r\n8729,04\r\n9619,14\r\n9076,78\r\n5\r\n"
         "85\r\n32\r\n30\r\n" +
         distance +
         "\r\n105\r\n25\r\n0\r\n41,26\r\n"
         "147\r\n53\r\n0\r\n36,6\r\n88\r\n29\r\n30\r\n49,34\r\n112\r\n41\r\n30\r\n59,57\r\n";
}

std::vector<std::string> WriteFiles(const QTemporaryDir& folder) {
  std::vector<std::string> paths;
  for (int i = 0; i < kFileCount; ++i) {
    const QString path = folder.filePath(QStringLiteral("variant %1.thv").arg(i));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(VariantBytes(i));
    paths.push_back(QFile::encodeName(path).toStdString());
  }
  return paths;
}

// The baseline: every file opened, read whole and closed.
std::size_t ReadAll(const std::vector<std::string>& paths) {
  std::size_t total = 0;
  char buffer[4096];
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
      total += static_cast<std::size_t>(got);
    ::close(fd);
  }
  return total;
}

// CPU time of the calling thread, user and system, in microseconds.
double ThreadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void BM_ReportAgainstReading(benchmark::State& state) {
  const QTemporaryDir folder;
  ReportCommand command;
  command.files = WriteFiles(folder);
  std::string out;
  std::string errors;
  const TextSink toOut = [&out](std::string_view text) { out += text; };
  const TextSink toErrors = [&errors](std::string_view text) { errors += text; };

  double bestRead = 1e18, bestReport = 1e18, totalRead = 0, totalReport = 0;
  for (auto _ : state) {
    out.clear();
    const double start = ThreadMicroseconds();
    benchmark::DoNotOptimize(ReadAll(command.files));
    const double read = ThreadMicroseconds();
    const int status = WriteReport(command, toOut, toErrors);
    benchmark::DoNotOptimize(out.data());
    const double reported = ThreadMicroseconds();
    // Most variants' distances put them beyond the tolerance: reported all the same.
    if (status == kExitFailure || !errors.empty()) state.SkipWithError(errors.c_str());
    const double reading = (read - start) / kFileCount;
    const double reporting = (reported - read) / kFileCount;
    bestRead = std::min(bestRead, reading);
    bestReport = std::min(bestReport, reporting);
    totalRead += reading;
    totalReport += reporting;
    state.SetIterationTime((reading + reporting) * kFileCount / 1e6);
  }
  state.counters["read_us_per_file"] = bestRead;
  state.counters["report_us_per_file"] = bestReport;
  state.counters["batch_ms"] = bestReport * kFileCount / 1e3;
  state.counters["ratio"] = bestReport / bestRead;
  state.counters["mean_ratio"] = totalReport / totalRead;
}

BENCHMARK(BM_ReportAgainstReading)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

}  // namespace
}  // namespace mirvel

int main(int argc, char** argv) {
  // As "mirvel report" runs: the core application object only, no display.
  QCoreApplication application(argc, argv);
  mirvel::SetUpNumbers();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
