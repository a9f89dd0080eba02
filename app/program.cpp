#include "app/program.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/export.h"
#include "app/main_window.h"
#include "app/report.h"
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
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    WriteTo(stderr, "mirvel: не удалось записать вывод\n");
    return kExitFailure;
  }
  return status;
}

int ReportUsageError(const UsageError& error) {
  WriteTo(stderr, "mirvel: " + error.text + "\nПодробнее: mirvel --help\n");
  return kExitFailure;
}

// Qt's own options (-style, -platform, -geometry, ...) start with a single dash; the
// windows' application object takes them off before the command line is read again.
bool MayBeForQt(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") return false;
    if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-') return true;
  }
  return false;
}

int RunWindows(int argc, char* argv[]) {
  // The font configuration is read while the application object starts; the faces and
  // fonts the windows use are set up only once it is known.
  FontConfigurationReader fonts;
  GuardedApplication application(argc, argv);
  const Command command = ParseCommandLine(Arguments(argc, argv));
  if (const auto* error = std::get_if<UsageError>(&command)) return ReportUsageError(*error);
  if (!std::holds_alternative<OpenCommand>(command)) {
    return ReportUsageError({"команды report и export идут первыми"});
  }
  fonts.Wait();
  SetUpApplication(application);
  ShowMainWindowFirst(application);
  const std::string& file = std::get<OpenCommand>(command).file;
  if (!file.empty()) OpenFileAtStart(QFile::decodeName(QByteArray::fromStdString(file)));
  const int code = application.exec();
  DestroyWindows();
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
  if (const auto* error = std::get_if<UsageError>(&command)) {
    const bool subcommand =
        !arguments.empty() && (arguments[0] == "report" || arguments[0] == "export");
    if (subcommand || !MayBeForQt(arguments)) return ReportUsageError(*error);
  }
  return RunWindows(argc, argv);
}

}  // namespace mirvel
