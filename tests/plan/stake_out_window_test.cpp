// The stake-out in the plan window: the two vertex lists kept adjacent, the switch and
// the method, the four constructions by pixel colour and their instructions line by
// line under the decimal comma. Distances and angles are worked by hand; pixels from
// column = Y - cY + 1000 and row = cX - X + 1000 at 1 px/m.
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "drawing/stake_out_sheet.h"
#include "plan/plan_window.h"
#include "plan/radio_group.h"
#include "plan/stake_out_sheet_window.h"
#include "platform/change_edit.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class StakeOutTest : public PlanWindowTest {
 protected:
  // Vertices 1 = (100, 100), 2 = (200, 100), B = (150, 300): centre (150, 200), so
  // column = Y + 800 and row = 1150 - X; vertex 1 on pixel (900, 1050), 2 on (900, 950).
  void EnterTriangle() {
    SetTraverse({{100, 100}, {200, 100}, {150, 300}});
    EnterPlan();
  }
  void ChooseMethod(int item) { ClickBox(Windows().plan->stakeOutMethodGroup->Item(item)); }
  void PlaceOnly(const GroundPoint& p) {
    ToggleNewPointMode();
    PlacePoint(p);
  }
  // The letter C of the rectangular method stands 5 pixels right of and 3 above the
  // pixel of the foot; the picture must record its texts.
  void ExpectFootAt(const GroundPoint& foot) {
    const auto& texts = Windows().plan->Picture().RecordedTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "C");
    EXPECT_EQ(texts.back().x, Windows().plan->ImageColumnOf(foot.Y) + 5);
    EXPECT_EQ(texts.back().y, Windows().plan->ImageRowOf(foot.X) - 3);
  }
};

TEST_F(StakeOutTest, PolarFromTheSecondVertex) {
  EnterTriangle();
  PlaceOnly({250, 150});  // pixel (950, 900)
  // The angle at vertex 2 between vertex 1 and the point is obtuse; the distance is
  // sqrt(50^2 + 50^2) = 70.7107 m.
  EXPECT_EQ(
      MemoLines(),
      QStringList({"Встать в вершину № 2.",
                   "Отложить от проложения (№ 1 - № 2) угол 135°0’0” по направлению к точке 1.",
                   "Измерить расстояние 70,711 от вершины № 2 по направлению к точке 1.",
                   "В конце этого расстояния будут находиться точные координаты точки 1."}));
  EXPECT_EQ(Pixel(925, 925), kRedPixel);  // on the sight line from (900, 950) to (950, 900)
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(StakeOutTest, PolarWithThePointOnTheFirstVertex) {
  EnterTriangle();
  PlaceOnly({100, 100});
  // No fault: the angle is 0 and the distance the side's length.
  EXPECT_EQ(MemoLines()[1],
            "Отложить от проложения (№ 1 - № 2) угол 0°0’0” по направлению к точке 1.");
  EXPECT_EQ(MemoLines()[2], "Измерить расстояние 100 от вершины № 2 по направлению к точке 1.");
}

const char kDivisionInStakeOut[] =
    "Деление на ноль при вычислении выноса точки. Выберите две несовпадающие вершины хода или "
    "другой способ выноса.";
const char kInvalidInStakeOut[] =
    "Недопустимая операция при вычислении выноса точки. Выберите две несовпадающие вершины "
    "хода или другой способ выноса.";

struct FailureCase {
  const char* name;
  // Vertex 1, vertex 2 and B. Held by value: an initializer list in a case table
  // would point at a temporary array that is gone when the test runs.
  std::array<GroundPoint, 3> traverse;
  int method;
  GroundPoint point;
  const char* error;
};

class StakeOutFailureTest : public StakeOutTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StakeOutFailureTest, ReportedAndTheMemoEmptied) {
  const FailureCase& c = GetParam();
  SetTraverse({c.traverse[0], c.traverse[1], c.traverse[2]});
  EnterPlan();
  ChooseMethod(c.method);
  PlaceOnly(c.point);
  EXPECT_EQ(Messages().Texts(), QStringList({c.error}));
  // No instructions of another point or method are left to be taken for these.
  EXPECT_EQ(MemoLines(), QStringList());
  // The fields show the point placed, Y as well as X.
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), QString::number(c.point.X));
  EXPECT_EQ(Windows().plan->pointYEdit->Text(), QString::number(c.point.Y));
}

// Two vertices on one place leave a side of no length: no line to lay anything off.
INSTANTIATE_TEST_SUITE_P(Cases, StakeOutFailureTest,
                         ::testing::Values(FailureCase{"polar_vertices_on_one_place",
                                                       {{{100, 100}, {100, 100}, {200, 300}}},
                                                       0,
                                                       {150, 200},
                                                       kDivisionInStakeOut},
                                           FailureCase{"rectangular_vertices_on_one_place",
                                                       {{{100, 100}, {100, 100}, {200, 300}}},
                                                       1,
                                                       {150, 200},
                                                       kInvalidInStakeOut}),
                         CaseName());

struct OnVertexCase {
  const char* name;
  int method;
  const char* x;  // typed into the point's X and Y
  const char* y;
  const char* instruction;
};

class PointOnVertexTest : public StakeOutTest,
                          public ::testing::WithParamInterface<OnVertexCase> {};

// A point typed onto the vertex the method would set it out from: one Russian line
// that says so, no error box, no construction.
TEST_P(PointOnVertexTest, SaysSoInRussian) {
  const OnVertexCase& c = GetParam();
  EnterTriangle();
  ChooseMethod(c.method);
  PlaceOnly({150, 150});
  ASSERT_FALSE(MemoLines().isEmpty());
  TypeInto(Windows().plan->pointXEdit, QString::fromUtf8(c.x));
  TypeInto(Windows().plan->pointYEdit, QString::fromUtf8(c.y));
  EXPECT_EQ(MemoLines(), QStringList({QString::fromUtf8(c.instruction)}));
  EXPECT_EQ(Pixel(925, 975), kWhitePixel);  // no sight line from vertex 2 (900, 950)
  // The stake-out sheet's row of the point: no figures, the same words in the note.
  Click(Windows().plan->stakeOutSheetButton);
  ASSERT_NE(Windows().plan->StakeOutSheet(), nullptr);
  const QStringList row = Windows().plan->StakeOutSheet()->Sheet().Rows.at(0);
  EXPECT_EQ(row.back(), QString::fromUtf8(c.instruction));
  EXPECT_EQ(row.mid(6, row.size() - 7).join(""), "");
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("; ").toStdString();
}

// Vertex 1 = (100, 100), vertex 2 = (200, 100); half a millimetre off is on it.
INSTANTIATE_TEST_SUITE_P(Cases, PointOnVertexTest,
                         ::testing::Values(OnVertexCase{"polar_on_the_station", 0, "200", "100",
                                                        "Точка совпадает с вершиной 2"},
                                           OnVertexCase{"polar_half_a_millimetre_off", 0,
                                                        "200,0005", "100",
                                                        "Точка совпадает с вершиной 2"},
                                           OnVertexCase{"rectangular_on_the_first_vertex", 1, "100",
                                                        "100", "Точка совпадает с вершиной 1"},
                                           OnVertexCase{"angular_on_the_first_vertex", 2, "100",
                                                        "100", "Точка совпадает с вершиной 1"},
                                           OnVertexCase{"angular_on_the_second_vertex", 2, "200",
                                                        "100", "Точка совпадает с вершиной 2"},
                                           OnVertexCase{"linear_on_the_first_vertex", 3, "100",
                                                        "100", "Точка совпадает с вершиной 1"},
                                           OnVertexCase{"linear_on_the_second_vertex", 3, "200",
                                                        "100", "Точка совпадает с вершиной 2"}),
                         CaseName());

TEST_F(StakeOutTest, PointOnBIsNamedAsThePlanLabelsB) {
  EnterTriangle();
  ChooseEntry(Windows().plan->firstVertexCombo, 2);  // vertex 2 and B: the instrument on B
  PlaceOnly({150, 300});
  EXPECT_EQ(MemoLines(), QStringList({"Точка совпадает с вершиной B"}));
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(StakeOutTest, ThePointIsNamedAsThePlanLabelsIt) {
  EnterTriangle();
  SetPoints({{"Колодец", 250, 150}});
  ChooseEntry(Windows().plan->pointCombo, 0);
  ASSERT_EQ(MemoLines().size(), 4);
  EXPECT_EQ(MemoLines()[1],
            "Отложить от проложения (№ 1 - № 2) угол 135°0’0” по направлению к точке Колодец.");
  EXPECT_EQ(MemoLines()[3],
            "В конце этого расстояния будут находиться точные координаты точки Колодец.");
}

TEST_F(StakeOutTest, RectangularCoordinatesOnADiagonalSide) {
  // Vertices 1 = (100, 100), 2 = (200, 200): the foot of P = (200, 100) is C = (150, 150).
  SetTraverse({{100, 100}, {200, 200}, {100, 300}});
  EnterPlan();
  ChooseMethod(1);
  Windows().plan->Picture().SetTextRecording(true);
  PlaceOnly({200, 100});  // pixel (900, 950)
  ExpectFootAt({150, 150});
  EXPECT_EQ(
      MemoLines(),
      QStringList({"Отложить от вершины 1 расстояние 70,711 по направлению к перпендикуляру от "
                   "точки 1 к проложению (№ 1 - № 2).",
                   "В конце этого расстояния отметить точку C.",
                   "Отложить от точки С перпендикуляр длиной 70,711 по направлению к точке 1.",
                   "В конце этого расстояния будут находиться точные координаты точки 1."}));
  // C on pixel (950, 1000): a black 6 x 6 box, 947 ... 952 by 997 ... 1002.
  // Three corners black; the fourth lies on the red line to the point, drawn after it.
  EXPECT_EQ(Pixel(952, 997), kBlackPixel);
  EXPECT_EQ(Pixel(952, 1002), kBlackPixel);
  EXPECT_EQ(Pixel(947, 1002), kBlackPixel);
  EXPECT_EQ(Pixel(947, 997), kRedPixel);
  EXPECT_EQ(Pixel(951, 998), kWhitePixel);
  // Lime from vertex 1 (900, 1050) to C, red from C to the point (900, 950).
  EXPECT_EQ(Pixel(925, 1025), kLimePixel);
  EXPECT_EQ(Pixel(925, 975), kRedPixel);
  const auto& texts = Windows().plan->Picture().RecordedTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "C");
  EXPECT_EQ(texts.back().x, 955);
  EXPECT_EQ(texts.back().y, 997);
  EXPECT_EQ(texts.back().color.rgb() | 0xFF000000, kBlackPixel);
}

struct RectangularCase {
  const char* name;
  GroundPoint point;
  GroundPoint foot;
  const char* alongSide;
  const char* offset;
};

class RectangularTest : public StakeOutTest,
                        public ::testing::WithParamInterface<RectangularCase> {};

TEST_P(RectangularTest, UnsignedDistances) {
  const RectangularCase& c = GetParam();
  // Side 1 -> 2 along X: vertex 1 = (100, 100), vertex 2 = (200, 100).
  EnterTriangle();
  ChooseMethod(1);
  Windows().plan->Picture().SetTextRecording(true);
  PlaceOnly(c.point);
  ExpectFootAt(c.foot);
  ASSERT_EQ(MemoLines().size(), 4);
  EXPECT_EQ(MemoLines()[0],
            QString("Отложить от вершины 1 расстояние ") + c.alongSide +
                " по направлению к перпендикуляру от точки 1 к проложению (№ 1 - № 2).");
  EXPECT_EQ(MemoLines()[2], QString("Отложить от точки С перпендикуляр длиной ") + c.offset +
                                " по направлению к точке 1.");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectangularTest,
    ::testing::Values(RectangularCase{"on_the_side", {160, 140}, {160, 100}, "60", "40"},
                      RectangularCase{"beyond_vertex_1", {50, 130}, {50, 100}, "50", "30"},
                      RectangularCase{"beyond_vertex_2", {260, 60}, {260, 100}, "160", "40"}),
    CaseName());

TEST_F(StakeOutTest, RectangularAlongASideParallelToY) {
  // Vertex 1 = (100, 100), 2 = (100, 300); P = (160, 200) has its foot at (100, 200).
  SetTraverse({{100, 100}, {100, 300}, {200, 200}});
  EnterPlan();
  ChooseMethod(1);
  Windows().plan->Picture().SetTextRecording(true);
  PlaceOnly({160, 200});
  ExpectFootAt({100, 200});
  EXPECT_TRUE(MemoLines()[0].startsWith("Отложить от вершины 1 расстояние 100 "));
  EXPECT_TRUE(MemoLines()[2].startsWith("Отложить от точки С перпендикуляр длиной 60 "));
}

TEST_F(StakeOutTest, RectangularFromBNamesItByNumber) {
  EnterTriangle();
  ChooseMethod(1);
  PlaceOnly({100, 300});
  ChooseEntry(Windows().plan->firstVertexCombo, 3);  // "B": the other list moves on to vertex 1
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "№ 1");
  ASSERT_EQ(MemoLines().size(), 4);
  EXPECT_TRUE(MemoLines()[0].startsWith("Отложить от вершины 3 расстояние "));
  EXPECT_TRUE(MemoLines()[0].endsWith(" к проложению (B - № 1)."));
}

TEST_F(StakeOutTest, AngularIntersection) {
  EnterTriangle();
  ChooseMethod(2);
  PlaceOnly({150, 150});  // pixel (950, 1000)
  const QStringList at45{
      "Встать в вершину № 1.",
      "Отложить от проложения (№ 1 - № 2) угол 45°0’0” по направлению к точке 1.",
      "Встать в вершину № 2.",
      "Отложить от проложения (№ 1 - № 2) угол 45°0’0” по направлению к точке 1.",
      "На пересечении прямых, образованных этими углами, будут находиться точные координаты "
      "точки 1."};
  EXPECT_EQ(MemoLines(), at45);
  EXPECT_EQ(Pixel(925, 1025), kRedPixel);  // from vertex 1 (900, 1050)
  EXPECT_EQ(Pixel(925, 975), kRedPixel);   // from vertex 2 (900, 950)

  // (250, 150): 135° at vertex 2, atan(50 / 150) = 18.43° at vertex 1.
  TypeInto(Windows().plan->pointXEdit, "250");
  EXPECT_EQ(MemoLines()[1],
            "Отложить от проложения (№ 1 - № 2) угол 18°26’5” по направлению к точке 1.");
  EXPECT_EQ(MemoLines()[3],
            "Отложить от проложения (№ 1 - № 2) угол 135°0’0” по направлению к точке 1.");
}

TEST_F(StakeOutTest, LinearIntersectionReplacesTheSightLines) {
  EnterTriangle();
  ChooseMethod(2);
  PlaceOnly({150, 150});
  ASSERT_EQ(Pixel(925, 975), kRedPixel);
  ChooseMethod(3);
  EXPECT_EQ(
      MemoLines(),
      QStringList({"Встать в вершину № 1.", "Прочертить вокруг нее окружность радиусом 70,711.",
                   "Встать в вершину № 2.", "Прочертить вокруг нее окружность радиусом 70,711.",
                   "На одном из пересечений этих окружностей будут находиться точные "
                   "координаты точки 1."}));
  EXPECT_EQ(Pixel(925, 975), kWhitePixel);  // the sight lines are gone
  // Both circles pass through the point, (950, 1000) ...
  EXPECT_EQ(Pixel(950, 1000), kRedPixel);
  // ... and 70.711 m from their centres: west of vertex 1 (100, 29.29) on (829, 1050),
  // north of vertex 2 (270.71, 100) on (900, 879).
  EXPECT_EQ(Pixel(829, 1050), kRedPixel);
  EXPECT_EQ(Pixel(900, 879), kRedPixel);
}

TEST_F(StakeOutTest, NothingWithoutAPoint) {
  EnterTriangle();
  ChooseEntry(Windows().plan->firstVertexCombo, 2);
  EXPECT_EQ(MemoLines(), QStringList());
}

struct AdjacencyCase {
  const char* name;
  bool fromFirstList;
  int chosen;
  const char* other;    // what the other list shows afterwards
  const char* standOn;  // the polar method's first line names the second vertex
};

class AdjacencyTest : public StakeOutTest, public ::testing::WithParamInterface<AdjacencyCase> {};

TEST_P(AdjacencyTest, TheOtherListShowsTheNextVertex) {
  const AdjacencyCase& c = GetParam();
  // Five vertices: items 1 ... 4 and B (item 5).
  SetTraverse({{100, 100}, {200, 100}, {150, 300}, {90, 250}, {60, 120}});
  EnterPlan();
  ToggleNewPointMode();
  ClickPicture(1100, 1030);
  QComboBox* chosen =
      c.fromFirstList ? Windows().plan->firstVertexCombo : Windows().plan->secondVertexCombo;
  QComboBox* other =
      c.fromFirstList ? Windows().plan->secondVertexCombo : Windows().plan->firstVertexCombo;
  ChooseEntry(chosen, c.chosen);
  EXPECT_EQ(other->currentText(), c.other);
  EXPECT_EQ(MemoLines()[0], QString("Встать в вершину ") + c.standOn + ".");
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjacencyTest,
                         ::testing::Values(AdjacencyCase{"first_3", true, 3, "№ 4", "№ 4"},
                                           AdjacencyCase{"first_4", true, 4, "B", "B"},
                                           AdjacencyCase{"first_B", true, 5, "№ 1", "№ 1"},
                                           AdjacencyCase{"second_3", false, 3, "№ 4", "№ 3"},
                                           AdjacencyCase{"second_4", false, 4, "B", "№ 4"},
                                           AdjacencyCase{"second_B", false, 5, "№ 1", "B"}),
                         CaseName());

class StakeOutSwitchTest : public StakeOutTest {
 protected:
  // Five vertices, centre (130, 200): column = Y + 800, row = 1130 - X; vertex 2 on
  // (900, 930). The point (100, 300) on (1100, 1030); the polar sight line passes
  // (1002, 981).
  void SetUp() override {
    StakeOutTest::SetUp();
    SetTraverse({{100, 100}, {200, 100}, {150, 300}, {90, 250}, {60, 120}});
    EnterPlan();
    ToggleNewPointMode();
    PlacePoint({100, 300});
    instructions_ = MemoLines();
    ASSERT_EQ(instructions_.size(), 4);
    ASSERT_EQ(Pixel(1002, 981), kRedPixel);
  }
  QStringList instructions_;
};

// The memo holds instructions only while they are drawn: none are left behind to be
// read for another point.
TEST_F(StakeOutSwitchTest, NoVertexRemovesTheConstructionAndItsInstructions) {
  ChooseEntry(Windows().plan->firstVertexCombo, 0);
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "№ 2");
  EXPECT_EQ(Pixel(1002, 981), kWhitePixel);
  EXPECT_EQ(MemoLines(), QStringList());
  ChooseEntry(Windows().plan->firstVertexCombo, 1);
  EXPECT_EQ(Pixel(1002, 981), kRedPixel);
  EXPECT_EQ(MemoLines(), instructions_);
  ChooseEntry(Windows().plan->secondVertexCombo, 0);
  EXPECT_EQ(Windows().plan->firstVertexCombo->currentText(), "№ 1");
  EXPECT_EQ(Pixel(1002, 981), kWhitePixel);
}

TEST_F(StakeOutSwitchTest, TypedTextOfNoVertexCountsAsNone) {
  TypeInto(Windows().plan->firstVertexCombo->lineEdit(), "№ 7");
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "№ 2");
  EXPECT_EQ(Pixel(1002, 981), kWhitePixel);
  EXPECT_EQ(MemoLines(), QStringList());
  // Typing an entry's whole text chooses it.
  TypeInto(Windows().plan->firstVertexCombo->lineEdit(), "№ 3");
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "№ 4");
  EXPECT_EQ(MemoLines()[0], "Встать в вершину № 4.");
}

TEST_F(StakeOutSwitchTest, SwitchOffEmptiesTheMemoSwitchOnChoosesTheFirstSide) {
  ClickBox(Windows().plan->showStakeOutCheck);
  EXPECT_FALSE(Windows().plan->showStakeOutCheck->isChecked());
  EXPECT_EQ(Pixel(1002, 981), kWhitePixel);
  EXPECT_EQ(MemoLines(), QStringList());
  ChooseEntry(Windows().plan->secondVertexCombo, 4);  // moves the first list on to B
  ChooseEntry(Windows().plan->firstVertexCombo, 0);
  ClickBox(Windows().plan->showStakeOutCheck);
  EXPECT_EQ(Windows().plan->firstVertexCombo->currentText(), "№ 1");
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "№ 2");
  EXPECT_EQ(Pixel(1002, 981), kRedPixel);
  EXPECT_EQ(MemoLines(), instructions_);
}

TEST_F(StakeOutSwitchTest, MethodsByTheirItems) {
  EXPECT_EQ(Windows().plan->stakeOutMethodGroup->ItemIndex(), 0);
  EXPECT_EQ(Windows().plan->stakeOutMethodGroup->title(), "Вынести точку на местность");
  const char* firstLines[] = {"Встать в вершину № 2.", "Отложить от вершины 1 расстояние ",
                              "Встать в вершину № 1.", "Встать в вершину № 1."};
  const char* items[] = {"Полярным способом", "Способом прямоугольных координат",
                         "Способом угловой засечки", "Способом линейной засечки"};
  for (int item = 3; item >= 0; --item) {
    ChooseMethod(item);
    EXPECT_EQ(Windows().plan->stakeOutMethodGroup->ItemIndex(), item);
    EXPECT_EQ(Windows().plan->stakeOutMethodGroup->Item(item)->text(), items[item]);
    EXPECT_TRUE(MemoLines()[0].startsWith(firstLines[item])) << item;
  }
}

}  // namespace
}  // namespace mirvel
