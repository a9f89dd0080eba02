// The plan as it leaves the program, read back by independent readers: the DXF by
// Debian's python3-ezdxf (with its audit), the coordinates' CSV by python's csv module,
// the PDF by poppler's pdftotext and pdfimages.
#include "plan/plan_export.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "core/adjustment.h"
#include "core/number_text.h"
#include "dataset/file_output.h"
#include "plan/plan_traverse.h"
#include "platform/canvas.h"
#include "tests/gui_test_support.h"
#include "tests/plan/plan_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

// Reads the DXF with ezdxf: the audit's findings, then what each layer holds.
const char kDxfReader[] = R"(
import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
msp = doc.modelspace()
out = {'version': doc.dxfversion, 'codepage': doc.header.get('$DWGCODEPAGE', ''), 'errors': len(auditor.errors), 'fixes': len(auditor.fixes),
       'polylines': [], 'lines': [], 'points': [], 'texts': []}
for e in msp:
    t = e.dxftype()
    if t == 'POLYLINE':
        out['polylines'].append({'layer': e.dxf.layer, 'closed': e.is_closed,
            'vertices': [[v.dxf.location.x, v.dxf.location.y] for v in e.vertices]})
    elif t == 'LINE':
        out['lines'].append({'layer': e.dxf.layer, 'start': [e.dxf.start.x, e.dxf.start.y],
                             'end': [e.dxf.end.x, e.dxf.end.y]})
    elif t == 'POINT':
        out['points'].append({'layer': e.dxf.layer, 'at': [e.dxf.location.x, e.dxf.location.y]})
    elif t == 'TEXT':
        out['texts'].append({'layer': e.dxf.layer, 'text': e.dxf.text,
                             'at': [e.dxf.insert.x, e.dxf.insert.y],
                             'font': doc.styles.get(e.dxf.style).dxf.font})
print(json.dumps(out))
)";

// The separator is found from the header row alone, which holds no numbers, so a decimal comma
// further down cannot be taken for it. The utf-8-sig codec drops a byte order mark where there is
// one, which would otherwise stick to the first heading.
const char kCsvReader[] = R"(
import csv, json, sys
text = open(sys.argv[1], encoding='utf-8-sig').read()
dialect = csv.Sniffer().sniff(text.splitlines()[0], delimiters=';,')
print(json.dumps(list(csv.reader(text.splitlines(), dialect)), ensure_ascii=False))
)";

// In metres, as the ground coordinates are: the tolerance for a position read back from the DXF.
constexpr double kMillimetre = 0.001;

// Builds one report by hand from the adjusted sample traverse, with no window involved. googletest
// makes a fresh fixture for each test, so a test may change report_ without touching the others.
class PlanExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The separator is shared by the whole program and outlives a test. It is set before anything
    // is written as text, and again in TearDown because the CSV test leaves it as a point.
    SetDecimalSeparator(",");
    PutSampleTraverse(store_);
    AdjustmentResults results;
    ResetResults(results);
    // The vertices are copied from the store after this call, so the report holds the coordinates
    // as the adjustment leaves them. Moving the loop above it would export the state before the
    // adjustment.
    AdjustTraverse(store_, results);
    for (int k = 0; k < store_.VertexCount; ++k) {
      // B is the last vertex, so with five of them Vertices[0] to Vertices[3] are the points 1 to
      // 4 and Vertices[4] is B. The expected orders in the tests rest on this.
      report_.Vertices.push_back({store_.CoordsX[k], store_.CoordsY[k]});
    }
    report_.PointA = store_.PointA;
    report_.ShowPointA = true;
    report_.View = FitExtents(report_.Vertices, 1);
    // X comes first, then Y. The value 9570.125 needs its third decimal, so a writer that rounds
    // to centimetres shows up in the CSV test, while 9100 shows whether zeros are added.
    report_.Points = {{9600.5, 9080.25}, {9570.125, 9100}};
    // The check mark has no place in code page 1251 but does in UTF-8, so the DXF and the CSV must
    // differ in this name. The empty name makes the writers fall back on the point's number, 2.
    report_.PointNames = {"Угол дома ✓", ""};
    // Counted from 1: it means Points[0], the same point that the task below holds as P with
    // PointNumber 1.
    report_.SelectedPoint = 1;
    report_.Method = StakeOutMethod::Polar;
    // The task carries its own copy of the view, the two vertices, the point and their labels.
    // They have to agree with the report's fields, or the stake-out would speak of another place
    // than the plan shows.
    report_.Task.View = report_.View;
    report_.Task.V1 = report_.Vertices[0];
    report_.Task.V2 = report_.Vertices[1];
    report_.Task.P = report_.Points[0];
    report_.Task.V1Text = "№ 1";
    report_.Task.V2Text = "№ 2";
    report_.Task.V1Label = "1";
    report_.Task.V2Label = "2";
    report_.Task.V1Item = 1;
    report_.Task.PointNumber = 1;
    report_.Task.PointLabel = "Угол дома ✓";
    // Columns 700 to 1299 and rows 600 to 1399 of the picture. It lies wholly within the 2000 x
    // 2000 pixels, so the cut-out has no empty border, and its size decides the scale of the PDF.
    report_.Visible = QRect(700, 600, 600, 800);
    report_.SourceName = "вариант 7.thv";
    report_.Date = QDate(2026, 3, 14);
    ASSERT_TRUE(dir_.isValid());
  }
  void TearDown() override { SetDecimalSeparator(","); }

  // Gives the path back so that the call can stand inside a reader's argument list. A second call
  // with the same name replaces the file, as the CSV test does for its second separator.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    WriteFileAtomically(path, bytes);
    return path;
  }

  TraverseStore store_;
  PlanReport report_;
  QTemporaryDir dir_;
};

// Ground X north, Y east are the drawing's y and x.
void ExpectAt(const QJsonArray& xy, const GroundPoint& ground, const char* what) {
  EXPECT_NEAR(xy[0].toDouble(), ground.Y, kMillimetre) << what;
  EXPECT_NEAR(xy[1].toDouble(), ground.X, kMillimetre) << what;
}

TEST_F(PlanExport, DxfReadsBackWithTheVerticesToTheMillimetreOnTheirLayers) {
  const QByteArray dxf = PlanDxf(report_);
  const QString output = ReaderOutput(kSystemPython, {"-c", kDxfReader, Write("plan.dxf", dxf)});
  const QJsonObject read = QJsonDocument::fromJson(output.toUtf8()).object();
  // This check also guards the two after it: output that is not JSON gives an empty object, in
  // which errors and fixes would read as 0.
  EXPECT_EQ(read["version"].toString(), "AC1009");
  EXPECT_EQ(read["errors"].toInt(), 0);
  EXPECT_EQ(read["fixes"].toInt(), 0);

  const QJsonArray polylines = read["polylines"].toArray();
  ASSERT_EQ(polylines.size(), 1);
  const QJsonObject traverse = polylines[0].toObject();
  EXPECT_EQ(traverse["layer"].toString(), "TRAVERSE");
  // The five vertices are listed once each, B not repeated at the start, so the side from B back
  // to vertex 1 comes from the closed flag alone.
  EXPECT_TRUE(traverse["closed"].toBool());
  const QJsonArray vertices = traverse["vertices"].toArray();
  ASSERT_EQ(vertices.size(), 5);
  for (int k = 0; k < 5; ++k) ExpectAt(vertices[k].toArray(), report_.Vertices[k], "vertex");

  const QJsonArray lines = read["lines"].toArray();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].toObject()["layer"].toString(), "TIE_LINE");
  ExpectAt(lines[0].toObject()["start"].toArray(), store_.PointA, "A");
  ExpectAt(lines[0].toObject()["end"].toArray(), report_.Vertices[4], "B");

  // A, B, 1 ... 4, then the user points, each a point and its name on the third layer;
  // the names in the code page the header names, a character it lacks as '?', a point
  // without a name by its number as the coordinates' CSV writes it.
  EXPECT_EQ(read["codepage"].toString(), "ANSI_1251");
  const QStringList names = {"A", "B", "1", "2", "3", "4", "Угол дома ?", "Точка 2"};
  // Matched with names by index. B stands second here though it is last in Vertices, hence index 4
  // before 0 to 3.
  const std::vector<GroundPoint> positions = {
      store_.PointA,       report_.Vertices[4], report_.Vertices[0], report_.Vertices[1],
      report_.Vertices[2], report_.Vertices[3], report_.Points[0],   report_.Points[1]};
  const QJsonArray points = read["points"].toArray();
  const QJsonArray texts = read["texts"].toArray();
  ASSERT_EQ(points.size(), names.size());
  ASSERT_EQ(texts.size(), names.size());
  // The reader gathers points and texts in two lists, each in file order, so the same index is the
  // same item in both only while the writer keeps one order for them.
  for (int i = 0; i < names.size(); ++i) {
    EXPECT_EQ(points[i].toObject()["layer"].toString(), "POINTS");
    ExpectAt(points[i].toObject()["at"].toArray(), positions[i], "point");
    EXPECT_EQ(texts[i].toObject()["layer"].toString(), "POINTS");
    EXPECT_EQ(texts[i].toObject()["text"].toString(), names[i]);
    // A font with Cyrillic letters, not the default style's.
    EXPECT_EQ(texts[i].toObject()["font"].toString(), "arial.ttf");
  }
  // The sample's vertex 1 as the sheet shows it (9590,7; 9129,13).
  EXPECT_NEAR(points[2].toObject()["at"].toArray()[1].toDouble(), 9590.70, 0.005);
  // Half a unit of the sheet's second decimal is allowed. Index 0 is the drawing's x, thus the
  // ground Y of 9129.13.
  EXPECT_NEAR(points[2].toObject()["at"].toArray()[0].toDouble(), 9129.13, 0.005);
}

TEST_F(PlanExport, CoordinatesCsvReadsBackUnderBothSeparators) {
  for (const char* decimal : {",", "."}) {
    SetDecimalSeparator(decimal);
    const QString output = ReaderOutput(
        kSystemPython, {"-c", kCsvReader, Write("points.csv", PlanCoordinatesCsvFile(report_))});
    const QJsonArray rows = QJsonDocument::fromJson(output.toUtf8()).array();
    // The heading, then A, B and the vertices 1 to 4, then the two user points: 9 rows. Row 3 is
    // therefore vertex 1, and rows 7 and 8 are the user points.
    ASSERT_EQ(rows.size(), 1 + 6 + 2) << decimal;
    EXPECT_EQ(rows[0].toArray()[0].toString(), "Пункт");
    // Written with the separator in force in this round, so the expected text changes along with
    // the file's.
    const auto number = [&](double value) {
      return QString::fromStdString(NumberText(RoundToDecimals(3, value)));
    };
    EXPECT_EQ(rows[1].toArray()[0].toString(), "A");
    EXPECT_EQ(rows[1].toArray()[1].toString(), QString("9593") + decimal + "15");
    EXPECT_EQ(rows[3].toArray()[0].toString(), "1");
    EXPECT_EQ(rows[3].toArray()[1].toString(), number(report_.Vertices[0].X));
    EXPECT_EQ(rows[7].toArray()[0].toString(), "Угол дома ✓");
    EXPECT_EQ(rows[8].toArray()[0].toString(), "Точка 2");
    EXPECT_EQ(rows[8].toArray()[1].toString(), QString("9570") + decimal + "125");
    // A whole number of metres is written without a separator or zeros after it, while 9570.125 in
    // the same row keeps its three decimals.
    EXPECT_EQ(rows[8].toArray()[2].toString(), "9100");
  }
}

TEST_F(PlanExport, PdfStatesTheScaleAndHoldsTheInstructionsAsText) {
  // At 1:5000 the visible 600 m by 800 m take 120 mm by 160 mm, within the sheet's 210 mm by 297
  // mm.
  const PlanDocument document(report_);
  // 600 x 800 pixels at 1 pixel a metre on A4 portrait: 1:5000 is the largest
  // standard scale that fits (1:2000 would need 300 mm across).
  EXPECT_EQ(document.ScaleDenominator(), 5000);
  const QString pdf = Write("plan.pdf", PlanPdf(report_));
  const QString text = ReaderOutput("pdftotext", {"-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(text.contains("План теодолитного хода")) << text.toStdString();
  EXPECT_TRUE(text.contains("1:5000"));
  EXPECT_TRUE(text.contains("вариант 7.thv"));
  // The steps come from the same report as the PDF, so this shows that they reach the page as
  // text; their wording is checked in the stake-out test.
  for (const QString& step : StakeOutInstructions(report_)) {
    // Wrapped lines: compare the words.
    EXPECT_TRUE(text.simplified().contains(step.simplified())) << step.toStdString();
  }
  const QString images = ReaderOutput("pdfimages", {"-list", pdf});
  // pdfimages -list prints two heading lines before its entries. Two lines in all thus mean no
  // embedded image: the plan is drawn as lines and text, not pasted in as a picture.
  EXPECT_EQ(images.trimmed().split('\n').size(), 2) << images.toStdString();
}

TEST_F(PlanExport, StakeOutTextNamesThePointTheVerticesAndNumbersTheSteps) {
  // The heading, the point and the vertices come before the steps, so step n stands at index n +
  // 4: step 1 at 5 and step 4 at 8.
  const QStringList lines = StakeOutText(report_).split('\n');
  // The point named as the plan labels it, here by its name.
  EXPECT_EQ(lines[0], "Вынос точки Угол дома ✓ на местность: полярным способом");
  EXPECT_EQ(lines[1], "Точка Угол дома ✓: X = 9600,5, Y = 9080,25");
  EXPECT_TRUE(lines[2].startsWith("Вершина № 1: X = "));
  EXPECT_EQ(lines[5], "1. Встать в вершину № 2.");
  EXPECT_EQ(lines[8],
            "4. В конце этого расстояния будут находиться точные координаты точки Угол дома ✓.");
  // Without a method there is nothing to instruct, and the text is empty altogether rather than a
  // heading without steps.
  report_.Method.reset();
  EXPECT_TRUE(StakeOutText(report_).isEmpty());
}

TEST_F(PlanExport, PictureOfTheVisiblePartIsCutFromTheWholeOne) {
  const QImage whole = PlanImage(report_, true);
  EXPECT_EQ(whole.size(), QSize(2000, 2000));
  // QImage compares size and pixels, so the part must be 600 x 800 and match the whole picture at
  // the same place, not be drawn anew with another offset.
  EXPECT_EQ(PlanImage(report_, false), whole.copy(report_.Visible));
}

// A linked and a hanging traverse: the traverse an open polyline from B to its end,
// the known directions as lines on the tie line's layer, the known points named among
// the vertices, in the order of the plan's lists, in the DXF and the CSV alike.
TEST_F(PlanExport, OpenTraversesInTheDxfAndTheCsv) {
  struct Case {
    const char* name;
    TraverseKind kind;
    std::vector<GroundPoint> polyline;
    std::vector<std::pair<GroundPoint, GroundPoint>> lines;
    QStringList names;
  };
  // In both cases the polyline starts at B. The linked one ends at C, with a second line from C to
  // D; the hanging one ends at its free point 3 and has the line from A to B alone.
  const Case cases[] = {
      {"linked",
       TraverseKind::Linked,
       {{0, 0}, {100, 0}, {100, 100}, {200, 100}},
       {{{0, -100}, {0, 0}}, {{200, 100}, {200, 200}}},
       {"A", "B", "1", "2", "C", "D", "Угол дома ?"}},
      {"hanging",
       TraverseKind::Hanging,
       {{0, 0}, {100, 0}, {100, 100}, {200, 100}},
       {{{0, -100}, {0, 0}}},
       {"A", "B", "1", "2", "3", "Угол дома ?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TraverseStore store = HandWorkedKindStore(c.kind);
    AdjustmentResults results;
    AdjustTraverse(store, results);
    PlanReport report;
    report.Kind = c.kind;
    // A is handed over by itself in the next line; C and D of the linked traverse reach the report
    // within these stations.
    report.Vertices = PlanStations(store, c.kind);
    report.PointA = store.PointA;
    report.View = FitExtents(report.Vertices, 1);
    report.Points = {{150, 150}};
    report.PointNames = {"Угол дома ✓"};

    const QString output =
        ReaderOutput(kSystemPython, {"-c", kDxfReader, Write("plan.dxf", PlanDxf(report))});
    const QJsonObject read = QJsonDocument::fromJson(output.toUtf8()).object();
    EXPECT_EQ(read["errors"].toInt(), 0);
    EXPECT_EQ(read["fixes"].toInt(), 0);
    const QJsonArray polylines = read["polylines"].toArray();
    // Also stops on output that could not be read, for which the zero errors and fixes above would
    // hold as well.
    ASSERT_EQ(polylines.size(), 1);
    EXPECT_FALSE(polylines[0].toObject()["closed"].toBool());
    const QJsonArray vertices = polylines[0].toObject()["vertices"].toArray();
    ASSERT_EQ(vertices.size(), std::ssize(c.polyline));
    for (int k = 0; k < vertices.size(); ++k) ExpectAt(vertices[k].toArray(), c.polyline[k], "v");
    const QJsonArray lines = read["lines"].toArray();
    ASSERT_EQ(lines.size(), std::ssize(c.lines));
    for (int k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(lines[k].toObject()["layer"].toString(), "TIE_LINE");
      // The ends are compared in order, so a line drawn from B to A instead of from A to B fails.
      ExpectAt(lines[k].toObject()["start"].toArray(), c.lines[k].first, "from");
      ExpectAt(lines[k].toObject()["end"].toArray(), c.lines[k].second, "to");
    }
    const QJsonArray texts = read["texts"].toArray();
    ASSERT_EQ(texts.size(), c.names.size());
    for (int i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].toObject()["text"].toString(), c.names[i]);
    }

    const QString csv = ReaderOutput(
        kSystemPython, {"-c", kCsvReader, Write("points.csv", PlanCoordinatesCsvFile(report))});
    const QJsonArray rows = QJsonDocument::fromJson(csv.toUtf8()).array();
    // The heading and one row for each name. The last name is spelt with the DXF's '?', so the
    // loop below ends one short of it.
    ASSERT_EQ(rows.size(), 1 + c.names.size());
    // The names as the CSV keeps them (UTF-8), the DXF's code page aside.
    for (int i = 0; i + 1 < c.names.size(); ++i) {
      EXPECT_EQ(rows[i + 1].toArray()[0].toString(), c.names[i]);
    }
    EXPECT_EQ(rows[2].toArray()[1].toString(), "0");  // B's X
  }
}

// The result is the nearest standard denominator not below the given one: 5000 stays, 5000.1 goes
// on to 10000, and 0.5 is raised to 1. The steps are not the same in each decade: 2.2 gives 5, but
// 20001 gives 25000.
TEST(PlanScale, StandardDenominators) {
  struct Case {
    double smallest;
    double standard;
  } cases[] = {{0.5, 1},     {1, 1},          {1.5, 2},       {2.2, 5},       {3000, 5000},
               {5000, 5000}, {5000.1, 10000}, {12000, 20000}, {20001, 25000}, {26000, 50000}};
  for (const Case& c : cases)
    EXPECT_EQ(StandardScaleDenominator(c.smallest), c.standard) << c.smallest;
}

}  // namespace
}  // namespace mirvel
