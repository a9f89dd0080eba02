// "mirvel report": the figures of the results window's summary for many files, without
// any window, as text, CSV and JSON, with an exit status a script can act on.
#include "app/report.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <charconv>
#include <string>

#include "app/application.h"
#include "app/main_window.h"
#include "core/number_text.h"
#include "core/traverse_data.h"
#include "entry/data_entry_window.h"
#include "results/results_window.h"
#include "results/sheet_export.h"
#include "tests/app/command_test_support.h"
#include "tests/gui_test_support.h"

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
    Form1->show();
  }
  DataFiles files_;
};

// The report's text is the results window's memo: the same file through the window
// (opened as from the desktop, then ">>>ДАЛЕЕ>>>") and through the report.
TEST_F(ReportAndWindow, TextIsWhatTheResultsWindowAppends) {
  const struct {
    const char* name;
    QStringList lines;
  } cases[] = {{"sample.thv", SampleLines()}, {"square.thv", SquareLines()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = files_.Write(c.name, DataFileBytes(c.lines));
    Form3->Memo1->clear();
    OpenFileAtStart(path);
    ASSERT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("; ").toStdString();
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    const QStringList memo = Form3->Memo1->toPlainText().split('\n');
    ASSERT_EQ(memo.size(), 25);

    ReportCommand command;
    command.files = {path.toStdString()};
    const QStringList report = Lines(QString::fromStdString(ReportOf(command)));
    ASSERT_EQ(report.size(), 26);
    EXPECT_EQ(report.front(), path);
    EXPECT_EQ(report.mid(1), memo);
  }
}

class ReportRun : public ::testing::Test {
 protected:
  DataFiles files_;
};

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
  QDir(files_.Folder()).mkdir("folder.thv");

  struct Case {
    const char* name;
    QStringList files;
    int status;
    QStringList errors;
    QStringList reported;
  };
  const Case cases[] = {
      {"good files", {"sample.thv", "square.thv"}, kExitSuccess, {}, {"sample.thv", "square.thv"}},
      {"a missing file and a folder among good ones",
       {"sample.thv", "missing.thv", "folder.thv", "square.thv"},
       kExitFailure,
       {"mirvel: missing.thv: Выберите корректный путь к файлу!",
        "mirvel: folder.thv: Выберите корректный путь к файлу!"},
       {"sample.thv", "square.thv"}},
      {"a bad number",
       {"bad number.thv", "sample.thv"},
       kExitFailure,
       {"mirvel: bad number.thv: '9593,1S' is not a valid floating point value"},
       {"sample.thv"}},
      {"a bad count",
       {"square.thv", "bad count.thv"},
       kExitFailure,
       {"mirvel: bad count.thv: 'пять' is not a valid integer value"},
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
    // Each file's block starts with its name and holds its 25 lines.
    QStringList reported;
    const QStringList out = Lines(run.out);
    for (qsizetype i = 0; i < out.size(); i += 27) reported << out[i];
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(out.size(), c.reported.isEmpty() ? 0 : 27 * c.reported.size() - 1);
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
    const QString shown = ValueOf(textLines[27 * file + 1 + 2 * figure]);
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

    const QString rows = RunPython(QString("import csv, sys\n"
                                           "for row in csv.reader(sys.stdin, delimiter='%1'):\n"
                                           "  print('\\x1f'.join(row))\n")
                                       .arg(l.delimiter),
                                   csv.out);
    const QStringList records = Lines(rows);
    ASSERT_EQ(records.size(), 3);
    const QStringList header = records[0].split(QChar(0x1f));
    ASSERT_EQ(header.size(), 14);
    EXPECT_EQ(header[0], "Файл");
    EXPECT_EQ(header[1], "Изменение X от A к B");
    EXPECT_EQ(header[13], "Относительная невязка хода");
    for (qsizetype file = 0; file < 2; ++file) {
      const QStringList fields = records[file + 1].split(QChar(0x1f));
      ASSERT_EQ(fields.size(), 14);
      EXPECT_EQ(fields[0], names[file]);
      for (int figure = 0; figure < 12; ++figure) {
        EXPECT_EQ(fields[figure + 1], ValueOf(textLines[27 * file + 1 + 2 * figure]))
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
  // Name, 25 summary lines, an empty line, the titles, 2N + 3 sheet rows.
  ASSERT_EQ(lines.size(), 1 + 25 + 1 + 1 + 13);
  EXPECT_EQ(lines[26], "");
  EXPECT_TRUE(lines[27].startsWith("№ вершины\tИзмеренные углы\t"));
  EXPECT_EQ(lines[28], "A\t\t\t\t\t\t\t\t\t\t\t");
  EXPECT_EQ(lines[29], "\t\t\t85°43’32”\t\t\t\t\t\t\t\t");
  EXPECT_EQ(lines[30], "B\t\t147°13’0”\t\t\t\t\t\t\t\t9619,14\t9076,78");
  EXPECT_EQ(lines[31], "\t\t\t118°30’32”\tЮВ:61°29’27”\t59,57\t-28,43\t52,35\t-28,44\t52,35\t\t");
  EXPECT_EQ(lines[32], "1\t85°32’30”\t85°32’11”\t\t\t\t\t\t\t\t9590,7\t9129,13");
  EXPECT_EQ(lines.back(), "B\t112°41’29”\t112°41’11”\t\t\t\t\t\t\t\t9619,14\t9076,78");

  const ProgramRun json =
      RunMirvel({"report", "--sheet", "--format", "json", "sample.thv"}, files_.Folder());
  const QString sheet = RunPython(
      "import json, sys\n"
      "rows = json.load(sys.stdin)[0]['sheet']\n"
      "print(len(rows), rows[3]['row'], rows[3]['increment_x'], rows[3]['rhumb']['text'],\n"
      "      rows[4]['vertex'], rows[4]['x'], rows[4]['measured_angle']['seconds'])\n",
      json.out);
  EXPECT_EQ(sheet, "13 side -28.43 ЮВ:61°29’27” 1 9590.7 30\n");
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
                                    "--pdf", "s.pdf", "--dxf", "s.dxf"},
                                   folder);
  ASSERT_EQ(run.status, kExitSuccess) << run.errors.toStdString();
  EXPECT_EQ(run.errors, "");

  OpenFileAtStart(path);
  QTest::mouseClick(Form2->Button1, Qt::LeftButton);
  SheetReport sheet;
  sheet.store = &Store;
  sheet.results = &Results;
  sheet.sourceName = QStringLiteral("Вариант 7.thv");
  QFile csv(files_.Path("s.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readAll(), SheetCsvFile(sheet));
  const QImage picture(files_.Path("s.png"));
  EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
            SheetImage(sheet).convertToFormat(QImage::Format_RGB32));

  QProcess pdftotext;
  pdftotext.start("pdftotext", {files_.Path("s.pdf"), "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(pdfText.contains("Вариант 7.thv"));
  EXPECT_TRUE(pdfText.contains("Относительная невязка хода: 1/10357")) << pdfText.toStdString();

  QFile dxf(files_.Path("s.dxf"));
  ASSERT_TRUE(dxf.open(QIODevice::ReadOnly));
  const QByteArray drawing = dxf.readAll();
  EXPECT_TRUE(drawing.contains("AC1009"));
  EXPECT_TRUE(drawing.contains("9590.70")) << "vertex 1's X as the DXF's y";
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

}  // namespace
}  // namespace mirvel
