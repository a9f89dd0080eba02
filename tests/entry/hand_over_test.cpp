// ">>>ДАЛЕЕ>>>": empty fields and cells completed with "0", the texts converted into
// the store, the data entry hidden and the results shown; the built-in sample.
#include <gtest/gtest.h>

#include <numeric>
#include <string_view>

#include "app/main_window.h"
#include "core/number_text.h"
#include "results/results_window.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

class HandOverTest : public EntryTest {
 protected:
  static bool HandedOver() {
    return !Windows().dataEntry->isVisible() && Windows().results->isVisible();
  }
};

TEST_F(HandOverTest, EmptyWindowIsCompletedWithZeros) {
  Click(Windows().dataEntry->nextButton);
  for (ChangeEdit* edit : {Windows().dataEntry->pointAXEdit, Windows().dataEntry->pointAYEdit,
                           Windows().dataEntry->pointBXEdit, Windows().dataEntry->pointBYEdit,
                           Windows().dataEntry->tieDegreesEdit, Windows().dataEntry->tieMinutesEdit,
                           Windows().dataEntry->tieSecondsEdit}) {
    EXPECT_EQ(edit->Text(), "0");
  }
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "5");
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(Grid()->Cell(column, row), "0");
  }
  EXPECT_EQ(Windows().dataEntry->converterDegreesEdit->Text(), "");  // the converter is no input
  EXPECT_TRUE(HandedOver());
  EXPECT_EQ(Data().Store().VertexCount, 5);
  EXPECT_EQ(Data().Store().PointA.X, 0);
  EXPECT_EQ(Data().Store().PointB.Y, 0);
  EXPECT_EQ(Data().Store().TieAngle.Degrees, 0);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(Data().Store().MeasuredAngles[slot], 0);
    EXPECT_EQ(Data().Store().Distances[slot], 0);
  }
}

TEST_F(HandOverTest, SampleDataSetReachesTheStore) {
  Click(Windows().dataEntry->sampleButton);
  Click(Windows().dataEntry->nextButton);
  ASSERT_TRUE(HandedOver()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(Data().Store().VertexCount, 5);
  EXPECT_EQ(Data().Store().PointA.X, 9593.15);
  EXPECT_EQ(Data().Store().PointA.Y, 8729.04);
  EXPECT_EQ(Data().Store().PointB.X, 9619.14);
  EXPECT_EQ(Data().Store().PointB.Y, 9076.78);
  EXPECT_EQ(Data().Store().TieAngle.Degrees, 147);
  EXPECT_EQ(Data().Store().TieAngle.Minutes, 13);
  EXPECT_EQ(Data().Store().TieAngle.Seconds, 0);
  // Row "B" holds side 0, from B to vertex 1; rows 1 ... 4 hold sides 1 ... 4.
  const double distances[] = {59.57, 51.04, 41.26, 36.6, 49.34};
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Data().Store().Distances[slot], distances[slot]);
  // 85°32'30" = 85 + 32/60 + 30/3600 degrees.
  EXPECT_NEAR(Data().Store().MeasuredAngles[0], 85.541666666666667, 1e-12);
  // The five angles add up to 540°01'30", 1'30" more than a pentagon's 540°.
  const double sum = std::accumulate(Data().Store().MeasuredAngles.begin(),
                                     Data().Store().MeasuredAngles.begin() + 5, 0.0);
  EXPECT_NEAR(sum, 540.025, 1e-9);
}

TEST_F(HandOverTest, FractionsOfAngleParts) {
  // The warning in red is only a text: 10,5 minutes count as 10.5 minutes, and a
  // seconds value of 75 adds 75 seconds.
  Click(Windows().dataEntry->sampleButton);
  Grid()->SetCell(2, 1, "10,5");
  Grid()->SetCell(3, 1, "75");
  Click(Windows().dataEntry->nextButton);
  EXPECT_NEAR(Data().Store().MeasuredAngles[0], 85 + 10.5 / 60 + 75.0 / 3600, 1e-12);
}

TEST_F(HandOverTest, LetterInRowThreeStopsAfterRowsOneAndTwo) {
  Click(Windows().dataEntry->sampleButton);
  Data().Store().MeasuredAngles[2] = 123;  // from an earlier data set
  Data().Store().Distances[3] = 321;
  // The user types a letter into the seconds cell of row 3.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 3).center());
  QTest::keyClick(Grid()->viewport(), Qt::Key_X);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The grid commits an Enter later, queued.
  ASSERT_TRUE(WaitUntil([] { return Grid()->Cell(3, 3) == "x"; }));

  Click(Windows().dataEntry->nextButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"В строке 3 графы «Измеренный угол, секунды» не число: «x». Введите "
                         "число, например 9590,70."}));
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  EXPECT_FALSE(Windows().results->isVisible());
  EXPECT_EQ(Data().Store().VertexCount, 5);
  EXPECT_NEAR(Data().Store().MeasuredAngles[0], 85 + 32 / 60.0 + 30 / 3600.0, 1e-12);
  EXPECT_NEAR(Data().Store().MeasuredAngles[1], 105 + 25 / 60.0, 1e-12);
  EXPECT_EQ(Data().Store().Distances[1], 51.04);
  EXPECT_EQ(Data().Store().Distances[2], 41.26);
  EXPECT_EQ(Data().Store().MeasuredAngles[2], 123);  // row 3 never reached the store
  EXPECT_EQ(Data().Store().Distances[3], 321);
}

TEST_F(HandOverTest, RefusedCountStoresNoRow) {
  struct Case {
    const char* name;
    const char* count;
    const char* message;
  };
  const Case cases[] = {
      // An empty count is completed with "0", which is no count of vertices.
      {"empty", "", "Количество вершин хода должно быть целым числом от 1 до 24, введено «0»."},
      {"above 24", "25",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «25»."},
      {"letters", "5x",
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «5x»."},
  };
  for (const Case& c : cases) {
    Data().Store().VertexCount = 7;
    Data().Store().Distances[1] = 321;
    // The refused count of the case before holds the focus; leaving it is refused too.
    Windows().dataEntry->sampleButton->setFocus();
    Messages().Clear();
    Windows().dataEntry->vertexCountEdit->SetText(
        QString::fromUtf8(c.count));  // as the program sets it: no exit
    Click(Windows().dataEntry->nextButton);
    EXPECT_EQ(Messages().Texts(), QStringList({QString::fromUtf8(c.message)})) << c.name;
    // The count is shown, selected, to be typed again.
    EXPECT_EQ(Windows().dataEntry->focusWidget(), Windows().dataEntry->vertexCountEdit) << c.name;
    EXPECT_EQ(Windows().dataEntry->vertexCountEdit->selectedText(),
              Windows().dataEntry->vertexCountEdit->Text())
        << c.name;
    EXPECT_EQ(Data().Store().VertexCount, 0) << c.name;
    EXPECT_EQ(Data().Store().Distances[1], 321) << c.name;
    EXPECT_FALSE(Windows().results->isVisible()) << c.name;
    EXPECT_TRUE(Windows().dataEntry->isVisible()) << c.name;
    EXPECT_EQ(Grid()->RowCount(), 6) << c.name;  // "0" into vertexCountEdit does not resize
  }
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "5x");
}

TEST_F(HandOverTest, SampleOverSevenRowsKeepsTheHiddenOnes) {
  EnterCount("7");
  FillRows(1, 7);
  PrimeNextAnswer(Answer::No);  // the typed count is not to be saved
  Click(Windows().dataEntry->sampleButton);
  ASSERT_EQ(Messages().Texts(), QStringList({"Сохранить изменения исходных данных?"}));
  Messages().Clear();
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "5");
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "B"}));
  EXPECT_EQ(Grid()->Cell(4, 5), "59,57");
  EXPECT_EQ(Windows().dataEntry->tieSecondsEdit->Text(), "0");
  EnterCount("7");
  EXPECT_EQ(Grid()->Cell(1, 6), "r6c1");
  EXPECT_EQ(Grid()->Cell(4, 7), "r7c4");
  EXPECT_EQ(Grid()->Cell(3, 5), "30");  // the sample's row B stays where it was put
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(HandOverTest, SampleComputesUnderEitherSeparator) {
  // The sample's texts carry commas; a point locale reads them all the same, and
  // texts typed with points read under a comma locale.
  for (const char* separator : {".", ","}) {
    Data().Store() = TraverseStore{};
    SetDecimalSeparator(separator);
    Windows().dataEntry->show();
    Click(Windows().dataEntry->sampleButton);
    if (std::string_view(separator) == ",") Windows().dataEntry->pointAXEdit->SetText("9593.15");
    Click(Windows().dataEntry->nextButton);
    ASSERT_TRUE(HandedOver()) << separator << ": " << Messages().Texts().join("; ").toStdString();
    EXPECT_EQ(Data().Store().PointA.X, 9593.15) << separator;
    EXPECT_EQ(Data().Store().Distances[0], 59.57) << separator;
    EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(),
              std::string_view(separator) == "," ? "9593.15" : "9593,15");
  }
}

TEST_F(HandOverTest, WindowsReappearWithTheirData) {
  Click(Windows().dataEntry->sampleButton);
  Click(Windows().dataEntry->nextButton);
  ASSERT_TRUE(HandedOver());
  // "Новый набор данных" after a computation, with nothing typed since, starts an empty
  // data set at once; the results of the one before go with it.
  Windows().main->show();
  QTest::mouseClick(Windows().main->newDataSetButton, Qt::LeftButton);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "");
  EXPECT_EQ(Grid()->RowCount(), 2);
  EXPECT_EQ(Grid()->Cell(4, 1), "");
  EXPECT_FALSE(Windows().results->isVisible());
  // The results window comes back with the next hand-over.
  Click(Windows().dataEntry->sampleButton);
  QApplication::setActiveWindow(Windows().dataEntry);
  Click(Windows().dataEntry->nextButton);
  EXPECT_TRUE(HandedOver());
}

}  // namespace
}  // namespace mirvel
