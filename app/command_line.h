#pragma once
// The program's command line. Without a command it starts the windows, with the
// data-entry window filled from a ".thv" file when one is named (the desktop opens
// data files this way). "report" computes files without any window and writes the
// summaries; "export" writes what the windows' export commands write.
//
// The arguments come from outside (a shell, a file manager, a script): the parser
// takes any bytes and either gives a command or a usage error with its text. It uses
// neither Qt nor the C library's locale, so it can be fuzzed alone.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mirvel {

enum class ReportFormat { Text, Csv, Json };

// How the linear misclosure is shared out over the sides.
enum class DistributionChoice { Equal, Proportional };

// The windows; file is empty when none was named.
struct OpenCommand {
  std::string file;
};

struct ReportCommand {
  ReportFormat format = ReportFormat::Text;
  bool sheet = false;  // every row of the coordinate sheet too
  // Unset: the data set's own setting (from its file) or the program's default.
  std::optional<int> toleranceClass;  // the M of the relative tolerance 1/M
  std::optional<DistributionChoice> distribution;
  std::vector<std::string> files;  // at least one, in the order given
};

enum class ExportKind { Pdf, Png, Csv, Dxf };

struct ExportTarget {
  ExportKind kind;
  std::string path;
};

struct ExportCommand {
  std::string file;
  std::vector<ExportTarget> targets;  // at least one, each kind at most once
};

struct HelpCommand {};
struct VersionCommand {};

// A command line that means nothing: the text says why (UTF-8, without the program's
// name and without a line end).
struct UsageError {
  std::string text;
};

using Command = std::variant<OpenCommand, ReportCommand, ExportCommand, HelpCommand,
                             VersionCommand, UsageError>;

// The tolerance classes a report may name (1/1000, 1/2000, 1/3000).
inline constexpr int kToleranceClasses[] = {1000, 2000, 3000};

// arguments: the command line without the program's own name.
Command ParseCommandLine(const std::vector<std::string>& arguments);

// Whether the command needs the windows (and so a display).
bool NeedsWindows(const Command& command);

// The texts of --help and --version, each ending in a line end.
std::string HelpText();
std::string VersionText();

// The option's name and value for an export kind, e.g. "--pdf".
std::string_view ExportOptionName(ExportKind kind);

}  // namespace mirvel
