// The block "Уравнивание по МНК" as text: its lines for the sample traverse, a
// blundered one, a traverse without misclosure, and a network without a result.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/adjustment.h"
#include "core/least_squares.h"
#include "core/least_squares_text.h"
#include "tests/core/core_test_support.h"
#include "tests/sample_traverse.h"

namespace mirvel {
namespace {

// Runs the sample traverse through the classical adjustment and then least squares, so the tests
// below can compare the finished text line by line. An index under 5 lengthens that side by half a
// metre before either adjustment reads the store, so both work on the same blunder; the default of
// 99 leaves the sample as it is.
LeastSquaresAdjustment AdjustedSample(std::size_t blunderedSide = 99) {
  TraverseStore store = SampleTraverse();
  if (blunderedSide < 5) store.Distances[blunderedSide] += 0.5;
  AdjustmentResults results;
  AdjustTraverse(store, results);
  return AdjustClosedTraverseByLeastSquares(store);
}

// Passes default sigmas, not those of a store, so the line of a priori deviations does not depend
// on the traverse.
std::vector<std::string> Lines(const LeastSquaresAdjustment& adjustment) {
  return LeastSquaresLines(adjustment.Network, adjustment.Result, MeasurementSigmas{});
}

TEST(LeastSquaresText, SampleTraverse) {
  // The figures are the program's own (the NumPy test checks the adjustment itself);
  // here their texts: rounding, separators, columns, signs.
  const SeparatorScope comma(",");
  const std::vector<std::string> lines = Lines(AdjustedSample());
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "Уравнивание по МНК");
  EXPECT_EQ(lines[1], "Априорные СКО: угла 30”, стороны 10 мм + 10 мм/км");
  EXPECT_EQ(lines[2], "Число избыточных измерений r = 3, итераций 2");
  EXPECT_EQ(lines[3], "СКО единицы веса m0 = 1,071");
  // The bounds are sqrt(χ²/r): with r = 3, sqrt(0.216/3) = 0.268 and sqrt(9.348/3) = 1.765.
  EXPECT_EQ(lines[4], "Проверка m0 по критерию χ² (95 %): допустимо от 0,268 до 1,765, пройдена");
  EXPECT_EQ(lines[6],
            "Пункт\tX, м\tY, м\tmx, м\tmy, м\tM, м\ta, м\tb, м\tАзимут a\tXклас − X, м\t"
            "Yклас − Y, м");
  // Trailing zeros are dropped, so a value that rounds to 0,010 reads 0,01.
  EXPECT_EQ(lines[7],
            "1\t9590,706\t9129,13\t0,009\t0,01\t0,013\t0,01\t0,009\t118°30’32”\t"
            "-0,003\t-0,003");
  EXPECT_EQ(lines[12], "Измерение\tПоправка v\tСтандартизованная поправка\tДоля избыточности");
  // The tie angle is checked by nothing: no standardised correction.
  EXPECT_EQ(lines[13], "Угол при B (от 1 до A)\t0”\t—\t0");
  EXPECT_EQ(lines[16], "Угол при 3 (от 4 до 2)\t-23,5”\t-1,58\t0,25");
  EXPECT_EQ(lines[19], "Сторона B–1\t0,003 м\t0,57\t0,28");
  EXPECT_EQ(lines.back(),
            "Подозрительных измерений нет: все стандартизованные поправки не больше 3");

  // The inner scope takes over from the comma, and the lines are built again under it.
  const SeparatorScope point(".");
  EXPECT_EQ(Lines(AdjustedSample())[3], "СКО единицы веса m0 = 1.071");
}

TEST(LeastSquaresText, BlunderedSideNamedAsSuspect) {
  const SeparatorScope comma(",");
  // Slot 1 is the side from vertex 1 to vertex 2, as slot 0 is B–1.
  const std::vector<std::string> lines = Lines(AdjustedSample(1));
  EXPECT_TRUE(lines[4].ends_with(std::string(ChiSquareVerdictText(ChiSquareVerdict::TooLarge))));
  EXPECT_TRUE(lines.back().starts_with(
      "Подозрительное измерение: Сторона 1–2 (стандартизованная поправка "))
      << lines.back();
  EXPECT_TRUE(lines.back().ends_with(" > 3)")) << lines.back();
}

TEST(LeastSquaresText, WithoutAResultTheReason) {
  TraverseStore store = SampleTraverse();
  // A count of zero is refused with a reason, which takes the place of the results and tables.
  store.VertexCount = 0;
  const std::vector<std::string> lines = Lines(AdjustClosedTraverseByLeastSquares(store));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], kVertexCountRangeText);

  // Sides are numbered from 1 here, unlike the slots of Distances.
  store.Settings.Sigmas.Sides = {{2, 0.005}};
  const SeparatorScope comma(",");
  EXPECT_EQ(SigmasLine(store.Settings.Sigmas),
            "Априорные СКО: угла 30”, стороны 10 мм + 10 мм/км; стороны 2: 0,005 м");
}

}  // namespace
}  // namespace mirvel
