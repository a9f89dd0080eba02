// The values a computation pass writes into the coordinate sheet: which text, at which
// pixel, in which order, and that the pass only adds them over the grid.
#include <gtest/gtest.h>

#include <vector>

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "core/errors.h"
#include "drawing/coordinate_sheet.h"
#include "platform/handler.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

// DrawSheetGrid writes 23 headings and two labels for each of the N + 2 vertex rows.
int GridTextCount(int n) { return 23 + 2 * (n + 2); }

class SheetValues : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Windows().results->sheetPicture.SetTextRecording(true);
  }
  void RunPass() {
    RunHandler([] { Windows().results->ComputationPass(); });
  }
  // The texts written after the grid.
  std::vector<Canvas::TextCall> ValueTexts(int n) const {
    const auto& calls = Windows().results->sheetPicture.RecordedTexts();
    return {calls.begin() + GridTextCount(n), calls.end()};
  }
};

TEST_F(SheetValues, StandInTheirCellsInSheetOrder) {
  PutSampleTraverse(Data().Store());
  RunPass();
  ASSERT_TRUE(Messages().Messages().empty());
  const std::vector<Canvas::TextCall> values = ValueTexts(5);

  // Tie angle, bearing of A->B, B as entered; then per sheet row a = 1 ... 5 the
  // measured and corrected angle in vertex row a + 2 (y = 20a + 84), the side's
  // direction, rhumb, distance and four increments in side cell a (y = 20a + 74), and
  // the coordinates in the vertex row again.
  std::vector<QPoint> places = {{125, 84}, {205, 70}, {765, 84}, {845, 84}};
  for (int a = 1; a <= 5; ++a) {
    const int vertexY = 20 * a + 84, sideY = 20 * a + 74;
    for (int x : {45, 125}) places.emplace_back(x, vertexY);
    for (int x : {205, 285, 365, 445, 525, 605, 685}) places.emplace_back(x, sideY);
    for (int x : {765, 845}) places.emplace_back(x, vertexY);
  }
  ASSERT_EQ(values.size(), places.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(QPoint(values[i].x, values[i].y), places[i])
        << i << " " << values[i].text.toStdString();
    EXPECT_FALSE(values[i].opaque) << i;  // written over the rules, no box of its own
  }
}

struct ExpectedValue {
  int x, y;
  const char* text;
};

TEST_F(SheetValues, SampleTraverseShowsItsKnownValues) {
  PutSampleTraverse(Data().Store());
  RunPass();
  // From the sample data set worked by hand: B as entered in the first B row, the
  // adjusted coordinates of vertices 1 ... 4 and B again to the centimetre, the
  // distances as typed (side 0 is the one typed in the row of B), and the rhumb of
  // side 0: 180° less the direction 118°30'32", 61°29'28" (stored a hair below it). The
  // angles and their corrections are in the test below.
  const ExpectedValue expected[] = {
      {125, 84, "147°13’0”"}, {205, 70, "85°43’32”"},    {765, 84, "9619,14"},
      {845, 84, "9076,78"},   {765, 104, "9590,7"},      {845, 104, "9129,13"},
      {765, 124, "9547,88"},  {845, 124, "9101,35"},     {765, 144, "9560,32"},
      {845, 144, "9062,01"},  {765, 164, "9588,22"},     {845, 164, "9038,33"},
      {765, 184, "9619,14"},  {845, 184, "9076,78"},     {365, 94, "59,57"},
      {365, 114, "51,04"},    {365, 134, "41,26"},       {365, 154, "36,6"},
      {365, 174, "49,34"},    {285, 94, "ЮВ:61°29’28”"}, {445, 94, "-28,43"},
      {525, 94, "52,35"},     {605, 94, "-28,44"},       {685, 94, "52,35"},
      {685, 114, "-27,78"},   {445, 134, "12,45"},       {605, 134, "12,44"},
      {605, 154, "27,9"},
  };
  const std::vector<Canvas::TextCall> values = ValueTexts(5);
  for (const ExpectedValue& e : expected) {
    int found = 0;
    for (const Canvas::TextCall& call : values) {
      if (call.x == e.x && call.y == e.y) {
        ++found;
        EXPECT_EQ(call.text, QString::fromUtf8(e.text)) << "at " << e.x << ", " << e.y;
      }
    }
    EXPECT_EQ(found, 1) << "at " << e.x << ", " << e.y;
  }
  // The quarters of sides 0 ... 4 lead the rhumb texts.
  const char* quarters[] = {"ЮВ:", "ЮЗ:", "СЗ:", "СЗ:", "СВ:"};
  for (int a = 1; a <= 5; ++a) {
    for (const Canvas::TextCall& call : values) {
      if (call.x == 285 && call.y == 20 * a + 74) {
        EXPECT_TRUE(call.text.startsWith(QString::fromUtf8(quarters[a - 1]))) << a;
      }
    }
  }
}

// Whole seconds of an angle text d°m’s” of whole parts of one sign.
long long SecondsOf(const QString& text) {
  const QStringList parts = text.split(QRegularExpression(QStringLiteral("[°’”]")));
  return parts.value(0).toLongLong() * 3600 + parts.value(1).toLongLong() * 60 +
         parts.value(2).toLongLong();
}

TEST_F(SheetValues, SampleAnglesReadAsTypedAndTheirCorrectionsCloseTheSum) {
  PutSampleTraverse(Data().Store());
  RunPass();
  // The angles typed in the sample, each stored as the double nearest it (147°53'0",
  // 88°29'30" and 112°41'30" a hair below), and each less a fifth of the misclosure of
  // 1'30": 18" by hand.
  const struct {
    int vertex;
    const char* measured;
    const char* corrected;
  } rows[] = {
      {1, "85°32’30”", "85°32’12”"},   {2, "105°25’0”", "105°24’42”"},
      {3, "147°53’0”", "147°52’42”"},  {4, "88°29’30”", "88°29’12”"},
      {5, "112°41’30”", "112°41’12”"},
  };
  const std::vector<Canvas::TextCall> values = ValueTexts(5);
  const auto textAt = [&values](int x, int y) {
    for (const Canvas::TextCall& call : values) {
      if (call.x == x && call.y == y) return call.text;
    }
    return QString();
  };
  long long measuredSum = 0;
  long long correctedSum = 0;
  for (const auto& row : rows) {
    const int y = 20 * row.vertex + 84;
    EXPECT_EQ(textAt(45, y), QString::fromUtf8(row.measured)) << row.vertex;
    EXPECT_EQ(textAt(125, y), QString::fromUtf8(row.corrected)) << row.vertex;
    measuredSum += SecondsOf(textAt(45, y));
    correctedSum += SecondsOf(textAt(125, y));
  }
  // As the sheet's own figures add up: 540°1'30" measured, 540°0'0" once corrected.
  EXPECT_EQ(measuredSum, 540 * 3600 + 90);
  EXPECT_EQ(correctedSum, 540 * 3600);
}

TEST_F(SheetValues, AreDrawnOverTheGridWithoutDisturbingIt) {
  PutSampleTraverse(Data().Store());
  RunPass();
  Canvas grid(kSheetWidth, kSheetHeight);
  DrawSheetGrid(grid, 5);

  // Every pixel that differs from the bare grid is a glyph pixel in the font colour
  // inside some value's box, and every value leaves at least one such pixel.
  const QImage& sheet = Windows().results->sheetPicture.Image();
  const QFontMetrics metrics(Windows().results->sheetPicture.Font());
  const std::vector<Canvas::TextCall> values = ValueTexts(5);
  std::vector<QRect> boxes;
  for (const Canvas::TextCall& call : values)
    boxes.emplace_back(call.x, call.y, metrics.horizontalAdvance(call.text), metrics.height());
  std::vector<int> inked(boxes.size(), 0);
  int stray = 0;
  for (int y = 0; y < kSheetHeight; ++y) {
    for (int x = 0; x < kSheetWidth; ++x) {
      if (sheet.pixel(x, y) == grid.Image().pixel(x, y)) continue;
      bool inBox = false;
      for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].contains(x, y)) {
          inBox = true;
          ++inked[i];
        }
      }
      if (!inBox || (sheet.pixel(x, y) | 0xFF000000) != qRgb(0, 0, 0)) ++stray;
    }
  }
  EXPECT_EQ(stray, 0);
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GT(inked[i], 0) << values[i].text.toStdString() << " at " << values[i].x << ", "
                           << values[i].y;
  }
}

TEST_F(SheetValues, ASecondShorterPassLeavesNoTraceOfTheFirst) {
  PutSampleTraverse(Data().Store());
  RunPass();
  const QImage alone = Windows().results->sheetPicture.Image().copy();

  PutHeptagonTraverse(Data().Store());
  RunPass();
  ASSERT_NE(Windows().results->sheetPicture.Image(), alone);
  PutSampleTraverse(Data().Store());
  RunPass();
  EXPECT_EQ(Windows().results->sheetPicture.Image(), alone);
  ASSERT_TRUE(Messages().Messages().empty());
}

TEST_F(SheetValues, AFailedAdjustmentLeavesTheBareGridOfTheNewCount) {
  PutSampleTraverse(Data().Store());
  RunPass();
  // A and B on the same spot: the tie line has no direction, the adjustment stops.
  PutSquareTraverse(Data().Store());
  Data().Store().PointA = Data().Store().PointB;
  Windows().results->sheetPicture.ClearRecordedTexts();
  RunPass();

  ASSERT_EQ(Messages().Texts(),
            QStringList(QString::fromUtf8(kTiePointsCoincideText.data(),
                                          qsizetype(kTiePointsCoincideText.size()))));
  Canvas grid(kSheetWidth, kSheetHeight);
  DrawSheetGrid(grid, 4);
  EXPECT_EQ(Windows().results->sheetPicture.Image(), grid.Image());
  EXPECT_EQ(Windows().results->sheetPicture.RecordedTexts().size(), size_t(GridTextCount(4)));
  // The results were zeroed before the adjustment began: the perimeter of the first
  // pass is gone, and so is its summary, with none in its place.
  EXPECT_EQ(Data().Pass().Results.Perimeter, 0);
  EXPECT_TRUE(Windows().results->summaryMemo->toPlainText().isEmpty());
}

}  // namespace
}  // namespace mirvel
