// ">>>ДАЛЕЕ>>>": empty fields and cells completed with "0", the texts converted into
// the store, the data entry hidden and the results shown; the built-in sample.
#include <gtest/gtest.h>

#include <numeric>
#include <string_view>

#include "app/main_window.h"
#include "core/number_text.h"
#include "core/traverse_data.h"
#include "results/results_window.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

class HandOverTest : public EntryTest {
 protected:
  void SetUp() override {
    Store = TraverseStore{};
    EntryTest::SetUp();
  }
  void TearDown() override {
    EntryTest::TearDown();
    Store = TraverseStore{};
  }

  static bool HandedOver() { return !gDataEntryWindow->isVisible() && gResultsWindow->isVisible(); }
};

TEST_F(HandOverTest, EmptyWindowIsCompletedWithZeros) {
  Click(gDataEntryWindow->nextButton);
  for (ChangeEdit* edit :
       {gDataEntryWindow->pointAXEdit, gDataEntryWindow->pointAYEdit, gDataEntryWindow->pointBXEdit,
        gDataEntryWindow->pointBYEdit, gDataEntryWindow->tieDegreesEdit,
        gDataEntryWindow->tieMinutesEdit, gDataEntryWindow->tieSecondsEdit}) {
    EXPECT_EQ(edit->Text(), "0");
  }
  EXPECT_EQ(gDataEntryWindow->vertexCountEdit->Text(), "5");
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 4; ++column) EXPECT_EQ(Grid()->Cell(column, row), "0");
  }
  EXPECT_EQ(gDataEntryWindow->converterDegreesEdit->Text(), "");  // the converter is no input
  EXPECT_TRUE(HandedOver());
  EXPECT_EQ(Store.VertexCount, 5);
  EXPECT_EQ(Store.PointA.X, 0);
  EXPECT_EQ(Store.PointB.Y, 0);
  EXPECT_EQ(Store.TieAngle.Degrees, 0);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(Store.MeasuredAngles[slot], 0);
    EXPECT_EQ(Store.Distances[slot], 0);
  }
}

TEST_F(HandOverTest, SampleDataSetReachesTheStore) {
  Click(gDataEntryWindow->sampleButton);
  Click(gDataEntryWindow->nextButton);
  ASSERT_TRUE(HandedOver()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(Store.VertexCount, 5);
  EXPECT_EQ(Store.PointA.X, 9593.15);
  EXPECT_EQ(Store.PointA.Y, 8729.04);
  EXPECT_EQ(Store.PointB.X, 9619.14);
  EXPECT_EQ(Store.PointB.Y, 9076.78);
  EXPECT_EQ(Store.TieAngle.Degrees, 147);
  EXPECT_EQ(Store.TieAngle.Minutes, 13);
  EXPECT_EQ(Store.TieAngle.Seconds, 0);
  // Row "B" holds side 0, from B to vertex 1; rows 1 ... 4 hold sides 1 ... 4.
  const double distances[] = {59.57, 51.04, 41.26, 36.6, 49.34};
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Store.Distances[slot], distances[slot]);
  // 85°32'30" = 85 + 32/60 + 30/3600 degrees.
  EXPECT_NEAR(Store.MeasuredAngles[0], 85.541666666666667, 1e-12);
  // The five angles add up to 540°01'30", 1'30" more than a pentagon's 540°.
  const double sum =
      std::accumulate(Store.MeasuredAngles.begin(), Store.MeasuredAngles.begin() + 5, 0.0);
  EXPECT_NEAR(sum, 540.025, 1e-9);
}

TEST_F(HandOverTest, FractionsOfAngleParts) {
  // The warning in red is only a text: 10,5 minutes count as 10.5 minutes, and a
  // seconds value of 75 adds 75 seconds.
  Click(gDataEntryWindow->sampleButton);
  Grid()->SetCell(2, 1, "10,5");
  Grid()->SetCell(3, 1, "75");
  Click(gDataEntryWindow->nextButton);
  EXPECT_NEAR(Store.MeasuredAngles[0], 85 + 10.5 / 60 + 75.0 / 3600, 1e-12);
}

TEST_F(HandOverTest, LetterInRowThreeStopsAfterRowsOneAndTwo) {
  Click(gDataEntryWindow->sampleButton);
  Store.MeasuredAngles[2] = 123;  // from an earlier data set
  Store.Distances[3] = 321;
  // The user types a letter into the seconds cell of row 3.
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(3, 3).center());
  QTest::keyClick(Grid()->viewport(), Qt::Key_X);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The grid commits an Enter later, queued.
  ASSERT_TRUE(WaitUntil([] { return Grid()->Cell(3, 3) == "x"; }));

  Click(gDataEntryWindow->nextButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"В строке 3 графы «Измеренный угол, секунды» не число: «x». Введите "
                         "число, например 9590,70."}));
  EXPECT_TRUE(gDataEntryWindow->isVisible());
  EXPECT_FALSE(gResultsWindow->isVisible());
  EXPECT_EQ(Store.VertexCount, 5);
  EXPECT_NEAR(Store.MeasuredAngles[0], 85 + 32 / 60.0 + 30 / 3600.0, 1e-12);
  EXPECT_NEAR(Store.MeasuredAngles[1], 105 + 25 / 60.0, 1e-12);
  EXPECT_EQ(Store.Distances[1], 51.04);
  EXPECT_EQ(Store.Distances[2], 41.26);
  EXPECT_EQ(Store.MeasuredAngles[2], 123);  // row 3 never reached the store
  EXPECT_EQ(Store.Distances[3], 321);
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
    Store.VertexCount = 7;
    Store.Distances[1] = 321;
    // The refused count of the case before holds the focus; leaving it is refused too.
    gDataEntryWindow->sampleButton->setFocus();
    Messages().Clear();
    gDataEntryWindow->vertexCountEdit->SetText(
        QString::fromUtf8(c.count));  // as the program sets it: no exit
    Click(gDataEntryWindow->nextButton);
    EXPECT_EQ(Messages().Texts(), QStringList({QString::fromUtf8(c.message)})) << c.name;
    // The count is shown, selected, to be typed again.
    EXPECT_EQ(gDataEntryWindow->focusWidget(), gDataEntryWindow->vertexCountEdit) << c.name;
    EXPECT_EQ(gDataEntryWindow->vertexCountEdit->selectedText(),
              gDataEntryWindow->vertexCountEdit->Text())
        << c.name;
    EXPECT_EQ(Store.VertexCount, 0) << c.name;
    EXPECT_EQ(Store.Distances[1], 321) << c.name;
    EXPECT_FALSE(gResultsWindow->isVisible()) << c.name;
    EXPECT_TRUE(gDataEntryWindow->isVisible()) << c.name;
    EXPECT_EQ(Grid()->RowCount(), 6) << c.name;  // "0" into vertexCountEdit does not resize
  }
  EXPECT_EQ(gDataEntryWindow->vertexCountEdit->Text(), "5x");
}

TEST_F(HandOverTest, SampleOverSevenRowsKeepsTheHiddenOnes) {
  EnterCount("7");
  FillRows(1, 7);
  PrimeNextAnswer(Answer::No);  // the typed count is not to be saved
  Click(gDataEntryWindow->sampleButton);
  ASSERT_EQ(Messages().Texts(), QStringList({"Сохранить изменения исходных данных?"}));
  Messages().Clear();
  EXPECT_EQ(gDataEntryWindow->vertexCountEdit->Text(), "5");
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "B"}));
  EXPECT_EQ(Grid()->Cell(4, 5), "59,57");
  EXPECT_EQ(gDataEntryWindow->tieSecondsEdit->Text(), "0");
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
    Store = TraverseStore{};
    SetDecimalSeparator(separator);
    gDataEntryWindow->show();
    Click(gDataEntryWindow->sampleButton);
    if (std::string_view(separator) == ",") gDataEntryWindow->pointAXEdit->SetText("9593.15");
    Click(gDataEntryWindow->nextButton);
    ASSERT_TRUE(HandedOver()) << separator << ": " << Messages().Texts().join("; ").toStdString();
    EXPECT_EQ(Store.PointA.X, 9593.15) << separator;
    EXPECT_EQ(Store.Distances[0], 59.57) << separator;
    EXPECT_EQ(gDataEntryWindow->pointAXEdit->Text(),
              std::string_view(separator) == "," ? "9593.15" : "9593,15");
  }
}

TEST_F(HandOverTest, WindowsReappearWithTheirData) {
  Click(gDataEntryWindow->sampleButton);
  Click(gDataEntryWindow->nextButton);
  ASSERT_TRUE(HandedOver());
  // "Новый набор данных" after a computation, with nothing typed since, starts an empty
  // data set at once; the results of the one before go with it.
  gMainWindow->show();
  QTest::mouseClick(gMainWindow->newDataSetButton, Qt::LeftButton);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(gDataEntryWindow->isVisible());
  EXPECT_EQ(gDataEntryWindow->pointAXEdit->Text(), "");
  EXPECT_EQ(Grid()->RowCount(), 2);
  EXPECT_EQ(Grid()->Cell(4, 1), "");
  EXPECT_FALSE(gResultsWindow->isVisible());
  // The results window comes back with the next hand-over.
  Click(gDataEntryWindow->sampleButton);
  QApplication::setActiveWindow(gDataEntryWindow);
  Click(gDataEntryWindow->nextButton);
  EXPECT_TRUE(HandedOver());
}

}  // namespace
}  // namespace mirvel
