// The sheet as it leaves the program, read back by independent readers: the PDF by
// poppler's pdftotext and pdfimages, the CSV by python's csv module.
#include "results/sheet_export.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include "core/adjustment.h"
#include "core/number_text.h"
#include "dataset/file_output.h"
#include "results/computation_summary.h"
#include "results/coordinate_sheet.h"
#include "tests/gui_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

// Reads a CSV file as a spreadsheet program would: the byte-order mark taken as UTF-8's,
// the column separator guessed from the text. Prints the separator and the rows.
const char kCsvReader[] = R"(
import csv, json, sys
raw = open(sys.argv[1], 'rb').read()
text = raw.decode('utf-8-sig')
dialect = csv.Sniffer().sniff(text.splitlines()[0], delimiters=';,')
rows = list(csv.reader(text.splitlines(), dialect))
print(json.dumps({'bom': raw.startswith(b'\xef\xbb\xbf'), 'separator': dialect.delimiter,
                  'rows': rows}, ensure_ascii=False))
)";

class SheetExport : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(",");
    PutSampleTraverse(store_);
    ResetResults(results_);
    AdjustTraverse(store_, results_);
    report_.store = &store_;
    report_.results = &results_;
    report_.sourceName = QStringLiteral("вариант 7.thv");
    report_.date = QDate(2026, 3, 14);
    ASSERT_TRUE(dir_.isValid());
  }
  void TearDown() override { SetDecimalSeparator(","); }

  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    WriteFileAtomically(path, bytes);
    return path;
  }

  QJsonObject ReadCsv(const QString& path) {
    const QString output = ReaderOutput(kSystemPython, {"-c", kCsvReader, path});
    return QJsonDocument::fromJson(output.toUtf8()).object();
  }

  TraverseStore store_;
  AdjustmentResults results_;
  SheetReport report_;
  QTemporaryDir dir_;
};

TEST_F(SheetExport, PdfHoldsTheTitleEveryCoordinateAndTheLastSummaryLineAsText) {
  const QString pdf = Write("sheet.pdf", SheetPdf(report_));
  const QString text = ReaderOutput("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(text.contains("Ведомость вычисления координат вершин теодолитного хода"));
  EXPECT_TRUE(text.contains("вариант 7.thv"));
  EXPECT_TRUE(text.contains("14.03.2026"));
  int coordinates = 0;
  for (const SheetCell& cell : SheetValueCells(store_, results_)) {
    if (cell.column != SheetColumn::CoordX && cell.column != SheetColumn::CoordY) continue;
    ++coordinates;
    EXPECT_TRUE(text.contains(cell.text)) << cell.text.toStdString();
  }
  EXPECT_EQ(coordinates, 2 * 6);  // B as given, then vertices 1 ... 4 and B computed
  // The sample's known figures (worked example of the training data set).
  for (const char* known : {"9590,7", "9129,13", "9619,14", "9076,78"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(known))) << known;
  const QStringList summary = SummaryLines(results_);
  ASSERT_EQ(summary.size(), kSummaryLineCount);
  EXPECT_EQ(summary.last(), "Относительная невязка хода: 1/10357");
  EXPECT_TRUE(text.contains(summary.last()));
  // Under the summary, the verdicts as the window words them, the rule and the class.
  for (const char* line : {"Угловая невязка 0°1’30” допустима (предельная 0°2’14”)",
                           "Относительная невязка 1/10357 допустима (допуск 1/2000)",
                           "Поправки: поровну", "Допуск: 1/2000"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
  }

  // Vector drawing and text: no picture at all on the page.
  const QString images = ReaderOutput("pdfimages", {"-list", pdf});
  EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();  // the heading only
}

// A file name longer than the page is wide is shortened in its middle: its start and
// its ending stay, and so does the date after it.
TEST_F(SheetExport, ALongFileNameLeavesTheDateOnThePage) {
  report_.sourceName = "Начало " + QString(300, QChar(u'ш')) + " конец.thv";
  report_.date = QDate(2026, 12, 15);
  const QString text =
      ReaderOutput("pdftotext", {"-enc", "UTF-8", Write("long.pdf", SheetPdf(report_)), "-"});
  EXPECT_TRUE(text.contains("Исходные данные: Начало шш")) << text.toStdString();
  EXPECT_TRUE(text.contains("…")) << text.toStdString();
  EXPECT_TRUE(text.contains("шш конец.thv")) << text.toStdString();
  EXPECT_TRUE(text.contains("Дата: 15.12.2026")) << text.toStdString();
  EXPECT_FALSE(text.contains(QString(300, QChar(u'ш'))));
}

// The page says what the sheet was judged by: the pass's rule and the chosen class,
// a verdict beyond the tolerance in red.
TEST_F(SheetExport, PdfCarriesTheRuleAndTheClassItWasJudgedBy) {
  store_.Settings.SetDistribution(LinearMisclosureRule::Proportional);
  ResetResults(results_);
  AdjustTraverse(store_, results_);
  report_.toleranceClass = 3000;
  const QString pdf = Write("judged.pdf", SheetPdf(report_));
  const QString text = ReaderOutput("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(text.contains("Поправки: пропорционально длинам сторон")) << text.toStdString();
  EXPECT_TRUE(text.contains("Допуск: 1/3000"));
  EXPECT_TRUE(text.contains("(допуск 1/3000)"));

  // The pass's rule, not one the store took on since (a file loaded meanwhile).
  report_.distribution = LinearMisclosureRule::Equal;
  const QString again =
      ReaderOutput("pdftotext", {"-enc", "UTF-8", Write("rule.pdf", SheetPdf(report_)), "-"});
  EXPECT_TRUE(again.contains("Поправки: поровну"));

  // Red where the window shows red: the relative verdict of a pass judged beyond it.
  const auto redPixels = [this] {
    const SheetDocument document(report_);
    constexpr int kUnitsPerMm = 5;  // about 127 dpi
    QImage picture(300 * kUnitsPerMm, 300 * kUnitsPerMm, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    ReportPage page(painter, QSizeF(297 - 2 * kPageMarginMm, 297 - 2 * kPageMarginMm), kUnitsPerMm);
    document.DrawPage(page, 0);
    painter.end();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    }
    return red;
  };
  // (The sheet has red of its own; the summary's texts stay black.)
  const int within = redPixels();
  results_.Perimeter = 100;
  results_.AbsoluteMisclosure = 0.2;  // 1/500
  EXPECT_GT(redPixels(), within + 100);
}

// The second page: the least-squares block of the same data set, as the window words
// it, its points' table in columns (pdftotext's layout mode keeps a row on one line,
// its cells apart in their order).
TEST_F(SheetExport, PdfCarriesTheLeastSquaresBlockOnASecondPage) {
  const QString pdf = Write("lsq.pdf", SheetPdf(report_));
  EXPECT_TRUE(ReaderOutput("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")));
  const QString page =
      ReaderOutput("pdftotext", {"-enc", "UTF-8", "-layout", "-f", "2", "-l", "2", pdf, "-"});
  for (const char* line :
       {"Уравнивание по МНК", "СКО единицы веса m0 = 1,071", "Подозрительных измерений нет"}) {
    EXPECT_TRUE(page.contains(QString::fromUtf8(line))) << line << "\n" << page.toStdString();
  }
  // Point 1: adjusted X and Y, then its mean errors.
  EXPECT_TRUE(page.contains(QRegularExpression("\\n\\s*1\\s+9590,706\\s+9129,13\\s+0,009\\s")))
      << page.toStdString();
  EXPECT_TRUE(page.contains(QRegularExpression("Сторона 1–2\\s+0,007 м\\s+1,14\\s+0,34")))
      << page.toStdString();
  // No second page for a pass that wrote no values.
  report_.valuesWritten = false;
  EXPECT_TRUE(ReaderOutput("pdfinfo", {Write("bare.pdf", SheetPdf(report_))})
                  .contains(QRegularExpression("Pages:\\s+1\\n")));
}

TEST_F(SheetExport, PdfOfAPassThatFailedShowsTheBareGridAndNoSummary) {
  report_.valuesWritten = false;
  const QString text =
      ReaderOutput("pdftotext", {"-enc", "UTF-8", Write("bare.pdf", SheetPdf(report_)), "-"});
  EXPECT_TRUE(text.contains("Горизонтальные углы"));
  EXPECT_FALSE(text.contains("9590,7"));
  EXPECT_FALSE(text.contains("Относительная невязка"));
  EXPECT_FALSE(text.contains("Допуск"));
}

TEST_F(SheetExport, PngIsTheScreenPicturePixelForPixel) {
  Canvas screen(kSheetWidth, kSheetHeight);
  DrawSheetGrid(screen, store_.VertexCount);
  WriteSheetValues(screen, store_, results_);
  QImage saved;
  ASSERT_TRUE(saved.loadFromData(SheetPng(report_), "PNG"));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), screen.Image());
}

struct CsvCase {
  const char* name;
  const char* decimal;
  QChar separator;
};

class SheetCsv : public SheetExport, public ::testing::WithParamInterface<CsvCase> {};

TEST_P(SheetCsv, ReadsBackAsTheSheetShowsIt) {
  SetDecimalSeparator(GetParam().decimal);
  const QString path = Write("sheet.csv", SheetCsvFile(report_));
  const QJsonObject read = ReadCsv(path);
  EXPECT_TRUE(read["bom"].toBool());
  EXPECT_EQ(read["separator"].toString(), QString(GetParam().separator));
  const QJsonArray rows = read["rows"].toArray();
  // The heading, 2N + 3 sheet lines (N = 5), an empty row, the 13 summary figures, an
  // empty row, the two verdicts, the rule, the class and the area.
  ASSERT_EQ(rows.size(), 1 + 13 + 1 + 13 + 1 + 5);
  EXPECT_EQ(rows[0].toArray()[0].toString(), "№ вершины");
  EXPECT_EQ(rows[0].toArray()[11].toString(), "Y");
  const QStringList labels = {"A", "", "B", "", "1", "", "2", "", "3", "", "4", "", "B"};
  for (int line = 0; line < labels.size(); ++line) {
    EXPECT_EQ(rows[1 + line].toArray()[0].toString(), labels[line]) << line;
  }
  // Every value the sheet shows, in its line and column, as its text.
  for (const SheetCell& cell : SheetValueCells(store_, results_)) {
    EXPECT_EQ(rows[1 + cell.line].toArray()[static_cast<int>(cell.column)].toString(), cell.text)
        << cell.text.toStdString();
  }
  // The coordinates with the locale's separator: X of vertex 1 (sheet line 4).
  EXPECT_EQ(rows[1 + 4].toArray()[10].toString(), QString("9590") + GetParam().decimal + "7");
  EXPECT_TRUE(rows[14].toArray().isEmpty() || rows[14].toArray()[0].toString().isEmpty());
  const QJsonArray last = rows[27].toArray();
  EXPECT_EQ(last[0].toString(), "Относительная невязка хода");
  EXPECT_EQ(last[1].toString(), "1/10357");
  const QJsonArray tieLine = rows[15].toArray();
  EXPECT_EQ(tieLine[0].toString(), "Изменение X от A к B");
  EXPECT_EQ(tieLine[1].toString(), QString("25") + GetParam().decimal + "99");
  const auto cells = [&rows](int row) {
    QStringList texts;
    for (const QJsonValue& cell : rows[row].toArray()) texts << cell.toString();
    return texts;
  };
  EXPECT_EQ(cells(29), QStringList{"Угловая невязка 0°1’30” допустима (предельная 0°2’14”)"});
  EXPECT_EQ(cells(30), QStringList{"Относительная невязка 1/10357 допустима (допуск 1/2000)"});
  EXPECT_EQ(cells(31), (QStringList{"Поправки", "поровну"}));
  EXPECT_EQ(cells(32), (QStringList{"Допуск", "1/2000"}));
  const QString decimal = GetParam().decimal;
  EXPECT_EQ(cells(33), (QStringList{"Площадь полигона",
                                    "3 667" + decimal + "0 м² (0" + decimal + "3667 га)"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, SheetCsv,
                         ::testing::Values(CsvCase{"DecimalComma", ",", ';'},
                                           CsvCase{"DecimalPoint", ".", ','}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace mirvel
