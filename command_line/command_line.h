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

#include "core/data_set_settings.h"  // LinearMisclosureRule and its names
#include "core/tolerances.h"         // kToleranceClasses

namespace mirvel {

enum class ReportFormat { Text, Csv, Json };

// The windows; file is empty when none was named.
struct OpenCommand {
  std::string file;
};

// What a command may impose on every data set instead of the settings it would have.
struct JudgementOptions {
  // The M of the relative tolerance 1/M; unset: the class last chosen in the results
  // window (remembered between runs), or the default 1/2000.
  std::optional<int> toleranceClass;
  // Unset: the data set's own rule (from its file), or the default.
  std::optional<LinearMisclosureRule> distribution;

  bool operator==(const JudgementOptions&) const = default;
};

struct ReportCommand {
  ReportFormat format = ReportFormat::Text;
  bool sheet = false;         // every row of the coordinate sheet too
  bool leastSquares = false;  // the least-squares adjustment beside the classical one
  JudgementOptions judgement;
  std::vector<std::string> files;  // at least one, in the order given
};

// The sheet as a page, a picture and a table; the plan's coordinates (vertices, A and
// the data set's design points) as a table and as a drawing for CAD.
enum class ExportKind { Pdf, Png, Csv, Coordinates, Dxf };

// The target that means the standard output, for every kind; one target at most.
inline constexpr char kStandardOutputPath[] = "-";

struct ExportTarget {
  ExportKind kind;
  std::string path;  // kStandardOutputPath: the standard output
};

struct ExportCommand {
  JudgementOptions judgement;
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

using Command = std::variant<OpenCommand, ReportCommand, ExportCommand, HelpCommand, VersionCommand,
                             UsageError>;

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
