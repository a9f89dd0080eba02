// The 25 summary lines of a computation pass, as a function of the results and as the
// memo of the results window shows them after real passes.
#include <gtest/gtest.h>

#include <ostream>

#include <QPlainTextEdit>
#include <QPushButton>

#include "core/number_text.h"
#include "drawing/computation_summary.h"
#include "entry/data_entry_window.h"
#include "platform/change_edit.h"
#include "platform/handler.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

// Results chosen so that every value has a known text: binary fractions where a value
// is written in full, and values clear of rounding ties elsewhere.
AdjustmentResults HandMadeResults() {
  AdjustmentResults r;
  r.DeltaXAB = 25.9904;    // to the millimetre: 25,99
  r.DeltaYAB = 347.74049;  // 347,74
  r.DirectionAngleAB = {85, 43, 32};
  r.TheoreticalAngleSum = 540;
  r.MeasuredAngleSum = 540.5;                     // 540°30'0"
  r.PermissibleMisclosure = 0.03726779962499649;  // sqrt(5) / 60: 2'14.16"
  r.AngularMisclosure = 0.5;
  r.Perimeter = 237.81;
  r.IncrementSumX = 0.022946;
  r.IncrementSumY = 0;
  r.CorrectedIncrementSumX = 1.5e-14;
  r.CorrectedIncrementSumY = -0.25;
  r.AbsoluteMisclosure = 0.022962;  // 237.81 / 0.022962 = 10356.6...
  return r;
}

// The summary read under a comma separator, whatever the machine's locale.
class SummaryText : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
};

TEST_F(SummaryText, LabelEveryValueAndLeaveAnEmptyLineBetween) {
  const QStringList expected = {
      "Изменение X от A к B: 25,99",
      "",
      "Изменение Y от A к B: 347,74",
      "",
      "Дирекционный угол AB: 85°43’32”",
      "",
      "Теоретическая сумма углов хода: 540°0’0”",
      "",
      "Практическая сумма углов хода: 540°30’0”",
      "",
      "Предельно допустимая невязка углов: 0°2’14”",
      "",
      "Практическая невязка: 0°30’0”",
      "",
      "Сумма приращений X-координат: 0,022946",
      "",
      "Сумма приращений Y-координат: 0",
      "",
      "Сумма приращений исп. X-координат: 1,5E-14",
      "",
      "Сумма приращений исп. Y-координат: -0,25",
      "",
      "Абсолютная невязка хода: 0,022962",
      "",
      "Относительная невязка хода: 1/10357",
  };
  EXPECT_EQ(SummaryLines(HandMadeResults()), expected);
}

struct LineCase {
  const char* name;
  void (*change)(AdjustmentResults&);
  int line;  // 1 ... 25
  const char* text;
};

const LineCase kLineCases[] = {
    // -1'30" is degrees 0, minutes -1, seconds -30: the minus goes with each part.
    {"NegativeMisclosure", [](AdjustmentResults& r) { r.AngularMisclosure = -0.025; }, 13,
     "Практическая невязка: 0°-1’-30”"},
    {"NegativeTieLine", [](AdjustmentResults& r) { r.DeltaXAB = -25.9904; }, 1,
     "Изменение X от A к B: -25,99"},
    // Both increment sums counted as closed leave no misclosure to relate.
    {"NoMisclosure", [](AdjustmentResults& r) { r.AbsoluteMisclosure = 0; }, 25,
     "Относительная невязка хода практически отсутствует."},
    // The smallest misclosure that is related: 237.81 / 0.0001.
    {"SmallestMisclosure", [](AdjustmentResults& r) { r.AbsoluteMisclosure = 0.0001; }, 25,
     "Относительная невязка хода: 1/2378100"},
    // 10 m over 0.8 mm: 12500, whichever side of it the binary quotient falls.
    {"WholeRatio",
     [](AdjustmentResults& r) {
       r.Perimeter = 10;
       r.AbsoluteMisclosure = 0.0008;
     },
     25, "Относительная невязка хода: 1/12500"},
};

std::ostream& operator<<(std::ostream& out, const LineCase& c) { return out << c.name; }

class SummaryLine : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override { SetDecimalSeparator(","); }
};

TEST_P(SummaryLine, ReadsAsExpected) {
  AdjustmentResults results = HandMadeResults();
  GetParam().change(results);
  const QStringList lines = SummaryLines(results);
  ASSERT_EQ(lines.size(), kSummaryLineCount);
  EXPECT_EQ(lines[GetParam().line - 1], QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, SummaryLine, ::testing::ValuesIn(kLineCases),
                         [](const auto& param) { return std::string(param.param.name); });

class ResultsMemo : public WindowsTest {
 protected:
  void RunPass() {
    RunHandler([] { Windows().results->ComputationPass(); });
  }
  QStringList MemoLines() const {
    return Windows().results->summaryMemo->toPlainText().split(QLatin1Char('\n'));
  }
};

TEST_F(ResultsMemo, SampleTraverseSummary) {
  PutSampleTraverse(Data().Store());
  RunPass();
  ASSERT_TRUE(Messages().Messages().empty());

  const QStringList lines = MemoLines();
  ASSERT_EQ(lines.size(), kSummaryLineCount);
  for (int i = 1; i < kSummaryLineCount; i += 2) EXPECT_EQ(lines[i], "") << i;
  // B - A = (25.99, 347.74), the bearing of A->B 85°43'32", (5 - 2) * 180 = 540° and
  // sqrt(5) minutes = 2'14.16", by hand. The sums are those of doubles added one at a
  // time: the measured angles give 540.02500000000009, so the misclosure is a hair
  // above 1'30" and truncation keeps the 30 seconds.
  const char* const expected[] = {
      "Изменение X от A к B: 25,99",
      "Изменение Y от A к B: 347,74",
      "Дирекционный угол AB: 85°43’32”",
      "Теоретическая сумма углов хода: 540°0’0”",
      "Практическая сумма углов хода: 540°1’30”",
      "Предельно допустимая невязка углов: 0°2’14”",
      "Практическая невязка: 0°1’30”",
      "Сумма приращений X-координат: 0,0229460631722667",
      "Сумма приращений Y-координат: 0,000849337473972867",
      "Сумма приращений исп. X-координат: -3,5527136788005E-15",
      "Сумма приращений исп. Y-координат: -7,105427357601E-15",
      "Абсолютная невязка хода: 0,0229617767006464",
      "Относительная невязка хода: 1/10357",
  };
  for (int i = 0; i < kSummaryLineCount; i += 2) EXPECT_EQ(lines[i], expected[i / 2]) << i;
}

TEST_F(ResultsMemo, ClosedSquareHasNoMisclosure) {
  // Ten-metre square: both increment sums vanish and count as exactly 0.
  PutSquareTraverse(Data().Store());
  RunPass();
  const QStringList lines = MemoLines();
  ASSERT_EQ(lines.size(), kSummaryLineCount);
  EXPECT_EQ(lines[14], "Сумма приращений X-координат: 0");
  EXPECT_EQ(lines[16], "Сумма приращений Y-координат: 0");
  EXPECT_EQ(lines[22], "Абсолютная невязка хода: 0");
  EXPECT_EQ(lines[24], "Относительная невязка хода практически отсутствует.");
}

// The square with its outer angles, 270° on the left of the travel (the tie angle too):
// the same polygon,
// its sum (4 + 2) * 180° named in the summary, and no misclosure.
TEST_F(ResultsMemo, ExteriorAnglesAreNamedWithTheirSum) {
  PutSquareTraverse(Data().Store());
  RunPass();
  const TraverseStore interior = Data().Store();
  Data().Store().Settings.Angles = AngleSide::Left;
  Data().Store().TieAngle = {270, 0, 0};
  for (int k = 0; k < 4; ++k) Data().Store().MeasuredAngles[k] = 270;
  RunPass();
  const QStringList lines = MemoLines();
  ASSERT_EQ(lines.size(), kSummaryLineCount);
  EXPECT_EQ(lines[6], "Теоретическая сумма углов хода (углы внешние): 1080°0’0”");
  EXPECT_EQ(lines[8], "Практическая сумма углов хода: 1080°0’0”");
  EXPECT_EQ(lines[12], "Практическая невязка: 0°0’0”");
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(Data().Store().CoordsX[k], interior.CoordsX[k], 1e-9) << k;
    EXPECT_NEAR(Data().Store().CoordsY[k], interior.CoordsY[k], 1e-9) << k;
  }
}

TEST_F(ResultsMemo, EachPassReplacesWhatTheMemoHolds) {
  Windows().results->summaryMemo->setPlainText(
      QStringLiteral("заметка"));  // the user's own line goes too
  PutSampleTraverse(Data().Store());
  RunPass();
  PutSquareTraverse(Data().Store());
  RunPass();

  const QStringList lines = MemoLines();
  ASSERT_EQ(lines.size(), kSummaryLineCount);
  EXPECT_EQ(lines[0], "Изменение X от A к B: 0");
  EXPECT_EQ(lines[24], "Относительная невязка хода практически отсутствует.");
}

// As a user does it: the sample handed over, back to the data entry, A moved 15 cm
// south, handed over again. The memo's top then shows the second data set, whose tie
// line, verdicts and sheet stand beside it.
TEST_F(ResultsMemo, TwoHandOversThroughTheWindowsLeaveTheSecondSummary) {
  Windows().dataEntry->show();
  QTest::mouseClick(Windows().dataEntry->sampleButton, Qt::LeftButton);  // the built-in sample
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);    // ">>>ДАЛЕЕ>>>"
  ASSERT_TRUE(Windows().results->isVisible());
  const QStringList first = MemoLines();
  ASSERT_EQ(first.size(), kSummaryLineCount);
  EXPECT_EQ(first[0], "Изменение X от A к B: 25,99");

  QTest::mouseClick(Windows().results->returnButton, Qt::LeftButton);  // "<<<ВЕРНУТЬСЯ<<<"
  ASSERT_TRUE(Windows().dataEntry->isVisible());
  Windows().dataEntry->pointAXEdit->setFocus();
  QTest::keyClick(Windows().dataEntry->pointAXEdit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Windows().dataEntry->pointAXEdit, QStringLiteral("9593"));
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();

  const QStringList second = MemoLines();
  ASSERT_EQ(second.size(), kSummaryLineCount);
  EXPECT_EQ(second, SummaryLines(Data().Pass().Results));
  // 9619.14 - 9593 = 26.14.
  EXPECT_EQ(second[0], "Изменение X от A к B: 26,14");
  EXPECT_FALSE(Windows().results->summaryMemo->toPlainText().contains(QStringLiteral("25,99")));
}

}  // namespace
}  // namespace mirvel
