// Any command line, its arguments being the input split at NUL bytes, is either a
// command that holds together or a usage error of one line. A report or export
// command written back as canonical arguments reads as the same command.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "fuzz/fuzz_checks.h"

namespace {

using mirvel::Command;

// Every NUL ends an argument and the rest of the input is the last one, so n NULs give n + 1
// arguments: the bytes a, NUL, NUL, b give "a", "" and "b", and a trailing NUL adds an empty
// argument.
std::vector<std::string> Split(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  // Without this return, empty input would give one empty argument, and a command line with no
  // arguments would not be tried.
  if (size == 0) return arguments;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  arguments.push_back(current);
  return arguments;
}

// With no default case, a compiler that warns about unhandled enumerators points here when a
// format is added.
const char* FormatName(mirvel::ReportFormat format) {
  switch (format) {
    case mirvel::ReportFormat::Text:
      return "text";
    case mirvel::ReportFormat::Csv:
      return "csv";
    case mirvel::ReportFormat::Json:
      return "json";
  }
  return "";
}

// An option left unset is not written, so it must also come back unset: the comparisons take the
// judgement whole.
void AddJudgement(const mirvel::JudgementOptions& judgement, std::vector<std::string>& arguments) {
  if (judgement.toleranceClass)
    arguments.push_back("--class=" + std::to_string(*judgement.toleranceClass));
  if (judgement.distribution) {
    // Any rule other than Equal is written as proportional, so a third rule would need its own
    // branch here.
    arguments.push_back(*judgement.distribution == mirvel::LinearMisclosureRule::Equal
                            ? "--distribution=equal"
                            : "--distribution=proportional");
  }
}

void CheckToleranceClass(const mirvel::JudgementOptions& judgement) {
  if (judgement.toleranceClass) {
    const int tolerance = *judgement.toleranceClass;
    Check(tolerance == 1000 || tolerance == 2000 || tolerance == 3000);
  }
}

// CSV with the sheet, class 2000 and the files a and -b becomes: report --format=csv --sheet
// --class=2000 -- a -b. The format is written even when the input did not name one.
std::vector<std::string> Canonical(const mirvel::ReportCommand& report) {
  std::vector<std::string> arguments = {"report",
                                        std::string("--format=") + FormatName(report.format)};
  if (report.sheet) arguments.push_back("--sheet");
  AddJudgement(report.judgement, arguments);
  arguments.push_back("--");
  arguments.insert(arguments.end(), report.files.begin(), report.files.end());
  return arguments;
}

std::vector<std::string> Canonical(const mirvel::ExportCommand& command) {
  std::vector<std::string> arguments = {"export"};
  AddJudgement(command.judgement, arguments);
  for (const mirvel::ExportTarget& target : command.targets) {
    arguments.push_back(std::string(mirvel::ExportOptionName(target.kind)) + "=" + target.path);
  }
  // Ends the options, so that a file whose name starts with a dash is still read back as the file.
  arguments.push_back("--");
  arguments.push_back(command.file);
  return arguments;
}

bool SameReport(const mirvel::ReportCommand& a, const mirvel::ReportCommand& b) {
  return a.format == b.format && a.sheet == b.sheet && a.judgement == b.judgement &&
         a.files == b.files;
}

bool SameExport(const mirvel::ExportCommand& a, const mirvel::ExportCommand& b) {
  // Equal sizes are established first, because the loop indexes b.targets by the length of
  // a.targets. Targets must match in order too.
  if (a.file != b.file || !(a.judgement == b.judgement) || a.targets.size() != b.targets.size())
    return false;
  for (std::size_t i = 0; i < a.targets.size(); ++i) {
    if (a.targets[i].kind != b.targets[i].kind || a.targets[i].path != b.targets[i].path) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = Split(data, size);
  // Called outside any try block: a bad command line has to come back as a UsageError value, and
  // an exception leaving the parser ends the run as a failure.
  const Command command = mirvel::ParseCommandLine(arguments);

  if (const auto* error = std::get_if<mirvel::UsageError>(&command)) {
    Check(!error->text.empty());
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
    // negative and fail the comparison with 0x20.
    for (const char c : error->text) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  } else if (const auto* open = std::get_if<mirvel::OpenCommand>(&command)) {
    Check(open->file.empty() ||
          std::find(arguments.begin(), arguments.end(), open->file) != arguments.end());
  } else if (const auto* report = std::get_if<mirvel::ReportCommand>(&command)) {
    Check(!report->files.empty());
    CheckToleranceClass(report->judgement);
    const Command again = mirvel::ParseCommandLine(Canonical(*report));
    const auto* same = std::get_if<mirvel::ReportCommand>(&again);
    // The null test comes first, so a command read back as another kind fails the check instead of
    // being dereferenced.
    Check(same != nullptr && SameReport(*report, *same));
  } else if (const auto* exportCommand = std::get_if<mirvel::ExportCommand>(&command)) {
    Check(!exportCommand->targets.empty());
    CheckToleranceClass(exportCommand->judgement);
    for (std::size_t i = 0; i < exportCommand->targets.size(); ++i) {
      Check(!exportCommand->targets[i].path.empty());
      // Compares each target with those before it, so a kind given twice must not reach the
      // command as two targets.
      for (std::size_t j = 0; j < i; ++j) {
        Check(exportCommand->targets[j].kind != exportCommand->targets[i].kind);
      }
    }
    const Command again = mirvel::ParseCommandLine(Canonical(*exportCommand));
    const auto* same = std::get_if<mirvel::ExportCommand>(&again);
    Check(same != nullptr && SameExport(*exportCommand, *same));
  } else {
    Check(!mirvel::NeedsWindows(command));
  }
  return 0;
}
