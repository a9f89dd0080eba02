/*
 * Turns the argument list into one Command: the first argument picks a parser, which pulls the
 * rest in turn from an ArgumentReader until the end or the first error. Errors travel as
 * UsageError values in the same variant as the commands, so a caller handles both in one place.
 * The report and export parsers share the helpers for the judgement options and so accept them
 * alike. Nothing here opens a file: paths are kept as the bytes given.
 */
#include "command_line/command_line.h"

#include <array>
#include <utility>

namespace mirvel {
namespace {

// The quotes of every message that names what the user typed. A control character
// (a line end, a tab) shows as "?", so the message stays one line on the terminal.
std::string Quoted(std::string_view text) {
  std::string quoted = "«";
  for (const char c : text) {
    // Compared as unsigned, the bytes of UTF-8 letters are 0x80 and above and pass unchanged; as a
    // signed char they would be negative, below 0x20, and each would turn into "?".
    const auto byte = static_cast<unsigned char>(c);
    quoted += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return quoted + "»";
}

// Reads the arguments one by one; an option's value is either glued on with "=" or
// the next argument.
class ArgumentReader {
 public:
  // Keeps a reference to the arguments, which must outlive the reader; a copy of the reader has a
  // position of its own. Starting at 1 skips the command word.
  explicit ArgumentReader(const std::vector<std::string>& arguments, std::size_t first)
      : arguments_(arguments), next_(first) {}

  bool AtEnd() const { return next_ >= arguments_.size(); }
  // Requires !AtEnd(). The reference points into the argument list, so it stays valid after
  // further calls.
  const std::string& Take() { return arguments_[next_++]; }

  // The value of option name given as argument (with or without "=value"), or an error.
  std::variant<std::string, UsageError> ValueOf(std::string_view argument, std::string_view name) {
    // Relies on the caller having matched the argument with IsOption, so the character after the
    // name is "=". For "--format=csv" the name has 8 characters and the value starts at 9, "csv";
    // "--format=" gives an empty value, not an error.
    if (argument.size() > name.size()) return std::string(argument.substr(name.size() + 1));
    if (AtEnd()) return UsageError{"параметру " + Quoted(name) + " нужно значение"};
    // The next argument is taken whatever it looks like, so "--pdf -" gets "-" and "--pdf --png"
    // gets "--png" as its path.
    return Take();
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_;
};

// Whether argument is the long option name, alone or with "=value".
bool IsOption(std::string_view argument, std::string_view name) {
  // The "=" check keeps a longer word from matching: "--classic" is not "--class". The size is
  // compared first, so the index is within the argument.
  return argument == name || (argument.size() > name.size() && argument.starts_with(name) &&
                              argument[name.size()] == '=');
}

// A lone "-" is not an option and counts as a file name. The size check also keeps front() from an
// empty argument.
bool LooksLikeOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

UsageError UnknownOption(std::string_view argument) {
  return {"неизвестный параметр " + Quoted(argument)};
}

UsageError BadValue(std::string_view value, std::string_view name, std::string_view allowed) {
  return {"недопустимое значение " + Quoted(value) + " параметра " + Quoted(name) + ": допустимо " +
          std::string(allowed)};
}

std::optional<ReportFormat> FormatNamed(std::string_view value) {
  if (value == "text") return ReportFormat::Text;
  if (value == "csv") return ReportFormat::Csv;
  if (value == "json") return ReportFormat::Json;
  return std::nullopt;
}

// "2000" or "1/2000".
std::optional<int> ToleranceClassNamed(std::string_view value) {
  // The prefix is dropped once and the rest compared as text, so "1/2000" and "2000" match while
  // "02000" does not, and no number is parsed that could overflow.
  if (value.starts_with("1/")) value.remove_prefix(2);
  for (const int tolerance : kToleranceClasses) {
    if (value == std::to_string(tolerance)) return tolerance;
  }
  return std::nullopt;
}

bool IsJudgementOption(std::string_view argument) {
  return IsOption(argument, "--class") || IsOption(argument, "--distribution");
}

// --class or --distribution with its value into options; an error when the value is
// missing or not one of the allowed.
std::optional<UsageError> ParseJudgementOption(std::string_view argument, ArgumentReader& reader,
                                               JudgementOptions& options) {
  // The caller has checked IsJudgementOption, so what is not "--class" is "--distribution".
  const std::string_view name = IsOption(argument, "--class") ? "--class" : "--distribution";
  auto value = reader.ValueOf(argument, name);
  if (auto* error = std::get_if<UsageError>(&value)) return std::move(*error);
  const std::string& text = std::get<std::string>(value);
  if (name == "--class") {
    // A repeated option overwrites the earlier value, so the last one wins.
    options.toleranceClass = ToleranceClassNamed(text);
    // The values in the message are written by hand and must follow kToleranceClasses.
    if (!options.toleranceClass) return BadValue(text, name, "1000, 2000 или 3000");
  } else {
    options.distribution = LinearMisclosureRuleNamed(text);
    if (!options.distribution) return BadValue(text, name, "equal или proportional");
  }
  return std::nullopt;
}

// The kinds ParseExport tries; one left out here is refused as an unknown option even if
// ExportOptionName names it.
constexpr std::array<ExportKind, 5> kExportKinds = {
    ExportKind::Pdf, ExportKind::Png, ExportKind::Csv, ExportKind::Coordinates, ExportKind::Dxf};

// Files and options may come in any order. Parsing stops at the first error or help request,
// whichever comes first, and what was gathered until then is dropped.
Command ParseReport(ArgumentReader reader) {
  ReportCommand report;
  bool optionsEnded = false;
  while (!reader.AtEnd()) {
    const std::string& argument = reader.Take();
    // Tested before "--" itself: in "report -- -a.thv" the name "-a.thv" is a file, and so is a
    // second "--".
    if (optionsEnded || !LooksLikeOption(argument)) {
      report.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (IsHelp(argument)) {
      return HelpCommand{};
    } else if (argument == "--sheet") {
      report.sheet = true;
    } else if (argument == "--lsq") {
      report.leastSquares = true;
    } else if (IsOption(argument, "--format")) {
      auto value = reader.ValueOf(argument, "--format");
      if (auto* error = std::get_if<UsageError>(&value)) return std::move(*error);
      const std::string& text = std::get<std::string>(value);
      const std::optional<ReportFormat> format = FormatNamed(text);
      if (!format) return BadValue(text, "--format", "text, csv или json");
      report.format = *format;
    } else if (IsJudgementOption(argument)) {
      if (auto error = ParseJudgementOption(argument, reader, report.judgement)) return *error;
    } else {
      return UnknownOption(argument);
    }
  }
  if (report.files.empty()) return UsageError{"не указан ни один файл исходных данных"};
  return report;
}

Command ParseExport(ArgumentReader reader) {
  ExportCommand command;
  // Gathered to the end instead of stopping at the second, so the message can say how many were
  // given.
  std::vector<std::string> files;
  bool optionsEnded = false;
  while (!reader.AtEnd()) {
    const std::string& argument = reader.Take();
    if (optionsEnded || !LooksLikeOption(argument)) {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (IsHelp(argument)) return HelpCommand{};
    if (IsJudgementOption(argument)) {
      if (auto error = ParseJudgementOption(argument, reader, command.judgement)) return *error;
      continue;
    }
    bool known = false;
    // IsOption compares the whole name, so an argument matches one kind at most and the loop can
    // stop there.
    for (const ExportKind kind : kExportKinds) {
      const std::string_view name = ExportOptionName(kind);
      if (!IsOption(argument, name)) continue;
      known = true;
      // Looked for before the value is read, so "--pdf a --pdf" is reported as a repeated option,
      // not as a missing value.
      for (const ExportTarget& target : command.targets) {
        if (target.kind == kind) return UsageError{"параметр " + Quoted(name) + " указан дважды"};
      }
      auto value = reader.ValueOf(argument, name);
      if (auto* error = std::get_if<UsageError>(&value)) return std::move(*error);
      std::string& path = std::get<std::string>(value);
      // Reached by "--pdf=" and by an empty argument after "--pdf".
      if (path.empty()) return UsageError{"параметру " + Quoted(name) + " нужно имя файла"};
      // Two files into one: the standard output would hold both formats run together,
      // a file the second alone.
      for (const ExportTarget& target : command.targets) {
        if (target.path != path) continue;
        return UsageError{"параметры " + Quoted(ExportOptionName(target.kind)) + " и " +
                          Quoted(name) + " пишут в один и тот же " +
                          (path == kStandardOutputPath ? std::string("стандартный вывод («-»)")
                                                       : "файл " + Quoted(path)) +
                          ": каждому нужен свой"};
      }
      // The path is moved last, because the checks above still read it.
      command.targets.push_back({kind, std::move(path)});
      break;
    }
    if (!known) return UnknownOption(argument);
  }
  // The file is checked before the targets, so a bare "export" asks for the data file first.
  if (files.empty()) return UsageError{"не указан файл исходных данных"};
  if (files.size() > 1)
    return UsageError{"ожидается один файл исходных данных, указано " +
                      std::to_string(files.size())};
  if (command.targets.empty()) {
    return UsageError{"не указано, что записать: --pdf, --png, --csv, --coordinates или --dxf"};
  }
  command.file = std::move(files.front());
  return command;
}

Command ParseOpen(ArgumentReader reader) {
  OpenCommand open;
  // Kept apart from open.file because an empty argument counts as a name too: a second one after
  // it is still an error.
  bool named = false;
  bool optionsEnded = false;
  while (!reader.AtEnd()) {
    const std::string& argument = reader.Take();
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
      continue;
    }
    // No options are known here, so "a.thv --help" is an error; help is recognised only as the
    // first argument or inside a command.
    if (!optionsEnded && LooksLikeOption(argument)) return UnknownOption(argument);
    if (named) return UsageError{"окно ввода данных открывает один файл, указано больше"};
    open.file = argument;
    named = true;
  }
  return open;
}

}  // namespace

std::string_view ExportOptionName(ExportKind kind) {
  switch (kind) {
    case ExportKind::Pdf:
      return "--pdf";
    case ExportKind::Png:
      return "--png";
    case ExportKind::Csv:
      return "--csv";
    case ExportKind::Coordinates:
      return "--coordinates";
    case ExportKind::Dxf:
      return "--dxf";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

// Command words count only in first place, so a data file called "report" is opened as "-- report"
// or "./report". Whatever follows a leading --help or --version is ignored.
Command ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return OpenCommand{};
  const std::string& first = arguments.front();
  if (first == "report") return ParseReport(ArgumentReader(arguments, 1));
  if (first == "export") return ParseExport(ArgumentReader(arguments, 1));
  if (IsHelp(first)) return HelpCommand{};
  if (first == "--version") return VersionCommand{};
  // Starts at 0, because the first argument is itself a file, "--" or an option to refuse.
  return ParseOpen(ArgumentReader(arguments, 0));
}

// False for a usage error as well, so its text can be shown without a display.
bool NeedsWindows(const Command& command) { return std::holds_alternative<OpenCommand>(command); }

// Written by hand apart from the parsers: a new option, export kind or tolerance class has to be
// added here too.
std::string HelpText() {
  return "Использование:\n"
         "  mirvel [ФАЙЛ.thv]\n"
         "  mirvel report [--format text|csv|json] [--sheet] [--lsq]\n"
         "                [--class 1000|2000|3000] [--distribution equal|proportional]\n"
         "                ФАЙЛ.thv...\n"
         "  mirvel export ФАЙЛ.thv [--class ...] [--distribution ...]\n"
         "                --pdf ФАЙЛ | --png ФАЙЛ | --csv ФАЙЛ | --coordinates ФАЙЛ |\n"
         "                --dxf ФАЙЛ\n"
         "  mirvel --help | --version\n"
         "\n"
         "Расчёт замкнутого, разомкнутого и висячего теодолитного хода.\n"
         "\n"
         "Без команды открывается программа; с файлом - окно ввода данных с этим файлом.\n"
         "\n"
         "report  рассчитывает каждый файл без окон и выводит сводку расчёта,\n"
         "        заключения о допустимости угловой и относительной невязок,\n"
         "        правило распределения поправок и допуск.\n"
         "  --format text|csv|json   вид вывода (по умолчанию text)\n"
         "  --sheet                  добавить все строки ведомости координат\n"
         "  --lsq                    добавить уравнивание по МНК: СКО пунктов, эллипсы\n"
         "                           ошибок, m0 и проверку χ², поправки измерений\n"
         "  --class 1000|2000|3000   допуск относительной невязки 1/N; без него -\n"
         "                           как записано в файле (по умолчанию 1/2000)\n"
         "  --distribution equal|proportional\n"
         "                           распределение линейной невязки: поровну или\n"
         "                           пропорционально длинам сторон; без него - как\n"
         "                           записано в файле\n"
         "export  записывает ведомость (--pdf, --png, --csv) с заключениями\n"
         "        или координаты вершин и точек (--coordinates в CSV, --dxf) без окон;\n"
         "        ФАЙЛ \"-\" - стандартный вывод; --class и --distribution - как у report.\n"
         "\n"
         "Код завершения: 0 - все файлы рассчитаны, невязки допустимы;\n"
         "1 - невязка хотя бы одного файла превышает допуск;\n"
         "2 - файл не прочитан или не рассчитан, или неверная командная строка.\n"
         "\n"
         "Closed theodolite traverse calculator. See mirvel(1).\n";
}

// MIRVEL_VERSION must be a string literal, since it is joined to its neighbours at compile time.
std::string VersionText() { return "mirvel " MIRVEL_VERSION "\n"; }

}  // namespace mirvel
