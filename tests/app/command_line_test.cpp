// The command line read into a command, or refused with the reason.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvel {
namespace {

using Arguments = std::vector<std::string>;

// One row of the table below: the arguments as typed, without the program's name, and what the
// parsed command must hold. Rows are filled by position, so a field added or moved here must be
// added or moved in every row. Least squares has no column and is checked in a test of its own.
struct ReportCase {
  const char* name;
  Arguments arguments;
  ReportFormat format;
  bool sheet;
  // Empty where the row gives no --class. Otherwise the denominator of the tolerance: both "3000"
  // and the fraction form "1/1000" are accepted, the latter read as 1000.
  std::optional<int> toleranceClass;
  std::optional<LinearMisclosureRule> distribution;
  // The arguments left once options and their values are taken out, in the order typed.
  Arguments files;
};

TEST(CommandLine, ReportOptionsAndFiles) {
  // The row with "--" expects sheet to be false although "--sheet" follows: after the separator
  // even an option's name or an empty string is kept as a file.
  const ReportCase cases[] = {
      {"defaults", {"report", "a.thv"}, ReportFormat::Text, false, {}, {}, {"a.thv"}},
      {"every option, values apart",
       {"report", "--format", "json", "--sheet", "--class", "3000", "--distribution",
        "proportional", "a.thv", "b.thv"},
       ReportFormat::Json,
       true,
       3000,
       LinearMisclosureRule::Proportional,
       {"a.thv", "b.thv"}},
      {"values glued on, options after the files",
       {"report", "a.thv", "--format=csv", "--class=1/1000", "--distribution=equal"},
       ReportFormat::Csv,
       false,
       1000,
       LinearMisclosureRule::Equal,
       {"a.thv"}},
      {"the last of a repeated option counts",
       {"report", "--format", "csv", "--format", "text", "a.thv"},
       ReportFormat::Text,
       false,
       {},
       {},
       {"a.thv"}},
      {"after -- every argument is a file",
       {"report", "--", "--sheet", "-x.thv", ""},
       ReportFormat::Text,
       false,
       {},
       {},
       {"--sheet", "-x.thv", ""}},
      {"a lone dash is a file name", {"report", "-"}, ReportFormat::Text, false, {}, {}, {"-"}},
  };
  for (const ReportCase& c : cases) {
    // Names the row in every failure below, which would otherwise show only the two values
    // compared.
    SCOPED_TRACE(c.name);
    const Command command = ParseCommandLine(c.arguments);
    // Stops the test here, since std::get on another alternative would throw; the rows after a
    // failing one are then not run.
    ASSERT_TRUE(std::holds_alternative<ReportCommand>(command));
    const ReportCommand& report = std::get<ReportCommand>(command);
    EXPECT_EQ(report.format, c.format);
    EXPECT_EQ(report.sheet, c.sheet);
    // Optionals are compared whole, so an option that was not given must stay empty and not come
    // back as some default value.
    EXPECT_EQ(report.judgement.toleranceClass, c.toleranceClass);
    EXPECT_EQ(report.judgement.distribution, c.distribution);
    EXPECT_EQ(report.files, c.files);
  }
}

TEST(CommandLine, ReportLeastSquares) {
  const Command plain = ParseCommandLine({"report", "a.thv"});
  ASSERT_TRUE(std::holds_alternative<ReportCommand>(plain));
  EXPECT_FALSE(std::get<ReportCommand>(plain).leastSquares);
  const Command asked = ParseCommandLine({"report", "a.thv", "--lsq", "--sheet"});
  ASSERT_TRUE(std::holds_alternative<ReportCommand>(asked));
  EXPECT_TRUE(std::get<ReportCommand>(asked).leastSquares);
  EXPECT_TRUE(std::get<ReportCommand>(asked).sheet);
  // --lsq is a switch: a value glued to it is refused even though a data file is given.
  EXPECT_TRUE(std::holds_alternative<UsageError>(ParseCommandLine({"report", "--lsq=1", "a.thv"})));
}

// The data file stands between the options here, and values come both apart and glued on; neither
// may disturb the order of the targets, which is that of the command line.
TEST(CommandLine, ExportTargets) {
  const Command command = ParseCommandLine(
      {"export", "--png", "s.png", "a.thv", "--pdf=s.pdf", "--class=3000", "--dxf", "c.dxf"});
  ASSERT_TRUE(std::holds_alternative<ExportCommand>(command));
  const ExportCommand& exportCommand = std::get<ExportCommand>(command);
  EXPECT_EQ(exportCommand.file, "a.thv");
  // The sheet's verdicts judged as the command says; the file's own rule stays.
  EXPECT_EQ(exportCommand.judgement.toleranceClass, 3000);
  // No --distribution was given, so nothing may be filled in on the command's behalf.
  EXPECT_EQ(exportCommand.judgement.distribution, std::nullopt);
  // Must stop on a wrong count, because the lines below index the targets.
  ASSERT_EQ(exportCommand.targets.size(), 3u);
  EXPECT_EQ(exportCommand.targets[0].kind, ExportKind::Png);
  EXPECT_EQ(exportCommand.targets[0].path, "s.png");
  EXPECT_EQ(exportCommand.targets[1].kind, ExportKind::Pdf);
  EXPECT_EQ(exportCommand.targets[1].path, "s.pdf");
  EXPECT_EQ(exportCommand.targets[2].kind, ExportKind::Dxf);
}

TEST(CommandLine, WindowsHelpAndVersion) {
  struct Case {
    Arguments arguments;
    std::string openedFile;  // for the windows
  };
  // With no command word the arguments mean a window: none gives an empty file name, and one is
  // the file to open. "report.thv" shows that only the whole word "report" selects the report, and
  // "--" lets a file name begin with a dash.
  for (const Case& c : std::vector<Case>{{{}, ""},
                                         {{"Вариант 7.thv"}, "Вариант 7.thv"},
                                         {{"--", "-odd.thv"}, "-odd.thv"},
                                         {{"report.thv"}, "report.thv"}}) {
    const Command command = ParseCommandLine(c.arguments);
    ASSERT_TRUE(std::holds_alternative<OpenCommand>(command)) << c.openedFile;
    EXPECT_EQ(std::get<OpenCommand>(command).file, c.openedFile);
    EXPECT_TRUE(NeedsWindows(command));
  }
  // Help is answered after a command word too, before the missing file is noticed: "report" alone
  // is a usage error, "report --help" is not.
  for (const Arguments& help : {Arguments{"--help"}, Arguments{"-h"}, Arguments{"report", "--help"},
                                Arguments{"export", "-h"}}) {
    EXPECT_TRUE(std::holds_alternative<HelpCommand>(ParseCommandLine(help))) << help.back();
  }
  EXPECT_TRUE(std::holds_alternative<VersionCommand>(ParseCommandLine({"--version"})));
  // The macro has to expand to a string literal, as it is joined here with its neighbours at
  // compile time.
  EXPECT_EQ(VersionText(), "mirvel " MIRVEL_VERSION "\n");
  EXPECT_FALSE(NeedsWindows(ParseCommandLine({"report", "a.thv"})));
}

// Texts are compared in full, so any rewording of a message has to be repeated here.
TEST(CommandLine, UsageErrorsSayWhatIsWrong) {
  struct Case {
    Arguments arguments;
    const char* text;
  };
  // Several rows hold two mistakes and fix which one is reported: "report --class=" also lacks a
  // file, yet the bad value is named. An unknown option is quoted as typed, with its glued value,
  // as in "--formats=csv". Two targets clash when their paths are equal, and "-" given twice has a
  // wording of its own.
  const Case cases[] = {
      {{"report"}, "не указан ни один файл исходных данных"},
      {{"report", "--sheet", "--"}, "не указан ни один файл исходных данных"},
      {{"report", "--format"}, "параметру «--format» нужно значение"},
      {{"report", "--format", "xml", "a.thv"},
       "недопустимое значение «xml» параметра «--format»: допустимо text, csv или json"},
      {{"report", "--class", "1500", "a.thv"},
       "недопустимое значение «1500» параметра «--class»: допустимо 1000, 2000 или 3000"},
      {{"report", "--class="},
       "недопустимое значение «» параметра «--class»: допустимо 1000, "
       "2000 или 3000"},
      {{"report", "--distribution", "weighted", "a.thv"},
       "недопустимое значение «weighted» параметра «--distribution»: допустимо equal или "
       "proportional"},
      {{"report", "--formats=csv", "a.thv"}, "неизвестный параметр «--formats=csv»"},
      {{"report", "-s", "a.thv"}, "неизвестный параметр «-s»"},
      {{"export", "a.thv"},
       "не указано, что записать: --pdf, --png, --csv, --coordinates или --dxf"},
      {{"export", "--pdf", "a.pdf"}, "не указан файл исходных данных"},
      {{"export", "a.thv", "b.thv", "--pdf", "a.pdf"},
       "ожидается один файл исходных данных, указано 2"},
      {{"export", "a.thv", "--pdf", "a.pdf", "--pdf=b.pdf"}, "параметр «--pdf» указан дважды"},
      {{"export", "a.thv", "--csv", "-", "--dxf", "-"},
       "параметры «--csv» и «--dxf» пишут в один и тот же стандартный вывод («-»): каждому нужен "
       "свой"},
      {{"export", "a.thv", "--pdf", "s", "--png=s"},
       "параметры «--pdf» и «--png» пишут в один и тот же файл «s»: каждому нужен свой"},
      {{"export", "a.thv", "--png"}, "параметру «--png» нужно значение"},
      {{"export", "a.thv", "--csv="}, "параметру «--csv» нужно имя файла"},
      {{"export", "a.thv", "--csv", "s.csv", "--distribution"},
       "параметру «--distribution» нужно значение"},
      {{"a.thv", "b.thv"}, "окно ввода данных открывает один файл, указано больше"},
      {{"--bogus"}, "неизвестный параметр «--bogus»"},
  };
  for (const Case& c : cases) {
    const Command command = ParseCommandLine(c.arguments);
    // The expected text stands in for a row name when the arguments were wrongly accepted.
    ASSERT_TRUE(std::holds_alternative<UsageError>(command)) << c.text;
    EXPECT_EQ(std::get<UsageError>(command).text, c.text);
  }
}

}  // namespace
}  // namespace mirvel
