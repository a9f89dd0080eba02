// The stake-out sheet: figures worked by hand for points all round a side, the same
// figures as the step-by-step instructions of each point, the side nearest to each
// point, and the window in step with the plan.
#include "drawing/stake_out_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "core/design_points.h"
#include "core/number_text.h"
#include "drawing/stake_out_sheet_export.h"
#include "plan/plan_window.h"
#include "plan/radio_group.h"
#include "plan/stake_out_sheet_window.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "platform/print_dialog.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

// Vertex 1 = (100, 100), vertex 2 = (200, 100) due north of it, B = (150, 300). The
// points lie ahead of vertex 2, between the two and behind vertex 1, each to the right
// (east) and to the left (west) of the side looking from vertex 1 to vertex 2.
const GroundPoint kTriangle[] = {{100, 100}, {200, 100}, {150, 300}};
const GroundPoint kAround[] = {{250, 150}, {250, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}};
const QString kNames[] = {"впереди справа", "впереди слева", "между слева",
                          "между справа",   "позади справа", "позади слева"};

StakeOutSheet AroundSheet(StakeOutMethod method) {
  StakeOutSheetTask task;
  task.Method = method;
  task.Vertices = kTriangle;
  task.V1Item = 1;
  task.V2Item = 2;
  task.Points = kAround;
  task.Names = kNames;
  return MakeStakeOutSheet(task);
}

// The figure columns of every row, joined by '|'.
QStringList FigureColumns(const StakeOutSheet& sheet) {
  QStringList rows;
  for (const QStringList& row : sheet.Rows) rows << row.mid(6).join('|');
  return rows;
}

struct AroundCase {
  const char* name;
  StakeOutMethod method;
  QStringList headings;  // after number, name, X, Y and the two vertices
  QStringList figures;   // one row per point of kAround, the note last
};

// By hand. Polar, from vertex 2: the direction to vertex 1 is due south (180°); a point
// at azimuth z from vertex 2 lies at (z - 180) mod 360 clockwise from it; atan(1/3) =
// 18.434949° = 18°26'5.8", written 18°26'5"; a point counter-clockwise from vertex 1
// gets 360° less that, 341°33'55", so that the two add up to 360°0'0".
// Distances: sqrt(50² + 50²) = 70.711, sqrt(150² + 50²) = 158.114.
const AroundCase kAroundCases[] = {
    {"polar",
     StakeOutMethod::Polar,
     {"Угол по часовой стрелке", "Расстояние, м", "Примечание"},
     {"225°0’0”|70,711|", "135°0’0”|70,711|", "45°0’0”|70,711|", "315°0’0”|70,711|",
      "341°33’55”|158,114|", "18°26’5”|158,114|"}},
    {"rectangular",
     StakeOutMethod::RectangularCoordinates,
     {"По стороне, м", "Перпендикуляр, м", "Сторона", "Примечание"},
     {"150|50|вправо|", "150|50|влево|", "50|50|влево|", "50|50|вправо|", "-50|50|вправо|",
      "-50|50|влево|"}},
    {"angular",
     StakeOutMethod::AngularIntersection,
     {"Угол в вершине 1", "Отсчёт 1", "Угол в вершине 2", "Отсчёт 2", "Примечание"},
     {"18°26’5”|по часовой|135°0’0”|против часовой|",
      "18°26’5”|против часовой|135°0’0”|по часовой|", "45°0’0”|против часовой|45°0’0”|по часовой|",
      "45°0’0”|по часовой|45°0’0”|против часовой|", "135°0’0”|по часовой|18°26’5”|против часовой|",
      "135°0’0”|против часовой|18°26’5”|по часовой|"}},
    {"linear",
     StakeOutMethod::LinearIntersection,
     {"Радиус от вершины 1, м", "Радиус от вершины 2, м", "Сторона", "Примечание"},
     {"158,114|70,711|вправо|", "158,114|70,711|влево|", "70,711|70,711|влево|",
      "70,711|70,711|вправо|", "70,711|158,114|вправо|", "70,711|158,114|влево|"}},
};

TEST(StakeOutSheet, PointsAllRoundTheSide) {
  for (const AroundCase& c : kAroundCases) {
    const StakeOutSheet sheet = AroundSheet(c.method);
    EXPECT_EQ(sheet.Headings.mid(0, 6),
              QStringList({"№", "Имя", "X", "Y", "Вершина 1", "Вершина 2"}))
        << c.name;
    EXPECT_EQ(sheet.Headings.mid(6), c.headings) << c.name;
    EXPECT_EQ(FigureColumns(sheet), c.figures) << c.name;
    ASSERT_EQ(sheet.Rows.size(), 6u) << c.name;
    EXPECT_EQ(sheet.Rows[4].mid(0, 6),
              QStringList({"5", "позади справа", "50", "150", "№ 1", "№ 2"}))
        << c.name;
  }
}

TEST(StakeOutSheet, PointsOnTheStationAndFailuresStayInTheirRows) {
  StakeOutSheetTask task;
  task.Method = StakeOutMethod::Polar;
  task.Vertices = kTriangle;
  task.V1Item = 1;
  task.V2Item = 2;
  // On vertex 2, half a millimetre from it, and a point that can be set out.
  const GroundPoint points[] = {{200, 100}, {200.0005, 100}, {250, 150}};
  task.Points = points;
  const StakeOutSheet sheet = MakeStakeOutSheet(task);
  EXPECT_EQ(FigureColumns(sheet),
            QStringList({"||Точка совпадает с вершиной 2", "||Точка совпадает с вершиной 2",
                         "225°0’0”|70,711|"}));
  // From vertex 2 and B the station is B, named as the plan labels it.
  task.V1Item = 2;
  task.V2Item = 3;
  const GroundPoint onB[] = {{150, 300}};
  task.Points = onB;
  EXPECT_EQ(FigureColumns(MakeStakeOutSheet(task)),
            QStringList({"||Точка совпадает с вершиной B"}));
  // A side of no length has no line to lay anything off from.
  const GroundPoint oneSpot[] = {{100, 100}, {100, 100}, {150, 300}};
  task.Vertices = oneSpot;
  task.V1Item = 1;
  task.V2Item = 2;
  task.Points = points;
  EXPECT_EQ(FigureColumns(MakeStakeOutSheet(task)).value(2),
            "||Деление на ноль при вычислении выноса точки. Выберите две несовпадающие вершины "
            "хода или другой способ выноса.");
  task.V1Item = 0;
  task.V2Item = 0;
  EXPECT_EQ(FigureColumns(MakeStakeOutSheet(task)).value(0), "||Не выбраны вершины стороны.");
  // A traverse of one vertex has no side to be nearest to.
  task.NearestSide = true;
  task.Vertices = std::span<const GroundPoint>(kTriangle, 1);
  EXPECT_EQ(MakeStakeOutSheet(task).Rows[0].mid(4),
            QStringList({"", "", "", "", "У хода нет сторон ненулевой длины."}));
}

class StakeOutSheetWindowTest : public PlanWindowTest {
 protected:
  StakeOutSheetWindow& OpenSheet() {
    Click(Windows().plan->stakeOutSheetButton);
    StakeOutSheetWindow* sheet = Windows().plan->StakeOutSheet();
    EXPECT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    return *sheet;
  }
  // What the table of the window shows, row by row.
  QStringList Shown(const StakeOutSheetWindow& window) const {
    const QAbstractItemModel* model = window.sheetView->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
      rows << cells.join('|');
    }
    return rows;
  }
};

// An angle text in whole seconds.
long long Seconds(const QString& text) {
  static const QRegularExpression dms("^(-?\\d+)°(-?\\d+)’(-?\\d+)”$");
  const QRegularExpressionMatch match = dms.match(text);
  EXPECT_TRUE(match.hasMatch()) << text.toStdString();
  return match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 +
         match.captured(3).toLongLong();
}

// The figures of the instructions in the memo: every angle and every distance, in order.
QStringList FiguresOf(const QStringList& lines) {
  static const QRegularExpression figure(
      "(\\d+°\\d+’\\d+”|(?<=расстояние |радиусом |длиной )"
      "[-0-9,]+)");
  QStringList figures;
  for (const QString& line : lines) {
    auto matches = figure.globalMatch(line);
    while (matches.hasNext()) figures << matches.next().captured(1);
  }
  return figures;
}

// For every method and every point of the sample, the sheet gives the figures that the
// instructions give for that point from the same pair: the same distances and angles,
// the polar angle counted clockwise (so it, or what adds up with it to exactly 360°),
// and for a point on the vertex the method would start from, the same words.
TEST_F(StakeOutSheetWindowTest, SameFiguresAsTheInstructions) {
  EnterSample();
  ChooseEntry(Windows().plan->firstVertexCombo, 3);  // side 3 - 4
  // Around the side, near its vertices and far off.
  const double x = Data().Store().CoordsX[2];
  const double y = Data().Store().CoordsY[2];
  SetPoints({{"", x + 10, y + 10},
             {"", x - 7.5, y + 3.25},
             {"", x - 40, y - 12},
             {"", x + 3, y - 25},
             {"", x + 0.0004, y},  // on vertex 3
             {"", x + 500, y - 800}});
  StakeOutSheetWindow& window = OpenSheet();
  int compared = 0;
  int onVertex = 0;
  for (int method = 0; method < 4; ++method) {
    ClickBox(Windows().plan->stakeOutMethodGroup->Item(method));
    const StakeOutSheet& sheet = window.Sheet();
    ASSERT_EQ(sheet.Rows.size(), 6u);
    for (int p = 1; p <= 6; ++p) {
      Messages().Clear();
      RunHandler([p] { Windows().plan->SelectPoint(p); });
      const QStringList& row = sheet.Rows[p - 1];
      const QString where = QString("method %1, point %2").arg(method).arg(p);
      EXPECT_EQ(row.mid(4, 2), QStringList({"№ 3", "№ 4"})) << where.toStdString();
      ASSERT_TRUE(Messages().Texts().isEmpty()) << where.toStdString();
      if (MemoLines().size() == 1) {
        // Nothing to set out: the sheet's note says what the instructions say.
        EXPECT_EQ(MemoLines(), QStringList({"Точка совпадает с вершиной 3"}))
            << where.toStdString();
        EXPECT_EQ(row.back(), MemoLines().front()) << where.toStdString();
        EXPECT_EQ(row.mid(6, row.size() - 7).join(""), "") << where.toStdString();
        ++onVertex;
        continue;
      }
      ++compared;
      const QStringList memo = FiguresOf(MemoLines());
      switch (method) {
        case 0: {  // angle, distance
          ASSERT_EQ(memo.size(), 2) << where.toStdString();
          const long long sheetAngle = Seconds(row[6]);
          const long long memoAngle = Seconds(memo[0]);
          EXPECT_TRUE(sheetAngle == memoAngle || sheetAngle + memoAngle == 360 * 3600)
              << where.toStdString() << " " << row[6].toStdString() << " " << memo[0].toStdString();
          EXPECT_EQ(row[7], memo[1]) << where.toStdString();
          break;
        }
        case 1:  // along the side (unsigned in the instructions), perpendicular
          EXPECT_EQ(QStringList({row[6].startsWith('-') ? row[6].mid(1) : row[6], row[7]}), memo)
              << where.toStdString();
          break;
        case 2:  // angle at vertex 1, angle at vertex 2
          EXPECT_EQ(QStringList({row[6], row[8]}), memo) << where.toStdString();
          break;
        case 3:  // the two radii
          EXPECT_EQ(QStringList({row[6], row[7]}), memo) << where.toStdString();
          break;
      }
    }
  }
  // The point on vertex 3 is set out from vertex 4 by the polar method alone.
  EXPECT_EQ(onVertex, 3);
  EXPECT_EQ(compared, 21);
}

TEST_F(StakeOutSheetWindowTest, NearestSideForEachPoint) {
  EnterSample();
  // A point half a metre off the middle of each side of the sample, in order 1-2, 2-3,
  // 3-4, 4-B, B-1.
  std::vector<DesignPoint> points;
  for (int k = 0; k < 5; ++k) {
    const int next = (k + 1) % 5;
    const double dx = Data().Store().CoordsX[next] - Data().Store().CoordsX[k];
    const double dy = Data().Store().CoordsY[next] - Data().Store().CoordsY[k];
    const double length = std::hypot(dx, dy);
    points.push_back(
        {"", (Data().Store().CoordsX[k] + Data().Store().CoordsX[next]) / 2 + 0.5 * dy / length,
         (Data().Store().CoordsY[k] + Data().Store().CoordsY[next]) / 2 - 0.5 * dx / length});
  }
  SetPoints(points);
  StakeOutSheetWindow& window = OpenSheet();
  EXPECT_EQ(window.windowTitle(), "Ведомость выноса точек");
  ClickBox(Windows().plan->stakeOutMethodGroup->Item(
      1));  // rectangular: the perpendicular is half a metre
  window.nearestSideCheck->click();
  const char* pairs[][2] = {
      {"№ 1", "№ 2"}, {"№ 2", "№ 3"}, {"№ 3", "№ 4"}, {"№ 4", "B"}, {"B", "№ 1"}};
  for (int p = 0; p < 5; ++p) {
    const QStringList& row = window.Sheet().Rows[p];
    EXPECT_EQ(row.mid(4, 2), QStringList({pairs[p][0], pairs[p][1]})) << p;
    EXPECT_EQ(row[7], "0,5") << p;
  }
  // Without the option every point goes from the plan's pair.
  window.nearestSideCheck->click();
  for (const QStringList& row : window.Sheet().Rows) {
    EXPECT_EQ(row.mid(4, 2), QStringList({"№ 1", "№ 2"}));
  }
}

TEST_F(StakeOutSheetWindowTest, InStepWithThePlan) {
  SetTraverse({kTriangle[0], kTriangle[1], kTriangle[2]});
  EnterPlan();
  SetPoints({{"Колышек", 250, 150}});
  StakeOutSheetWindow& window = OpenSheet();
  EXPECT_EQ(Shown(window), QStringList({"1|Колышек|250|150|№ 1|№ 2|225°0’0”|70,711|"}));
  EXPECT_EQ(window.methodLabel->text(), "Полярным способом");
  // Another method, another point, another pair: the sheet follows at once.
  ClickBox(Windows().plan->stakeOutMethodGroup->Item(3));
  EXPECT_EQ(window.methodLabel->text(), "Способом линейной засечки");
  ToggleNewPointMode();
  PlacePoint({150, 150});
  EXPECT_EQ(Shown(window).value(1), "2||150|150|№ 1|№ 2|70,711|70,711|вправо|");
  ChooseEntry(Windows().plan->firstVertexCombo, 2);
  EXPECT_EQ(Shown(window).value(1), "2||150|150|№ 2|B|70,711|150|вправо|");
}

// Python's csv module reads the file with the column separator a spreadsheet program of
// the user's language would take.
const char kCsvReader[] = R"(
import csv, json, sys
text = open(sys.argv[1], encoding='utf-8-sig', newline='').read()
print(json.dumps(list(csv.reader(text.splitlines(), delimiter=sys.argv[2])), ensure_ascii=False))
)";

TEST_F(StakeOutSheetWindowTest, PrintedSavedAsPdfAndAsCsv) {
  QTemporaryDir folder;
  Data().SetStorePath(folder.filePath("участок.thv").toStdString());
  SetTraverse({kTriangle[0], kTriangle[1], kTriangle[2]});
  EnterPlan();
  SetPoints({{"угол; \"дома\"", 250, 150}, {"", 150, 50}});
  StakeOutSheetWindow& window = OpenSheet();

  for (const char* decimal : {",", "."}) {
    SetDecimalSeparator(decimal);
    window.Refresh();
    PrimeNextFileAnswer(folder.filePath("ведомость.csv"));
    Click(window.saveButton);
    ASSERT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(' ').toStdString();
    const QString output = ReaderOutput(
        kSystemPython,
        {"-c", kCsvReader, folder.filePath("ведомость.csv"), QString(decimal) == "," ? ";" : ","});
    const QJsonArray rows = QJsonDocument::fromJson(output.toUtf8()).array();
    ASSERT_EQ(rows.size(), 4) << output.toStdString();
    EXPECT_EQ(rows[0].toArray().toVariantList(),
              QVariantList({"Ведомость выноса точек", "Полярным способом"}));
    EXPECT_EQ(rows[1].toArray()[6].toString(), "Угол по часовой стрелке");
    for (int r = 0; r < 2; ++r) {
      QStringList read;
      for (const QJsonValue& cell : rows[r + 2].toArray()) read << cell.toString();
      EXPECT_EQ(read, window.Sheet().Rows[r]) << decimal;
    }
    EXPECT_EQ(rows[2].toArray()[1].toString(), "угол; \"дома\"");
    EXPECT_EQ(rows[2].toArray()[7].toString(), QString("70") + decimal + "711");
  }
  SetDecimalSeparator(",");
  window.Refresh();

  // The page: the title, the data set, the method and the table's figures, as text.
  PrimeNextFileAnswer(folder.filePath("ведомость.pdf"));
  Click(window.saveButton);
  QString text =
      ReaderOutput("pdftotext", {"-enc", "UTF-8", folder.filePath("ведомость.pdf"), "-"});
  for (const char* expected :
       {"Ведомость выноса точек", "Исходные данные: участок.thv", "Полярным способом", "225°0’0”",
        "70,711", "Угол по часовой стрелке"}) {
    EXPECT_TRUE(text.contains(expected)) << expected << " in " << text.toStdString();
  }
  // Ctrl+P prints the same page.
  PrimeNextPrintAnswer(folder.filePath("печать.pdf"));
  QApplication::setActiveWindow(&window);
  QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
  text = ReaderOutput("pdftotext", {"-enc", "UTF-8", folder.filePath("печать.pdf"), "-"});
  EXPECT_TRUE(text.contains("Ведомость выноса точек")) << text.toStdString();
  Data().SetStorePath({});
}

// A disk that fills up after 16 bytes of a file: the sheet's PDF and CSV fail with the
// message naming the file, the old file stays byte for byte and no part of the new one
// is left.
TEST_F(StakeOutSheetWindowTest, AFullDiskIsShownAndLeavesTheOldFile) {
  QTemporaryDir folder;
  SetTraverse({kTriangle[0], kTriangle[1], kTriangle[2]});
  EnterPlan();
  SetPoints({{"Колышек", 250, 150}});
  StakeOutSheetWindow& window = OpenSheet();
  for (const char* name : {"ведомость.pdf", "ведомость.csv"}) {
    const QString target = folder.filePath(name);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    Messages().Clear();
    PrimeNextFileAnswer(target);
    WithFullDisk(16, [&window] { Click(window.saveButton); });
    EXPECT_EQ(Messages().Texts(),
              QStringList{"Не удалось записать «" + target + "»: Недостаточно места на диске."})
        << name;
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old") << name;
    old.close();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before) << name;
  }
}

TEST(StakeOutSheetDocument, ThreeHundredPointsRunOnOverPages) {
  SetDecimalSeparator(",");
  std::vector<GroundPoint> points;
  std::vector<QString> names;
  for (int p = 1; p <= 300; ++p) {
    points.push_back({100.0 + p, 300.0 - p});
    names.push_back(QString("Колышек %1").arg(p));
  }
  StakeOutSheetTask task;
  task.Method = StakeOutMethod::AngularIntersection;
  task.Vertices = kTriangle;
  task.V1Item = 1;
  task.V2Item = 2;
  task.Points = points;
  task.Names = names;
  const StakeOutSheetDocument document({MakeStakeOutSheet(task), "участок.thv"});
  EXPECT_GT(document.PageCount(), 3);
  QTemporaryDir folder;
  const QString path = folder.filePath("ведомость.pdf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ReportPdf(document));
  file.close();
  const QString text = ReaderOutput("pdftotext", {"-enc", "UTF-8", path, "-"});
  EXPECT_TRUE(text.contains(QString("(лист %1 из %1)").arg(document.PageCount())));
  for (const char* name : {"Колышек 1", "Колышек 150", "Колышек 300"}) {
    EXPECT_TRUE(text.contains(name)) << name;
  }
}

// Points of the longest names the plan takes, for every method: the page's table is as
// wide as the page, the names are cut short, and every heading stands whole on a line of
// its own in pdftotext's reading of the PDF.
TEST(StakeOutSheetDocument, HeadingsStayWholeBesideTheLongestNames) {
  SetDecimalSeparator(",");
  const QString longName = QString(static_cast<qsizetype>(kMaxPointNameLength), QChar(u'Ж'));
  const std::vector<GroundPoint> points = {{250, 150}, {-999999.123, 999999.456}};
  const std::vector<QString> names = {longName, longName};
  QTemporaryDir folder;
  for (StakeOutMethod method :
       {StakeOutMethod::Polar, StakeOutMethod::RectangularCoordinates,
        StakeOutMethod::AngularIntersection, StakeOutMethod::LinearIntersection}) {
    StakeOutSheetTask task;
    task.Method = method;
    task.Vertices = kTriangle;
    task.V1Item = 1;
    task.V2Item = 2;
    task.Points = points;
    task.Names = names;
    const StakeOutSheet sheet = MakeStakeOutSheet(task);
    const QString path = folder.filePath("ведомость.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(StakeOutSheetPdf({sheet, "участок.thv"}));
    file.close();
    const QString text = ReaderOutput("pdftotext", {"-enc", "UTF-8", path, "-"});
    ASSERT_FALSE(text.contains(longName)) << "the names were to be cut short";
    const QStringList lines = text.split('\n');
    for (const QString& heading : sheet.Headings) {
      EXPECT_TRUE(lines.contains(heading)) << sheet.Method.toStdString() << ": "
                                           << heading.toStdString() << " in " << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace mirvel
