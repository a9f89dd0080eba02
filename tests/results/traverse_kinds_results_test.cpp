// The summary, the verdicts and the sheet of a linked and a hanging traverse, and the
// area line under a closed traverse's verdicts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QStringList>

#include "core/adjustment.h"
#include "core/number_text.h"
#include "drawing/computation_summary.h"
#include "drawing/coordinate_sheet.h"
#include "drawing/misclosure_verdicts.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

// The linked traverse of the core tests (tests/core/traverse_kinds_test.cpp): B, three
// new points, C; and the same measurements as a hanging traverse B, 1, 2, 3.
TraverseStore KindStore(TraverseKind kind) {
  TraverseStore store;
  store.PointA = {6215.47, 4612.83};
  store.PointB = {5873.26, 4905.18};
  store.TieAngle = {255, 49, 24};
  const DmsAngle angles[] = {{136, 7, 54}, {240, 16, 2}, {126, 37, 30}, {237, 3, 36}};
  const double sides[] = {220.49, 194.71, 198.33, 196.62};
  store.VertexCount = kind == TraverseKind::Linked ? 4 : 3;
  for (int k = 0; k < store.VertexCount; ++k) {
    store.MeasuredAngles[k] = DmsToDegrees(angles[k]);
    store.Distances[k] = sides[k];
  }
  if (kind == TraverseKind::Hanging) store.MeasuredAngles[2] = 0;  // the empty cell
  store.Settings.Kind = kind;
  store.Settings.End = GroundPoint{6010.58, 5627.39};
  store.Settings.EndOrientation = GroundPoint{6298.70, 5901.64};
  return store;
}

QStringList Labelled(const QStringList& lines) {
  QStringList labelled;
  for (const QString& line : lines) {
    if (!line.isEmpty()) labelled.append(line);
  }
  return labelled;
}

class TraverseKinds : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
  void TearDown() override { SetDecimalSeparator(","); }
};

TEST_F(TraverseKinds, LinkedSummaryHasTheTheoreticalIncrementSumsOnLinesOfTheirOwn) {
  TraverseStore store = KindStore(TraverseKind::Linked);
  AdjustmentResults results;
  AdjustTraverse(store, results);
  const QStringList lines = SummaryLines(results);
  ASSERT_EQ(lines.size(), 2 * kLinkedSummaryItemCount - 1);
  const QStringList labelled = Labelled(lines);
  EXPECT_EQ(labelled[3], "Дирекционный угол CD: 43°35’13”");
  EXPECT_EQ(labelled[10], "Теоретическая сумма приращений X-координат (XC - XB): 137,32");
  EXPECT_EQ(labelled[11], "Теоретическая сумма приращений Y-координат (YC - YB): 722,21");
  EXPECT_TRUE(labelled[12].startsWith("Невязка приращений X-координат: 0,0505932"));
  EXPECT_EQ(labelled[14], "Сумма приращений исп. X-координат: 137,32");
  EXPECT_EQ(labelled[17], "Относительная невязка хода: 1/15500");

  const MisclosureVerdicts verdicts =
      JudgeMisclosures(results, LinearMisclosureRule::Equal, kDefaultToleranceClass);
  EXPECT_TRUE(verdicts.Permissible());
  const std::vector<std::string> verdictLines = VerdictLines(verdicts);
  ASSERT_EQ(verdictLines.size(), 4u);  // no area: the traverse is not a polygon
  EXPECT_EQ(verdictLines[1], "Относительная невязка 1/15500 допустима (допуск 1/2000)");
}

TEST_F(TraverseKinds, HangingSummaryOmitsTheMisclosures) {
  TraverseStore store = KindStore(TraverseKind::Hanging);
  AdjustmentResults results;
  AdjustTraverse(store, results);
  const QStringList labelled = Labelled(SummaryLines(results));
  ASSERT_EQ(labelled.size(), kHangingSummaryItemCount);
  EXPECT_EQ(labelled[2], "Дирекционный угол AB: 139°29’33”");
  EXPECT_TRUE(labelled[4].startsWith("Сумма приращений X-координат: "));
  for (const QString& line : labelled) EXPECT_FALSE(line.contains("невязк")) << line.toStdString();

  const MisclosureVerdicts verdicts =
      JudgeMisclosures(results, LinearMisclosureRule::Equal, kDefaultToleranceClass);
  EXPECT_TRUE(verdicts.Permissible());
  EXPECT_EQ(VerdictLines(verdicts), std::vector<std::string>{"Висячий ход: контроля нет"});
  std::string text;
  AppendVerdictLines(text, verdicts);
  EXPECT_EQ(text, "Висячий ход: контроля нет\n");
}

TEST_F(TraverseKinds, ClosedVerdictsEndWithTheArea) {
  TraverseStore store;
  PutSampleTraverse(store);
  AdjustmentResults results;
  AdjustTraverse(store, results);
  // The summary of the closed traverse keeps its 13 items.
  EXPECT_EQ(SummaryLines(results).size(), kSummaryLineCount);
  const std::vector<std::string> lines =
      VerdictLines(JudgeMisclosures(results, LinearMisclosureRule::Equal, 2000));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], "Допуск: 1/2000");
  EXPECT_EQ(lines[4], "Площадь полигона: 3 667,0 м² (0,3667 га)");
}

// The sheet of the linked traverse: rows A, B, 1, 2, 3, C, D on both sides; the
// direction of C-D in its side row and D's coordinates in its row.
TEST_F(TraverseKinds, LinkedSheetRowsAndValues) {
  TraverseStore store = KindStore(TraverseKind::Linked);
  AdjustmentResults results;
  AdjustTraverse(store, results);
  Canvas canvas(kSheetWidth, kSheetHeight);
  canvas.SetTextRecording(true);
  DrawSheetGrid(canvas, store.VertexCount, TraverseKind::Linked);
  QStringList labels;
  for (const Canvas::TextCall& call : canvas.RecordedTexts()) {
    if (call.x == 15 && call.y >= 64) labels.append(call.text);
  }
  EXPECT_EQ(labels, (QStringList{"A", "B", "1", "2", "3", "C", "D"}));
  const QImage& image = canvas.Image();
  const auto red = [&](int x, int y) {
    return (image.pixel(x, y) | 0xFF000000) == qRgb(255, 0, 0);
  };
  // D (row 7: y 180 ... 200) has no angles; the side C-D (y 170 ... 190) no rhumb; the
  // angle at B (row 2: y 80 ... 100) is no longer hatched; below D all is hatched.
  EXPECT_TRUE(red(45, 186));   // (45 + 186) % 8 == 7
  EXPECT_TRUE(red(300, 179));  // (300 + 179) % 8 == 7
  EXPECT_FALSE(red(50, 85));
  EXPECT_FALSE(red(301, 162));  // the side 3-C keeps its rhumb cell
  EXPECT_TRUE(red(14, 201));

  QStringList lineTexts(2 * SheetVertexRowCount(4, TraverseKind::Linked) - 1);
  for (const SheetCell& cell : SheetValueCells(store, results)) {
    if (cell.column == SheetColumn::DirectionAngle || cell.column == SheetColumn::CoordX ||
        cell.column == SheetColumn::MeasuredAngle) {
      lineTexts[cell.line] += cell.text + ";";
    }
  }
  EXPECT_EQ(lineTexts[2], "255°49’24”;5873,26;");  // B: the angle as typed, B's X
  EXPECT_EQ(lineTexts[10], "237°3’36”;6010,58;");  // C: its angle, C as computed
  EXPECT_EQ(lineTexts[11], "43°35’13”;");          // the side C-D
  EXPECT_EQ(lineTexts[12], "6298,7;");             // D as entered
}

TEST_F(TraverseKinds, HangingSheetLastPointHasNoAngle) {
  TraverseStore store = KindStore(TraverseKind::Hanging);
  AdjustmentResults results;
  AdjustTraverse(store, results);
  EXPECT_EQ(SheetVertexRowCount(3, TraverseKind::Hanging), 5);
  EXPECT_EQ(SheetVertexLabel(5, 3, TraverseKind::Hanging), "3");
  for (const SheetCell& cell : SheetValueCells(store, results)) {
    if (cell.line == 8) {
      EXPECT_TRUE(cell.column == SheetColumn::CoordX || cell.column == SheetColumn::CoordY)
          << cell.text.toStdString();
    }
  }
}

}  // namespace
}  // namespace mirvel
