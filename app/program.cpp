#include "app/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/export.h"
#include "app/main_window.h"
#include "app/report.h"
#include "dataset/file_output.h"
#include "platform/fonts.h"
#include "platform/guarded_application.h"

namespace mirvel {
namespace {

std::vector<std::string> Arguments(int argc, char* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

void WriteTo(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// Output that could not be written (a full disk, a closed file) is a failure too.
int Finished(int status) {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno != 0 ? errno : EIO;
    WriteTo(stderr, std::string("mirvel: ") + kStandardOutputName + ": " +
                        WriteFailureCause(error).toStdString() + "\n");
    return kExitFailure;
  }
  return status;
}

int ReportUsageError(const UsageError& error) {
  WriteTo(stderr, "mirvel: " + error.text + "\nПодробнее: mirvel --help\n");
  return kExitFailure;
}

// Whether a window can be shown: Qt is told which platform to use, or an X or Wayland
// display is named. Without either Qt would abort while starting.
bool DisplayNamed() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// The one line for a window command where no window can be shown.
constexpr std::string_view kNoDisplayText =
    "mirvel: нет дисплея для окон; расчёт без окон: mirvel report ФАЙЛ.thv\n";

// A display that is named but cannot be reached (a closed X session, a stale DISPLAY)
// is found by Qt while the application object starts, and Qt then ends the program
// with a fatal message: the same line and exit status instead of an abort.
void NoDisplayIsAFailure(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type == QtFatalMsg) {
    WriteTo(stderr, kNoDisplayText);
    std::_Exit(kExitFailure);
  }
}

int RunWindows(int argc, char* argv[], const OpenCommand& command) {
  if (!DisplayNamed()) {
    WriteTo(stderr, kNoDisplayText);
    return kExitFailure;
  }
  // The font configuration is read while the application object starts; the faces and
  // fonts the windows use are set up only once it is known.
  FontConfigurationReader fonts;
  const QtMessageHandler before = qInstallMessageHandler(NoDisplayIsAFailure);
  GuardedApplication application(argc, argv);
  qInstallMessageHandler(before);
  fonts.Wait();
  SetUpApplication(application);
  Application windows;
  windows.ShowMainWindowFirst(application);
  windows.OfferRecoveryAtStart();
  const std::string& file = command.file;
  if (!file.empty()) windows.OpenFileAtStart(QFile::decodeName(QByteArray::fromStdString(file)));
  const int code = application.exec();
  windows.DestroyWindows();
  return code;
}

// Without windows the error stream carries only the program's own lines (one per
// failure); Qt's notes about the environment (no runtime folder, no display) are no
// failure of a file.
void KeepQtNotesOffTheErrorStream() {
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      WriteTo(stderr, "mirvel: " + text.toStdString() + "\n");
    }
  });
}

int RunReport(int argc, char* argv[], const ReportCommand& command) {
  KeepQtNotesOffTheErrorStream();
  // No window, so no display: the core application object only.
  QCoreApplication application(argc, argv);
  SetUpNumbers();
  const int status = WriteReport(
      command, [](std::string_view text) { WriteTo(stdout, text); },
      [](std::string_view text) { WriteTo(stderr, text); });
  return Finished(status);
}

int RunExport(int argc, char* argv[], const ExportCommand& command) {
  // Pictures and documents are drawn without any window: the offscreen platform
  // serves fonts and painting wherever there is no display, and the same pixels where
  // there is one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  KeepQtNotesOffTheErrorStream();
  QGuiApplication application(argc, argv);
  SetUpNumbers();
  // The pictures in the face the windows show at 100 per cent, pixel for pixel.
  SetUpWindowFace(1.0);
  return WriteExports(command, [](std::string_view text) { WriteTo(stderr, text); });
}

}  // namespace

int RunProgram(int argc, char* argv[]) {
  const std::vector<std::string> arguments = Arguments(argc, argv);
  const Command command = ParseCommandLine(arguments);
  if (std::holds_alternative<HelpCommand>(command)) {
    WriteTo(stdout, HelpText());
    return Finished(kExitSuccess);
  }
  if (std::holds_alternative<VersionCommand>(command)) {
    WriteTo(stdout, VersionText());
    return Finished(kExitSuccess);
  }
  if (const auto* report = std::get_if<ReportCommand>(&command)) {
    return RunReport(argc, argv, *report);
  }
  if (const auto* exportCommand = std::get_if<ExportCommand>(&command)) {
    return RunExport(argc, argv, *exportCommand);
  }
  // The whole command line is read here, before Qt sees it: an option Qt would take
  // (-style, -platform, ...) is no option of this program.
  if (const auto* error = std::get_if<UsageError>(&command)) return ReportUsageError(*error);
  return RunWindows(argc, argv, std::get<OpenCommand>(command));
}

}  // namespace mirvel
