// "mirvel report": the figures of the results window's summary for many files, without
// any window, as text, CSV and JSON, with an exit status a script can act on.
#include "command_line/report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "core/least_squares_text.h"
#include "core/number_text.h"
#include "drawing/sheet_export.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/file_dialogs.h"
#include "results/results_window.h"
#include "tests/app/command_test_support.h"
#include "tests/gui_test_support.h"
#include "tests/sample_traverse.h"

namespace mirvel {
namespace {

std::string ReportOf(const ReportCommand& command, std::string* errors = nullptr,
                     int* status = nullptr) {
  std::string out;
  std::string err;
  const int code = WriteReport(
      command, [&out](std::string_view text) { out += text; },
      [&err](std::string_view text) { err += text; });
  if (errors) *errors = err;
  if (status) *status = code;
  return out;
}

// A file's block of the text report with the empty line after it: its name, the 25
// summary lines, an empty line, two verdicts, the rule and the class.
constexpr int kTextBlock = 1 + 25 + 1 + 5 + 1;

QStringList Lines(const QString& text) {
  QStringList lines = text.split('\n');
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  return lines;
}

class ReportAndWindow : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    SetDecimalSeparator(",");
    Windows().main->show();
  }
  DataFiles files_;
};

// The report's text is the results window's memo, then its verdicts, rule and class:
// the same file through the window (opened as from the desktop, then ">>>ДАЛЕЕ>>>")
// and through the report. The class is the one chosen in the window.
TEST_F(ReportAndWindow, TextIsWhatTheResultsWindowShows) {
  const struct {
    const char* name;
    QStringList lines;
    int chooserKey;  // the tolerance class chosen before the report
    int status;
  } cases[] = {
      {"sample.thv", SampleLines(), Qt::Key_End, kExitSuccess},
      {"square.thv", SquareLines(), Qt::Key_Home, kExitSuccess},
      // 1/1906, beyond 1/2000.
      {"long square.thv", LongSquareLines(), Qt::Key_Down, kExitOutOfTolerance},
      {"proportional.thv",
       SampleLines() << "[Mirvel]"
                     << "distribution=proportional",
       Qt::Key_Up, kExitSuccess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = files_.Write(c.name, DataFileBytes(c.lines));
    Windows().results->summaryMemo->clear();
    Windows().OpenFileAtStart(path);
    ASSERT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("; ").toStdString();
    QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
    Windows().results->toleranceCombo->setCurrentIndex(1);  // 1/2000, from where the key moves
    QTest::keyClick(Windows().results->toleranceCombo, static_cast<Qt::Key>(c.chooserKey));
    // The class is the data set's: saved with it, the report judges by it.
    ASSERT_TRUE(Windows().dataEntry->SaveDataSet(false));
    const QStringList memo = Windows().results->summaryMemo->toPlainText().split('\n');
    ASSERT_EQ(memo.size(), 25);

    ReportCommand command;
    command.files = {path.toStdString()};
    int status = -1;
    const QStringList report = Lines(QString::fromStdString(ReportOf(command, nullptr, &status)));
    EXPECT_EQ(status, c.status);
    ASSERT_EQ(report.size(), 1 + 25 + 1 + 5);
    EXPECT_EQ(report.front(), path);
    EXPECT_EQ(report.mid(1, 25), memo);
    EXPECT_EQ(report[26], "");
    EXPECT_EQ(report[27], Windows().results->angularVerdictLabel->text());
    EXPECT_EQ(report[28], Windows().results->relativeVerdictLabel->text());
    EXPECT_EQ(report[29], Windows().results->ruleLabel->text() + " " +
                              Windows().results->ruleCombo->currentText());
    EXPECT_EQ(report[30], Windows().results->toleranceLabel->text() + " " +
                              Windows().results->toleranceCombo->currentText());
    EXPECT_TRUE(report[31].startsWith("Площадь полигона: "));
  }
  // The sample as the window shows it, in words.
  const QString sample = files_.Path("sample.thv");
  ReportCommand command;
  command.files = {sample.toStdString()};
  command.judgement.toleranceClass = 2000;
  EXPECT_EQ(
      Lines(QString::fromStdString(ReportOf(command))).mid(27),
      (QStringList{"Угловая невязка 0°1’30” допустима (предельная 0°2’14”)",
                   "Относительная невязка 1/10357 допустима (допуск 1/2000)", "Поправки: поровну",
                   "Допуск: 1/2000", "Площадь полигона: 3 667,0 м² (0,3667 га)"}));
}

class ReportRun : public ::testing::Test {
 protected:
  DataFiles files_;
};

// The rule for the linear misclosure is the file's own, unless the command names one.
TEST_F(ReportRun, TheFilesRuleUnlessTheCommandNamesOne) {
  SetDecimalSeparator(",");
  const QString plain = files_.Write("sample.thv", DataFileBytes(SampleLines()));
  const QString proportional =
      files_.Write("proportional.thv", DataFileBytes(SampleLines() << "[Mirvel]"
                                                                   << "distribution=proportional"));
  const ComputedDataSet equalByFile = ComputeDataFile(QFile::encodeName(plain).toStdString(), {});
  const ComputedDataSet proportionalByFile =
      ComputeDataFile(QFile::encodeName(proportional).toStdString(), {});
  EXPECT_EQ(equalByFile.store.Settings.Distribution, LinearMisclosureRule::Equal);
  EXPECT_EQ(proportionalByFile.store.Settings.Distribution, LinearMisclosureRule::Proportional);
  EXPECT_NE(equalByFile.store.CorrectedIncrementsX, proportionalByFile.store.CorrectedIncrementsX);

  EXPECT_EQ(
      ComputeDataFile(QFile::encodeName(proportional).toStdString(), {LinearMisclosureRule::Equal})
          .store.CorrectedIncrementsX,
      equalByFile.store.CorrectedIncrementsX);
  EXPECT_EQ(
      ComputeDataFile(QFile::encodeName(plain).toStdString(), {LinearMisclosureRule::Proportional})
          .store.CorrectedIncrementsX,
      proportionalByFile.store.CorrectedIncrementsX);
}

// A data set unpacked from an archive made on another system: its name is in
// Windows-1251, not valid UTF-8, and is opened by its bytes as the command line gives
// them. Each name is shown as Qt decodes file names.
// The class is the file's own ("class="), unless the command names one: the same file
// gives the same output whatever class the user's account last chose in the window.
TEST_F(ReportRun, TheFilesClassWhateverTheAccountChose) {
  files_.Write("long square.thv", DataFileBytes(LongSquareLines()));
  files_.Write("strict.thv", DataFileBytes(LongSquareLines() << "[Mirvel]"
                                                             << "class=1000"));
  const QString folder = QFileInfo(files_.Path("strict.thv")).absolutePath();
  const QStringList arguments = {"report", "--format", "json", "long square.thv", "strict.thv"};
  const ProgramRun fresh = RunMirvel(arguments, folder);
  // 1/1906: beyond the default 1/2000, within the file's 1/1000.
  EXPECT_EQ(fresh.status, kExitOutOfTolerance) << fresh.errors.toStdString();
  EXPECT_TRUE(fresh.out.contains("\"tolerance_class\": 1000")) << fresh.out.toStdString();
  EXPECT_TRUE(fresh.out.contains("\"tolerance_class\": 2000")) << fresh.out.toStdString();
  // An account whose results window chose 1/1000 last.
  ASSERT_TRUE(QDir().mkpath(folder + "/.config/Mirvel"));
  QFile settings(folder + "/.config/Mirvel/Mirvel.conf");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[results]\ntoleranceClass=1000\n");
  settings.close();
  const ProgramRun chosen = RunMirvel(arguments, folder);
  EXPECT_EQ(chosen.status, fresh.status);
  EXPECT_EQ(chosen.outBytes, fresh.outBytes);
  // --class names the class for every file.
  const ProgramRun named =
      RunMirvel({"report", "--class", "1000", "long square.thv", "strict.thv"}, folder);
  EXPECT_EQ(named.status, kExitSuccess) << named.errors.toStdString();
}

TEST_F(ReportRun, AFileNamedInAnotherEncodingIsRead) {
  const char* const names[] = {
      "\xc2\xe0\xf0\xe8\xe0\xed\xf2 7.thv",  // Windows-1251
      "Вариант 7.thv",                       // UTF-8
      "\xEF\xBB\xBFмарка.thv",               // UTF-8 after a byte-order mark
      "plain.thv",
  };
  // Named as given on the command line in the folder itself, the name's first bytes
  // are the file's own.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(files_.Folder()));
  for (const char* file : names) {
    SCOPED_TRACE(file);
    const std::string name = file;
    ASSERT_EQ(
        std::rename(
            QFile::encodeName(files_.Write("sample.thv", DataFileBytes(SampleLines()))).constData(),
            name.c_str()),
        0);
    ReportCommand command;
    command.files = {name};
    std::string errors;
    int status = -1;
    const std::string out = ReportOf(command, &errors, &status);
    EXPECT_EQ(status, kExitSuccess) << errors;
    EXPECT_EQ(out.substr(0, out.find('\n')), QFile::decodeName(name.c_str()).toStdString());
    EXPECT_NE(out.find("Относительная невязка хода: 1/10357"), std::string::npos);
  }
  QDir::setCurrent(before);
}

// A closed traverse of n sides with a misclosure of a whole number of seconds
// (tests/sample_traverse.h) as a data file: the tie and the count, then each row's
// angle and distance.
QStringList EvenTraverseLines(int n, int misclosureSeconds) {
  QStringList lines = {"90", "0", "0", "0", "0", "0", "100", QString::number(n)};
  for (const DmsAngle& angle : EvenAngles(n, misclosureSeconds)) {
    lines << QString::number(angle.Degrees) << QString::number(angle.Minutes)
          << QString::number(angle.Seconds) << QString::number(kEvenSide);
  }
  return lines;
}

// The textbook rule |fβ| <= 1'sqrt(N) for every N: at the largest whole second within
// the limit and one second past it, of either sign, the report's verdict and its exit
// status (the relative misclosure of these traverses is far within every class).
TEST_F(ReportRun, AngularVerdictAndExitStatusAtTheLimitForEveryVertexCount) {
  SetDecimalSeparator(",");
  for (int n = 3; n <= kMaxVertexCount; ++n) {
    const int within = static_cast<int>(std::floor(60 * std::sqrt(static_cast<double>(n))));
    for (const int sign : {1, -1}) {
      for (const int seconds : {within, within + 1}) {
        const int misclosure = sign * seconds;
        SCOPED_TRACE("N = " + std::to_string(n) + ", " + std::to_string(misclosure) + "\"");
        const QString path =
            files_.Write("even.thv", DataFileBytes(EvenTraverseLines(n, misclosure)));
        ReportCommand command;
        command.files = {path.toStdString()};
        command.judgement.toleranceClass = 3000;
        int status = -1;
        std::string errors;
        const QStringList report =
            Lines(QString::fromStdString(ReportOf(command, &errors, &status)));
        ASSERT_EQ(report.size(), kTextBlock - 1) << errors;
        const bool permissible = seconds == within;
        EXPECT_EQ(status, permissible ? kExitSuccess : kExitOutOfTolerance);
        EXPECT_TRUE(report[27].startsWith(QStringLiteral("Угловая невязка ")));
        EXPECT_EQ(report[27].contains(QStringLiteral(" допустима (")), permissible)
            << report[27].toStdString();
        EXPECT_FALSE(report[28].contains(QStringLiteral("превышает"))) << report[28].toStdString();
      }
    }
  }
}

// Every file is reported in order; each failure is one line naming the file with the
// window's message, and the worst outcome is the exit status.
TEST_F(ReportRun, ExitStatusAndMessagesForATableOfFiles) {
  QStringList badNumber = SampleLines();
  badNumber[3] = "9593,1S";
  QStringList badCount = SampleLines();
  badCount[7] = "пять";
  files_.Write("sample.thv", DataFileBytes(SampleLines()));
  files_.Write("square.thv", DataFileBytes(SquareLines()));
  files_.Write("bad number.thv", DataFileBytes(badNumber));
  files_.Write("bad count.thv", DataFileBytes(badCount));
  files_.Write("picture.thv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  files_.Write("long square.thv", DataFileBytes(LongSquareLines()));
  QStringList wideAngle = SampleLines();
  wideAngle[8] = "86";  // one degree more: 1°1’30” against 0°2’14”
  files_.Write("wide angle.thv", DataFileBytes(wideAngle));
  QDir(files_.Folder()).mkdir("folder.thv");

  struct Case {
    const char* name;
    QStringList files;  // options first
    int status;
    QStringList errors;
    QStringList reported;
  };
  const Case cases[] = {
      {"good files", {"sample.thv", "square.thv"}, kExitSuccess, {}, {"sample.thv", "square.thv"}},
      {"a relative misclosure beyond 1/2000",
       {"sample.thv", "long square.thv", "square.thv"},
       kExitOutOfTolerance,
       {},
       {"sample.thv", "long square.thv", "square.thv"}},
      {"the same within the class named",
       {"--class", "1000", "sample.thv", "long square.thv"},
       kExitSuccess,
       {},
       {"sample.thv", "long square.thv"}},
      {"an angular misclosure beyond its limit, whatever the class",
       {"--class=1000", "wide angle.thv"},
       kExitOutOfTolerance,
       {},
       {"wide angle.thv"}},
      {"out of tolerance and unreadable",
       {"long square.thv", "missing.thv"},
       kExitFailure,
       {"mirvel: missing.thv: Выберите корректный путь к файлу!"},
       {"long square.thv"}},
      {"a missing file and a folder among good ones",
       {"sample.thv", "missing.thv", "folder.thv", "square.thv"},
       kExitFailure,
       {"mirvel: missing.thv: Выберите корректный путь к файлу!",
        "mirvel: folder.thv: Выберите корректный путь к файлу!"},
       {"sample.thv", "square.thv"}},
      {"a bad number",
       {"bad number.thv", "sample.thv"},
       kExitFailure,
       {"mirvel: bad number.thv: В поле «Xa» не число: «9593,1S». Введите число, например "
        "9590,70."},
       {"sample.thv"}},
      {"a bad count",
       {"square.thv", "bad count.thv"},
       kExitFailure,
       {"mirvel: bad count.thv: Количество вершин хода должно быть целым числом от 1 до 24, "
        "введено «пять»."},
       {"square.thv"}},
      {"no data file at all",
       {"picture.thv"},
       kExitFailure,
       {"mirvel: picture.thv: Строка 2 файла содержит управляющий знак (код 26): это не файл "
        "исходных данных."},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunMirvel(QStringList{"report"} + c.files, files_.Folder());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(Lines(run.errors), c.errors);
    // Each file's block starts with its name and holds its 25 lines, an empty one and
    // the verdicts, the rule and the class; the verdict of each in its words.
    QStringList reported;
    const QStringList out = Lines(run.out);
    for (qsizetype i = 0; i < out.size(); i += kTextBlock) {
      reported << out[i];
      const bool wide = out[i] == "wide angle.thv";
      const bool classNamed = c.files.front().startsWith("--class");
      EXPECT_EQ(out[i + 27].contains("превышает"), wide) << out[i + 27].toStdString();
      if (!wide) {
        EXPECT_EQ(out[i + 28].contains("превышает"), out[i] == "long square.thv" && !classNamed)
            << out[i + 28].toStdString();
      }
      EXPECT_EQ(out[i + 30], classNamed ? "Допуск: 1/1000" : "Допуск: 1/2000");
    }
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(out.size(), c.reported.isEmpty() ? 0 : kTextBlock * c.reported.size() - 1);
  }
}

TEST_F(ReportRun, UsageHelpAndVersion) {
  const ProgramRun usage = RunMirvel({"report", "--class", "500", "a.thv"}, files_.Folder());
  EXPECT_EQ(usage.status, kExitFailure);
  EXPECT_EQ(usage.errors,
            "mirvel: недопустимое значение «500» параметра «--class»: допустимо 1000, 2000 или "
            "3000\nПодробнее: mirvel --help\n");
  EXPECT_EQ(usage.out, "");
  const ProgramRun help = RunMirvel({"--help"}, files_.Folder());
  EXPECT_EQ(help.status, kExitSuccess);
  EXPECT_EQ(help.out.toStdString(), HelpText());
  // Where the class comes from when none is named.
  EXPECT_TRUE(help.out.contains("как записано в файле (по умолчанию 1/2000)"));
  EXPECT_TRUE(help.out.contains("Расчёт замкнутого, разомкнутого и висячего теодолитного хода."));
  const ProgramRun version = RunMirvel({"--version"}, files_.Folder());
  EXPECT_EQ(version.status, kExitSuccess);
  EXPECT_EQ(version.out, "mirvel " MIRVEL_VERSION "\n");
  EXPECT_EQ(version.errors, "");
}

// The value of a summary line: what follows the label's ": ".
QString ValueOf(const QString& line) {
  const qsizetype colon = line.indexOf(QStringLiteral(": "));
  return colon < 0 ? QString() : line.mid(colon + 2);
}

double DotNumber(const QString& text) {
  const std::string digits = text.toStdString();
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// JSON read by Python's own parser: every number of the summary equals the number the
// text shows, every angle its degrees, minutes and seconds.
TEST_F(ReportRun, JsonParsesAndItsNumbersAreTheTexts) {
  files_.Write("sample.thv", DataFileBytes(SampleLines()));
  files_.Write("square.thv", DataFileBytes(SquareLines()));
  const QStringList names = {"sample.thv", "square.thv"};
  const ProgramRun json =
      RunMirvel(QStringList{"report", "--format", "json"} + names, files_.Folder());
  ASSERT_EQ(json.status, kExitSuccess) << json.errors.toStdString();
  const ProgramRun text = RunMirvel(QStringList{"report"} + names, files_.Folder());
  const QStringList textLines = Lines(text.out);

  // One line per figure: "file key value", numbers in Python's shortest exact form.
  const QString figures = RunPython(
      "import json, sys\n"
      "for report in json.load(sys.stdin):\n"
      "  for key, value in report['summary'].items():\n"
      "    if isinstance(value, dict):\n"
      "      value = '%r %r %r' % (value['degrees'], value['minutes'], value['seconds'])\n"
      "    elif value is not None:\n"
      "      assert isinstance(value, (int, float))\n"
      "      value = repr(float(value))\n"
      "    print(report['file'], key, value)\n",
      json.out);
  const QStringList lines = Lines(figures);
  ASSERT_EQ(lines.size(), 2 * 13);
  SetDecimalSeparator(",");
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringList parts = lines[i].split(' ');
    const qsizetype file = i / 13;
    const qsizetype figure = i % 13;
    SCOPED_TRACE(lines[i].toStdString());
    EXPECT_EQ(parts[0], names[file]);
    const QString shown = ValueOf(textLines[kTextBlock * file + 1 + 2 * figure]);
    if (parts.size() == 5) {  // an angle
      const QString dms = QString("%1°%2’%3”")
                              .arg(DotNumber(parts[2]))
                              .arg(DotNumber(parts[3]))
                              .arg(DotNumber(parts[4]));
      EXPECT_EQ(dms, shown);
    } else if (parts[2] == "None") {
      EXPECT_EQ(parts[1], "relative_misclosure");
      EXPECT_EQ(shown, "");  // "... практически отсутствует."
    } else {
      QString number = shown;
      if (number.startsWith("1/")) number.remove(0, 2);  // the relative misclosure 1/M
      EXPECT_EQ(DotNumber(parts[2]), TextToNumber(number.toStdString()));
    }
  }

  // The verdicts: booleans, their words as the text gives them, their figures as the
  // summary's; the class named on the command line, the rule the file's.
  files_.Write("long square.thv", DataFileBytes(LongSquareLines()));
  const QStringList judged = {"sample.thv", "long square.thv"};
  const ProgramRun verdictsJson =
      RunMirvel(QStringList{"report", "--format=json", "--class=3000"} + judged, files_.Folder());
  EXPECT_EQ(verdictsJson.status, kExitOutOfTolerance);
  const QStringList verdictsText =
      Lines(RunMirvel(QStringList{"report", "--class=3000"} + judged, files_.Folder()).out);
  const QString verdicts = RunPython(
      "import json, sys\n"
      "for report in json.load(sys.stdin):\n"
      "  a, r = report['verdicts']['angular'], report['verdicts']['relative']\n"
      "  assert isinstance(a['permissible'], bool) and isinstance(r['permissible'], bool)\n"
      "  assert a['misclosure'] == report['summary']['angular_misclosure']\n"
      "  assert a['limit'] == report['summary']['permissible_angular_misclosure']\n"
      "  assert r['denominator'] == report['summary']['relative_misclosure']\n"
      "  print(a['permissible'], r['permissible'], r['denominator'], r['tolerance_class'],\n"
      "        report['distribution'])\n"
      "  print(a['text'])\n"
      "  print(r['text'])\n",
      verdictsJson.out);
  EXPECT_EQ(Lines(verdicts),
            (QStringList{"True True 10357 3000 equal", verdictsText[27], verdictsText[28],
                         "True False 1906 3000 equal", verdictsText[kTextBlock + 27],
                         verdictsText[kTextBlock + 28]}));
}

// CSV read by Python's csv module, under a comma and a dot locale: a header and one row
// per file, the fields being the texts of the summary's values.
TEST_F(ReportRun, CsvIsOneRowPerFileInTheLocalesNumbers) {
  const struct {
    const char* locale;
    const char* separator;
    const char* delimiter;
  } locales[] = {{"ru_RU.UTF-8", ",", ";"}, {"C.UTF-8", ".", ","}};
  for (const auto& l : locales) {
    SCOPED_TRACE(l.locale);
    files_.Write("sample.thv", DataFileBytes(SampleLines(), l.separator));
    files_.Write("квадрат; 2.thv", DataFileBytes(SquareLines(), l.separator));
    const QStringList names = {"sample.thv", "квадрат; 2.thv"};
    const ProgramRun csv =
        RunMirvel(QStringList{"report", "--format=csv"} + names, files_.Folder(), l.locale);
    ASSERT_EQ(csv.status, kExitSuccess) << csv.errors.toStdString();
    const ProgramRun text = RunMirvel(QStringList{"report"} + names, files_.Folder(), l.locale);
    const QStringList textLines = Lines(text.out);

    // The file's dialect: a byte-order mark, CR LF after every record.
    EXPECT_TRUE(csv.outBytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(csv.outBytes.count('\n'), csv.outBytes.count("\r\n"));
    const QString rows =
        RunPython(QString("import csv, io, sys\n"
                          "text = sys.stdin.buffer.read().decode('utf-8-sig')\n"
                          "for row in csv.reader(io.StringIO(text, newline=''), delimiter='%1'):\n"
                          "  print('\\x1f'.join(row))\n")
                      .arg(l.delimiter),
                  csv.out);
    const QStringList records = Lines(rows);
    ASSERT_EQ(records.size(), 3);
    const QStringList header = records[0].split(QChar(0x1f));
    // The closed traverse's 13 figures, the 6 verdict columns, the kind, the angle side
    // and the area, then the 5 figures only a linked traverse has.
    ASSERT_EQ(header.size(), 28);
    EXPECT_EQ(header[0], "Файл");
    EXPECT_EQ(header[1], "Изменение X от A к B");
    EXPECT_EQ(header[13], "Относительная невязка хода");
    EXPECT_EQ(header.mid(14, 9),
              (QStringList{"Заключение по угловой невязке", "Угловая невязка допустима",
                           "Заключение по относительной невязке", "Относительная невязка допустима",
                           "Поправки", "Допуск", "Вид хода", "Углы", "Площадь, м²"}));
    EXPECT_EQ(header[23], "Дирекционный угол CD");
    for (qsizetype file = 0; file < 2; ++file) {
      const QStringList fields = records[file + 1].split(QChar(0x1f));
      ASSERT_EQ(fields.size(), 28);
      EXPECT_EQ(fields[20], "closed");
      EXPECT_EQ(fields[21], "right");
      for (int extra = 23; extra < 28; ++extra) EXPECT_EQ(fields[extra], "") << extra;
      // The verdicts in the text's words, the rule and the class as its last lines say.
      const qsizetype block = kTextBlock * file;
      EXPECT_EQ(fields[14], textLines[block + 27]);
      EXPECT_EQ(fields[15], "да");
      EXPECT_EQ(fields[16], textLines[block + 28]);
      EXPECT_EQ(fields[17], "да");
      EXPECT_EQ("Поправки: " + fields[18], textLines[block + 29]);
      EXPECT_EQ("Допуск: " + fields[19], textLines[block + 30]);
      EXPECT_EQ(fields[0], names[file]);
      for (int figure = 0; figure < 12; ++figure) {
        EXPECT_EQ(fields[figure + 1], ValueOf(textLines[kTextBlock * file + 1 + 2 * figure]))
            << header[figure + 1].toStdString();
      }
    }
    EXPECT_EQ(records[1].split(QChar(0x1f))[1], QString("25") + l.separator + "99");
    EXPECT_EQ(records[1].split(QChar(0x1f))[13], "1/10357");
    EXPECT_EQ(records[2].split(QChar(0x1f))[13], "практически отсутствует");
  }
}

// --sheet adds the sheet's rows: the picture's texts, row by row.
TEST_F(ReportRun, SheetRowsFollowTheSummary) {
  files_.Write("sample.thv", DataFileBytes(SampleLines()));
  const ProgramRun run = RunMirvel({"report", "--sheet", "sample.thv"}, files_.Folder());
  ASSERT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  const QStringList lines = Lines(run.out);
  // Name, 25 summary lines, an empty line, the verdicts, the rule, the class and the
  // area, an empty line, the titles, 2N + 3 sheet rows.
  ASSERT_EQ(lines.size(), kTextBlock - 1 + 1 + 1 + 13);
  EXPECT_EQ(lines[32], "");
  EXPECT_TRUE(lines[33].startsWith("№ вершины\tИзмеренный угол\t"));
  EXPECT_EQ(lines[34], "A\t\t\t\t\t\t\t\t\t\t\t");
  EXPECT_EQ(lines[35], "\t\t\t85°43’32”\t\t\t\t\t\t\t\t");
  EXPECT_EQ(lines[36], "B\t\t147°13’0”\t\t\t\t\t\t\t\t9619,14\t9076,78");
  EXPECT_EQ(lines[37], "\t\t\t118°30’32”\tЮВ:61°29’28”\t59,57\t-28,43\t52,35\t-28,44\t52,35\t\t");
  // The angles as typed, each less 18" of the misclosure.
  EXPECT_EQ(lines[38], "1\t85°32’30”\t85°32’12”\t\t\t\t\t\t\t\t9590,7\t9129,13");
  EXPECT_EQ(lines.back(), "B\t112°41’30”\t112°41’12”\t\t\t\t\t\t\t\t9619,14\t9076,78");

  const ProgramRun json =
      RunMirvel({"report", "--sheet", "--format", "json", "sample.thv"}, files_.Folder());
  const QString sheet = RunPython(
      "import json, sys\n"
      "rows = json.load(sys.stdin)[0]['sheet']\n"
      "print(len(rows), rows[3]['row'], rows[3]['increment_x'], rows[3]['rhumb']['text'],\n"
      "      rows[4]['vertex'], rows[4]['x'], rows[4]['measured_angle']['seconds'])\n",
      json.out);
  EXPECT_EQ(sheet, "13 side -28.43 ЮВ:61°29’28” 1 9590.7 30\n");
}

// The report's CSV and the export's CSV of the same sheet differ only in what they hold:
// both start with the byte-order mark and end every record in CR LF, and the report's
// table of sheet rows, past its "Файл" column, is the export's sheet byte for byte
// (titles, quoting, values), under a comma and a dot locale. Python's csv module reads
// both the same way.
TEST_F(ReportRun, ReportAndExportCsvShareOneDialect) {
  const struct {
    const char* locale;
    const char* separator;
    const char* delimiter;
  } locales[] = {{"ru_RU.UTF-8", ",", ";"}, {"C.UTF-8", ".", ","}};
  for (const auto& l : locales) {
    SCOPED_TRACE(l.locale);
    files_.Write("sample.thv", DataFileBytes(SampleLines(), l.separator));
    const ProgramRun report =
        RunMirvel({"report", "--format=csv", "--sheet", "sample.thv"}, files_.Folder(), l.locale);
    ASSERT_EQ(report.status, kExitSuccess) << report.errors.toStdString();
    files_.Write("report.csv", report.outBytes);
    const ProgramRun exported =
        RunMirvel({"export", "sample.thv", "--csv", "export.csv"}, files_.Folder(), l.locale);
    ASSERT_EQ(exported.status, kExitSuccess) << exported.errors.toStdString();

    const QString compared = RunPython(
        QString(
            "import csv, io\n"
            "def read(path):\n"
            "  data = open(path, 'rb').read()\n"
            "  bom = data.startswith(b'\\xef\\xbb\\xbf')\n"
            "  crlf = data.count(b'\\n') == data.count(b'\\r\\n') > 0\n"
            "  text = data.decode('utf-8-sig')\n"
            "  rows = list(csv.reader(io.StringIO(text, newline=''), delimiter='%1'))\n"
            "  return bom, crlf, text.split('\\r\\n'), rows\n"
            "rbom, rcrlf, rlines, rrows = read('%2')\n"
            "ebom, ecrlf, elines, erows = read('%3')\n"
            "print(rbom, rcrlf, ebom, ecrlf)\n"
            "# The report's sheet table follows its table of summaries after a blank line.\n"
            "start = rrows.index([]) + 1\n"
            "sheet = [row[1:] for row in rrows[start:]]\n"
            "print(rrows[start][0], len(sheet), sheet == erows[:len(sheet)], erows[len(sheet)])\n"
            "print('|'.join(sheet[0]))\n"
            "# Byte for byte past the first field: the title row's, then the file's name.\n"
            "raw = rlines[start:start + len(sheet)]\n"
            "first = ['Файл%1'] + ['sample.thv%1'] * (len(raw) - 1)\n"
            "print(all(line.startswith(f) for line, f in zip(raw, first)),\n"
            "      [line[len(f):] for line, f in zip(raw, first)] == elines[:len(sheet)])\n")
            .arg(l.delimiter, files_.Path("report.csv"), files_.Path("export.csv")),
        QString());
    EXPECT_EQ(compared.toStdString(),
              "True True True True\n"
              "Файл 14 True []\n"
              "№ вершины|Измеренный угол|Исправленный угол|Дирекционный угол|Румб|"
              "Горизонтальное проложение|Приращение dX|Приращение dY|"
              "Исправленное приращение dX|Исправленное приращение dY|X|Y\n"
              "True True\n");
  }
}

// --lsq adds the least-squares block after the verdicts: as the core writes its lines in
// text, as numbers in JSON, as two more tables in CSV; a file it cannot adjust says why.
TEST_F(ReportRun, LeastSquaresFollowTheVerdicts) {
  files_.Write("sample.thv", DataFileBytes(SampleLines()));
  const ProgramRun run = RunMirvel({"report", "--lsq", "sample.thv"}, files_.Folder());
  ASSERT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  const QStringList lines = Lines(run.out);
  ASSERT_GT(lines.size(), kTextBlock + 5);
  EXPECT_EQ(lines[kTextBlock - 1], "");
  EXPECT_EQ(lines[kTextBlock], "Уравнивание по МНК");
  EXPECT_EQ(lines[kTextBlock + 3], "СКО единицы веса m0 = 1,071");
  EXPECT_TRUE(
      lines.contains("1\t9590,706\t9129,13\t0,009\t0,01\t0,013\t0,01\t0,009\t118°30’32”\t"
                     "-0,003\t-0,003"));
  EXPECT_EQ(lines.back(),
            "Подозрительных измерений нет: все стандартизованные поправки не больше 3");

  const ProgramRun json =
      RunMirvel({"report", "--lsq", "--format", "json", "sample.thv"}, files_.Folder());
  const QString figures = RunPython(
      "import json, sys\n"
      "l = json.load(sys.stdin)[0]['least_squares']\n"
      "p = l['points'][0]\n"
      "print(l['redundancy'], round(l['m0'], 3), l['chi_square']['verdict'], l['suspect'],\n"
      "      len(l['points']), p['name'], round(p['x'], 3), round(p['mx'], 4),\n"
      "      len(l['observations']), l['observations'][0]['standardised'])\n",
      json.out);
  EXPECT_EQ(figures, "3 1.071 passed None 4 1 9590.706 0.0094 11 None\n");

  const ProgramRun csv =
      RunMirvel({"report", "--lsq", "--format", "csv", "sample.thv"}, files_.Folder());
  const QString tables = RunPython(
      "import csv, sys\n"
      "rows = list(csv.reader(sys.stdin.read().lstrip('\\ufeff').splitlines(), delimiter=';'))\n"
      "head = rows[0].index('МНК: m0')\n"
      "print(rows[1][head], rows[1][head + 1], rows[1][head + 4])\n"
      "print(rows[3][:3], rows[9][:2], len(rows))\n",
      csv.out);
  EXPECT_EQ(tables.toStdString(),
            "1,071 3 пройдена\n"
            "['Файл', 'Пункт', 'X, м'] ['Файл', 'Измерение'] 21\n");
}

// The deviations of the file's tail weigh the observations.
TEST_F(ReportRun, LeastSquaresTakeTheFilesDeviations) {
  files_.Write("sigmas.thv", DataFileBytes(SampleLines()) + "[Mirvel]\r\nsigma_angle=5\r\n");
  const ProgramRun run = RunMirvel({"report", "--lsq", "sigmas.thv"}, files_.Folder());
  ASSERT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  const QStringList lines = Lines(run.out);
  ASSERT_GT(lines.size(), kTextBlock + 5);
  EXPECT_EQ(lines[kTextBlock + 1], "Априорные СКО: угла 5”, стороны 10 мм + 10 мм/км");
  // The sample's 1'30" of angular misclosure is far beyond angles of 5".
  EXPECT_TRUE(lines[kTextBlock + 4].endsWith(
      QString::fromStdString(std::string(ChiSquareVerdictText(ChiSquareVerdict::TooLarge)))))
      << lines[kTextBlock + 4].toStdString();
}

}  // namespace
}  // namespace mirvel

namespace mirvel {
namespace {

// "mirvel export" writes, without a display, the files the results window's export
// commands write for the same data set.
TEST_F(ReportAndWindow, ExportWritesWhatTheWindowsWrite) {
  const QString path = files_.Write("Вариант 7.thv", DataFileBytes(SampleLines()));
  const QString folder = QFileInfo(path).absolutePath();
  const ProgramRun run = RunMirvel({"export", "Вариант 7.thv", "--png", "s.png", "--csv", "s.csv",
                                    "--pdf", "s.pdf", "--dxf", "s.dxf", "--class", "3000"},
                                   folder);
  ASSERT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  EXPECT_EQ(run.errors, "");

  // The window's own table (its copy command), judged by the class chosen there.
  Windows().OpenFileAtStart(path);
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  QTest::keyClick(Windows().results->toleranceCombo, Qt::Key_End);
  ASSERT_EQ(Windows().results->toleranceCombo->currentText(), "1/3000");
  QTest::mouseClick(Windows().results->copyButton, Qt::LeftButton);
  QFile csv(files_.Path("s.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray csvBytes = csv.readAll();
  EXPECT_EQ(csvBytes, "\xEF\xBB\xBF" + QGuiApplication::clipboard()->text().toUtf8());
  EXPECT_TRUE(csvBytes.contains("(допуск 1/3000)"));
  SheetReport sheet;
  sheet.store = &Data().Store();
  sheet.results = &Data().Pass().Results;
  sheet.sourceName = QStringLiteral("Вариант 7.thv");
  const QImage picture(files_.Path("s.png"));
  EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
            SheetImage(sheet).convertToFormat(QImage::Format_RGB32));

  QProcess pdftotext;
  pdftotext.start("pdftotext", {files_.Path("s.pdf"), "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(pdfText.contains("Вариант 7.thv"));
  EXPECT_TRUE(pdfText.contains("Относительная невязка хода: 1/10357")) << pdfText.toStdString();
  EXPECT_TRUE(pdfText.contains(Windows().results->relativeVerdictLabel->text()))
      << Windows().results->relativeVerdictLabel->text().toStdString();
  // The area as the window shows it under the verdicts, on the page too.
  EXPECT_EQ(Windows().results->areaLabel->text(), "Площадь полигона: 3 667,0 м² (0,3667 га)");
  EXPECT_TRUE(pdfText.contains(Windows().results->areaLabel->text())) << pdfText.toStdString();

  QFile dxf(files_.Path("s.dxf"));
  ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
  const QByteArray drawing = dxf.readAll();
  EXPECT_TRUE(drawing.contains("AC1009"));
  EXPECT_TRUE(drawing.contains("9590.70")) << "vertex 1's X as the DXF's y";
}

// The plan's coordinate files of a data set with design points: the command line's
// and the plan window's, byte for byte (the same vertices, A, and the points with their
// names in their order, "Точка 2" for the one without a name).
TEST_F(ReportAndWindow, ExportedCoordinatesAreThePlanWindows) {
  QStringList lines = SampleLines();
  lines << "[Mirvel]"
        << "point=Колышек 1;9600{sep}5;8750{sep}25"
        << "point=;9590;8760"
        << "point=Угол дома;9610{sep}125;8740";
  const QString path = files_.Write("точки.thv", DataFileBytes(lines));
  const QString folder = QFileInfo(path).absolutePath();
  const ProgramRun run =
      RunMirvel({"export", "точки.thv", "--dxf", "c.dxf", "--coordinates", "c.csv"}, folder);
  ASSERT_EQ(run.status, kExitSuccess) << run.errors.toStdString();

  Windows().OpenFileAtStart(path);
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  QTest::mouseClick(Windows().results->nextButton, Qt::LeftButton);
  ASSERT_TRUE(Windows().plan->isVisible());
  QApplication::setActiveWindow(Windows().plan);
  for (const char* name : {"w.dxf", "w.csv"}) {
    PrimeNextFileAnswer(files_.Path(name));
    QTest::keyClick(Windows().plan, Qt::Key_S, Qt::ControlModifier);
  }
  const auto bytes = [this](const char* name) {
    QFile file(files_.Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  EXPECT_EQ(bytes("c.dxf"), bytes("w.dxf"));
  EXPECT_EQ(bytes("c.csv"), bytes("w.csv"));
  const QString csv = QString::fromUtf8(bytes("c.csv"));
  EXPECT_TRUE(csv.contains("Колышек 1;9600,5;8750,25")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("Точка 2;9590;8760")) << csv.toStdString();
  EXPECT_LT(csv.indexOf("Колышек 1"), csv.indexOf("Угол дома"));
}

// A name the DXF's code page cannot hold is written with '?' for what it lacks, and said,
// by the command line and the plan window alike.
TEST_F(ReportAndWindow, NamesThatLoseCharactersInTheDxfAreSaid) {
  QStringList lines = SampleLines();
  lines << "[Mirvel]"
        << "point=Колышек ✓;9600{sep}5;8750{sep}25"
        << "point=Угол дома;9610{sep}125;8740";
  // A UTF-8 file (after its byte-order mark) holds what Windows-1251 cannot.
  const QString path = files_.Write(
      "знаки.thv", "\xEF\xBB\xBF" + lines.join("\r\n").replace("{sep}", ",").toUtf8() + "\r\n");
  const QString folder = QFileInfo(path).absolutePath();
  const QString said =
      "В DXF нет знаков вне кодировки Windows-1251: в именах «Колышек ✓» они заменены на «?».";
  const ProgramRun run = RunMirvel({"export", "знаки.thv", "--dxf", "c.dxf"}, folder);
  EXPECT_EQ(run.status, kExitSuccess);
  EXPECT_EQ(run.errors, "mirvel: c.dxf: " + said + "\n");
  EXPECT_TRUE(QFile::exists(files_.Path("c.dxf")));

  Windows().OpenFileAtStart(path);
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  QTest::mouseClick(Windows().results->nextButton, Qt::LeftButton);
  ASSERT_TRUE(Windows().plan->isVisible());
  QApplication::setActiveWindow(Windows().plan);
  Messages().Clear();
  PrimeNextFileAnswer(files_.Path("w.dxf"));
  QTest::keyClick(Windows().plan, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(Messages().Texts(), QStringList{said});
  EXPECT_TRUE(QFile::exists(files_.Path("w.dxf")));
}

// The windows never write an export over the data set's own file, under any name.
TEST_F(ReportAndWindow, TheWindowsRefuseToExportOverTheDataFile) {
  const QString path = files_.Write("ход.thv", DataFileBytes(SampleLines()));
  const QByteArray data = DataFileBytes(SampleLines());
  ASSERT_TRUE(QFile::link(path, files_.Path("ссылка.csv")));
  Windows().OpenFileAtStart(path);
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  for (const QString& target : {path, files_.Path("ссылка.csv")}) {
    Messages().Clear();
    PrimeNextFileAnswer(target);
    QTest::mouseClick(Windows().results->saveButton, Qt::LeftButton);
    EXPECT_EQ(Messages().Texts(),
              QStringList({"Не удалось записать «" + target +
                           "»: это файл исходных данных; он не перезаписывается."}));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), data);
}

// The export judges as the report does: its files are written whatever the verdicts,
// and the exit status says whether the data set is within tolerance.
TEST_F(ReportRun, ExportJudgesAsTheReportDoes) {
  files_.Write("long square.thv", DataFileBytes(LongSquareLines()));
  const struct {
    QStringList options;
    int status;
    const char* verdict;
  } cases[] = {
      {{},
       kExitOutOfTolerance,
       "Относительная невязка 1/1906 превышает допустимую (допуск 1/2000)"},
      {{"--class=1000"}, kExitSuccess, "Относительная невязка 1/1906 допустима (допуск 1/1000)"},
  };
  for (const auto& c : cases) {
    QFile::remove(files_.Path("s.pdf"));
    const ProgramRun run = RunMirvel(
        QStringList{"export", "long square.thv", "--pdf", "s.pdf"} + c.options, files_.Folder());
    EXPECT_EQ(run.status, c.status) << run.errors.toStdString();
    EXPECT_EQ(run.errors, "");
    const QString text = ReaderOutput("pdftotext", {"-enc", "UTF-8", files_.Path("s.pdf"), "-"});
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.verdict))) << text.toStdString();
  }
  // --distribution replaces the file's rule in what is written.
  const ProgramRun proportional =
      RunMirvel({"export", "long square.thv", "--csv", "s.csv", "--distribution=proportional"},
                files_.Folder());
  EXPECT_EQ(proportional.status, kExitOutOfTolerance);
  QFile csv(files_.Path("s.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_TRUE(csv.readAll().contains("Поправки;пропорционально длинам сторон"));
}

TEST_F(ReportRun, ExportRefusesAsTheWindowsDo) {
  const ProgramRun missing =
      RunMirvel({"export", "missing.thv", "--png", "s.png"}, files_.Folder());
  EXPECT_EQ(missing.status, kExitFailure);
  EXPECT_EQ(missing.errors, "mirvel: missing.thv: Выберите корректный путь к файлу!\n");
  EXPECT_FALSE(QFile::exists(files_.Path("s.png")));

  files_.Write("sample.thv", DataFileBytes(SampleLines()));
  const ProgramRun unwritable =
      RunMirvel({"export", "sample.thv", "--csv", "no folder/s.csv"}, files_.Folder());
  EXPECT_EQ(unwritable.status, kExitFailure);
  EXPECT_TRUE(unwritable.errors.startsWith("mirvel: no folder/s.csv: "))
      << unwritable.errors.toStdString();
}

// The linked traverse of the core tests as a file: within its tolerances, then with one
// angle 3' off and one side 0.40 m long, beyond both (exit status 1); the same
// measurements as a hanging traverse, which nothing judges. JSON names the kind.
TEST_F(ReportRun, LinkedAndHangingTraverses) {
  const QStringList head = {"255",         "49",          "24",         "6215{sep}47",
                            "4612{sep}83", "5873{sep}26", "4905{sep}18"};
  const QStringList tail = {"[Mirvel]", "kind=linked", "end=6010{sep}58;5627{sep}39",
                            "end_orientation=6298{sep}7;5901{sep}64"};
  const QStringList rows = {"136", "7",  "54", "194{sep}71", "240", "16", "2",  "198{sep}33",
                            "126", "37", "30", "196{sep}62", "237", "3",  "36", "220{sep}49"};
  files_.Write("linked.thv", DataFileBytes(head + QStringList{"4"} + rows + tail));
  QStringList bad = rows;
  bad[1] = "10";           // 136°10'54" at point 1
  bad[11] = "197{sep}22";  // the side 3-C 0.60 m long
  files_.Write("beyond.thv", DataFileBytes(head + QStringList{"4"} + bad + tail));
  // Rows 1 and 2 as above; row 3 the last point: no angle, and the side B-1.
  const QStringList hanging = rows.mid(0, 8) + QStringList{"", "", "", "220{sep}49"};
  files_.Write("hanging.thv", DataFileBytes(head + QStringList{"3"} + hanging +
                                            QStringList{"[Mirvel]", "kind=hanging"}));

  const ProgramRun linked = RunMirvel({"report", "linked.thv"}, files_.Folder());
  EXPECT_EQ(linked.status, kExitSuccess) << linked.errors.toStdString();
  EXPECT_TRUE(
      linked.out.contains("\nТеоретическая сумма приращений X-координат (XC - XB): 137,32\n"));
  EXPECT_TRUE(linked.out.contains("Относительная невязка 1/15500 допустима (допуск 1/2000)\n"));
  EXPECT_FALSE(linked.out.contains("Площадь"));

  const ProgramRun beyond = RunMirvel({"report", "beyond.thv"}, files_.Folder());
  EXPECT_EQ(beyond.status, kExitOutOfTolerance) << beyond.errors.toStdString();
  EXPECT_TRUE(beyond.out.contains("Угловая невязка 0°3’6” превышает допустимую"));
  EXPECT_TRUE(beyond.out.contains(" превышает допустимую (допуск 1/2000)"));

  const ProgramRun open = RunMirvel({"report", "hanging.thv"}, files_.Folder());
  EXPECT_EQ(open.status, kExitSuccess) << open.errors.toStdString();
  EXPECT_TRUE(open.out.endsWith("\n\nВисячий ход: контроля нет\n"));
  EXPECT_FALSE(open.out.contains("невязк"));

  // Least squares by the kind: the linked traverse's three new points adjusted with
  // r = 3; the hanging one says why it has none.
  const ProgramRun linkedLsq = RunMirvel({"report", "--lsq", "linked.thv"}, files_.Folder());
  EXPECT_TRUE(linkedLsq.out.contains("r = 3")) << linkedLsq.out.toStdString();
  const ProgramRun hangingLsq = RunMirvel({"report", "--lsq", "hanging.thv"}, files_.Folder());
  EXPECT_TRUE(hangingLsq.out.contains("избыточных измерений нет (r = 0)"))
      << hangingLsq.out.toStdString();

  // The plan's coordinates: the known points among the traverse's, in its order.
  const ProgramRun points =
      RunMirvel({"export", "linked.thv", "--coordinates", "-"}, files_.Folder());
  EXPECT_EQ(points.status, kExitSuccess) << points.errors.toStdString();
  QStringList names;
  for (const QString& line : Lines(points.out))
    names << line.section(QRegularExpression("[;,]"), 0, 0);
  EXPECT_EQ(names, (QStringList{"\uFEFFПункт", "A", "B", "1", "2", "3", "C", "D"}));

  const ProgramRun json =
      RunMirvel({"report", "--format=json", "linked.thv", "hanging.thv"}, files_.Folder());
  const QString parsed = RunPython(
      "import json, sys\n"
      "for report in json.load(sys.stdin):\n"
      "  print(report['kind'], report['angles'], 'area_m2' in report, "
      "report['verdicts'].get('checked', True))\n",
      json.out);
  EXPECT_EQ(Lines(parsed), (QStringList{"linked right False True", "hanging right False False"}));
  files_.Write("sample.thv", DataFileBytes(SampleLines()));
  const ProgramRun area = RunMirvel({"report", "--format=json", "sample.thv"}, files_.Folder());
  EXPECT_EQ(
      Lines(RunPython("import json, sys\nprint(json.load(sys.stdin)[0]['area_m2'])\n", area.out)),
      QStringList{"3667"});
}

}  // namespace
}  // namespace mirvel
