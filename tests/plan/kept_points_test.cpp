// The user points as part of the data set: kept when the plan is entered again, named,
// emptied all at once after a question; the stake-out box emptied once no point is
// selected; and a point within a millimetre of a vertex taken as on it. The traverse
// (100, 100), (200, 100), (150, 300) centres the view on ground (150, 200): at 1 px/m
// column = Y + 800 and row = 1150 - X.
#include <array>
#include <functional>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "dataset/number_strings.h"
#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "plan/points_table_window.h"
#include "plan/radio_group.h"
#include "platform/change_edit.h"
#include "platform/file_dialogs.h"
#include "platform/handler.h"
#include "results/results_window.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class KeptPointsTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    SetTraverse({{100, 100}, {200, 100}, {150, 300}});
    EnterPlan();
  }
  static QStringList PointEntries() { return ComboEntries(Windows().plan->pointCombo); }
};

TEST_F(KeptPointsTest, EnteringThePlanAgainKeepsThePointsAndClearsTheSelection) {
  ToggleNewPointMode();
  PlacePoint({50, 300});
  PlacePoint({250, 400});
  ASSERT_EQ(Windows().plan->SelectedPointNumber(), 2);
  ASSERT_EQ(MemoLines().size(), 4);  // the polar instructions for point 2

  // The traverse moved by the adjustment of another computation: the points stay where
  // they are on the ground and are drawn with the new traverse.
  SetTraverse({{110, 100}, {210, 100}, {160, 300}});
  EnterPlan();
  EXPECT_EQ(Data().PointCount(), 2);
  EXPECT_EQ(Data().Point(1).X, 50);
  EXPECT_EQ(Data().Point(2).Y, 400);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 0);
  EXPECT_EQ(PointEntries(), QStringList({"Точка 1", "Точка 2"}));
  EXPECT_EQ(Windows().plan->pointCombo->currentText(), "");
  // Both blue now; the centre moved to (160, 200): point 1 on pixel (1100, 1110), point 2
  // on (1200, 910); the top-left corners of their boxes.
  EXPECT_EQ(Pixel(1098, 1108), kBluePixel);
  EXPECT_EQ(Pixel(1198, 908), kBluePixel);
  // No point is chosen, so the instructions field is empty; the scale stands beside
  // the zoom bar.
  EXPECT_EQ(MemoLines(), QStringList());
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "1:3780");

  // Choosing one again brings its instructions back.
  ChooseEntry(Windows().plan->pointCombo, 0);
  EXPECT_EQ(MemoLines().back(),
            "В конце этого расстояния будут находиться точные координаты точки 1.");
}

TEST_F(KeptPointsTest, InstructionsGoWithTheLastPointOrANonMatchingText) {
  ToggleNewPointMode();
  PlacePoint({50, 300});
  ASSERT_EQ(MemoLines().size(), 4);
  // Text of no point typed into the list: nothing selected, nothing left in the box.
  TypeInto(Windows().plan->pointCombo->lineEdit(), "Точка 7");
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 0);
  EXPECT_TRUE(MemoLines().isEmpty());
  // The point chosen again, then deleted: the box empties with it.
  ChooseEntry(Windows().plan->pointCombo, 0);
  ASSERT_EQ(MemoLines().size(), 4);
  Click(Windows().plan->deletePointButton);
  EXPECT_EQ(Data().PointCount(), 0);
  EXPECT_TRUE(MemoLines().isEmpty());
  // With the stake-out switched off there are no instructions to show.
  ToggleNewPointMode();
  PlacePoint({50, 300});
  ASSERT_EQ(MemoLines().size(), 4);
  ClickBox(Windows().plan->showStakeOutCheck);
  ChooseEntry(Windows().plan->pointCombo, 0);
  EXPECT_TRUE(MemoLines().isEmpty());
}

// A long entry chosen, by the program or from the list, shows from its start.
TEST_F(KeptPointsTest, AChosenLongEntryShowsItsStart) {
  SetPoints({{"Угол дома на углу улицы", 50, 300}, {"", 30, 350}});
  EnterPlan();
  QLineEdit* field = Windows().plan->pointCombo->lineEdit();
  ChooseEntry(Windows().plan->pointCombo, 0);
  EXPECT_EQ(field->text(), "Точка 1 (Угол дома на углу улицы)");
  EXPECT_EQ(field->cursorPosition(), 0);
  ToggleNewPointMode();
  PlacePoint({80, 320});
  EXPECT_EQ(field->text(), "Точка 3");
  EXPECT_EQ(field->cursorPosition(), 0);
  // Typing leaves the cursor where the typing put it.
  TypeInto(field, "Точка 2");
  EXPECT_EQ(field->cursorPosition(), 7);
}

TEST_F(KeptPointsTest, DeleteAllAsksFirst) {
  SetPoints({{"", 50, 300}, {"", 30, 350}, {"", 250, 400}});
  RunHandler([] { Windows().plan->SelectPoint(2); });
  PrimeNextAnswer(Answer::No);
  RunHandler([] { Windows().plan->DeleteAllPoints(); });
  EXPECT_EQ(Messages().Texts(), QStringList({"Удалить все точки плана (всего: 3)?"}));
  EXPECT_EQ(Messages().Messages()[0].kind, MessageKind::Question);
  EXPECT_EQ(Data().PointCount(), 3);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 2);

  PrimeNextAnswer(Answer::Yes);
  RunHandler([] { Windows().plan->DeleteAllPoints(); });
  EXPECT_EQ(Data().PointCount(), 0);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 0);
  EXPECT_EQ(Windows().plan->pointCombo->count(), 0);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "0");
  EXPECT_EQ(Windows().plan->pointYEdit->Text(), "0");
  EXPECT_NE(Pixel(Windows().plan->ImageColumnOf(350) - 2, Windows().plan->ImageRowOf(30) - 2),
            kBluePixel);
  EXPECT_TRUE(MemoLines().isEmpty());
  // With no point there is nothing to ask.
  Messages().Clear();
  RunHandler([] { Windows().plan->DeleteAllPoints(); });
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(KeptPointsTest, NamedPointsShowTheirNames) {
  Windows().plan->Picture().SetTextRecording(true);
  SetPoints({{"Угол дома", 50, 300}, {"", 30, 350}});
  EXPECT_EQ(PointEntries(), QStringList({"Точка 1 (Угол дома)", "Точка 2"}));
  // Labels in blue, 5 pixels right of their point: point 1 on (1100, 1100), 2 on (1150, 1120).
  QStringList labels;
  for (const auto& text : Windows().plan->Picture().RecordedTexts()) {
    if (text.color == QColor(0, 0, 255))
      labels << QString("%1,%2 %3").arg(text.x).arg(text.y).arg(text.text);
  }
  EXPECT_EQ(labels, QStringList({"1105,1100 Угол дома", "1155,1120 2"}));
}

// The points belong to the data set: the user's changes to them are changes of the data
// set, which the data entry then offers to save; looking at them is not.
TEST_F(KeptPointsTest, EditedPointsChangeTheDataSet) {
  const auto changedBy = [](const std::function<void()>& step) {
    // The sample filled in: the data set as it came, nothing to save.
    if (Windows().dataEntry->DataChanged()) PrimeNextAnswer(Answer::No);
    RunHandler([] { Windows().dataEntry->onSampleClicked(); });
    EXPECT_FALSE(Windows().dataEntry->DataChanged());
    step();
    return Windows().dataEntry->DataChanged();
  };
  ASSERT_FALSE(Windows().dataEntry->DataChanged());
  EXPECT_TRUE(changedBy([this] {
    ToggleNewPointMode();
    PlacePoint({50, 300});
    PlacePoint({30, 350});
    ToggleNewPointMode();
  }));
  EXPECT_FALSE(changedBy([this] { ChooseEntry(Windows().plan->pointCombo, 0); }));
  EXPECT_FALSE(changedBy([this] { EnterPlan(); }));
  EXPECT_TRUE(changedBy([this] {
    ChooseEntry(Windows().plan->pointCombo, 0);
    TypeInto(Windows().plan->pointXEdit, "55");
  }));
  EXPECT_TRUE(changedBy([this] { Click(Windows().plan->deletePointButton); }));
  EXPECT_TRUE(changedBy([] {
    PrimeNextAnswer(Answer::Yes);
    RunHandler([] { Windows().plan->DeleteAllPoints(); });
  }));
}

// The points go with the data set's file: written after its data lines, which stay as a
// reader of the bare format reads them, and read back into the plan, in order and named.
class DataFilePointsTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
  }
  void TearDown() override {
    ClearPrimedFileAnswers();
    PlanWindowTest::TearDown();
  }
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  static void Save(const QString& path) {
    PrimeNextFileAnswer(path);
    Click(Windows().dataEntry->saveButton);
  }
  static void Load(const QString& path) {
    PrimeNextFileAnswer(path);
    Click(Windows().dataEntry->loadButton);
  }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  // The lines a reader that knows only the data takes: 8, the count N on line 8, then
  // 4 per vertex; it stops there.
  static QList<QByteArray> DataLines(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    return lines.mid(0, 8 + 4 * lines.value(7).trimmed().toInt());
  }
  // Every point as "name|X|Y", the numbers as the window shows them.
  static QStringList PointTexts() {
    QStringList texts;
    for (const DesignPoint& point : Data().DesignPoints()) {
      texts << QString::fromStdString(point.Name) + "|" + NumberString(point.X) + "|" +
                   NumberString(point.Y);
    }
    return texts;
  }
  // From the data entry through the results to the plan, as the user goes.
  static void GoOnToThePlan() {
    Windows().dataEntry->show();
    Click(Windows().dataEntry->nextButton);
    Click(Windows().results->nextButton);
    ASSERT_TRUE(Windows().plan->isVisible());
  }
  QTemporaryDir dir_;
};

TEST_F(DataFilePointsTest, SavedAfterTheDataAndLoadedBack) {
  EnterSample();
  Save(Path("пример.thv"));
  const QByteArray plain = Bytes(Path("пример.thv"));
  ASSERT_EQ(plain.count("\r\n"), 28);

  SetPoints({{"Угол дома; северный", 9650.5, 9000.25}, {"", 9600, 8950}});
  ToggleNewPointMode();
  ClickPicture(1000, 1000);
  ToggleNewPointMode();
  ASSERT_EQ(Data().PointCount(), 3);
  const QStringList placed = PointTexts();
  EXPECT_TRUE(Windows().dataEntry->DataChanged());
  // The points survive the way through the results to the plan.
  GoOnToThePlan();
  EXPECT_EQ(PointTexts(), placed);

  Save(Path("точки.thv"));
  EXPECT_FALSE(Windows().dataEntry->DataChanged());
  const QByteArray withPoints = Bytes(Path("точки.thv"));
  // The data lines are the very bytes of the file without points; the tail follows.
  EXPECT_EQ(DataLines(withPoints), DataLines(plain));
  ASSERT_TRUE(withPoints.startsWith(plain));
  const QString tail =
      "[Mirvel]\r\npoint=Угол дома; северный;9650,5;9000,25\r\n"
      "point=;9600;8950\r\npoint=;" +
      NumberString(Data().Point(3).X) + ";" + NumberString(Data().Point(3).Y) + "\r\n";
  EXPECT_EQ(QStringDecoder("windows-1251").decode(withPoints.mid(plain.size())), tail);

  // Another data set brings its own points, here none; this one brings its three back.
  Load(Path("пример.thv"));
  EXPECT_EQ(Data().PointCount(), 0);
  EXPECT_EQ(Windows().plan->pointCombo->count(), 0);
  Load(Path("точки.thv"));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(PointTexts(), placed);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 0);
  EXPECT_FALSE(Windows().dataEntry->DataChanged());
  EXPECT_EQ(Windows().plan->pointCombo->itemText(0), "Точка 1 (Угол дома; северный)");
  Click(Windows().plan->pointsTableButton);
  const QAbstractItemModel* table = Windows().plan->PointsTable()->pointsView->model();
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->index(0, 1).data().toString(), "Угол дома; северный");
  EXPECT_EQ(table->index(1, 3).data().toString(), "8950");
  // Computed again, the plan draws them with the traverse.
  GoOnToThePlan();
  EXPECT_EQ(Pixel(Windows().plan->ImageColumnOf(8950) - 2, Windows().plan->ImageRowOf(9600) - 2),
            kBluePixel);
}

TEST_F(DataFilePointsTest, AnEditedPointIsOfferedForSaving) {
  EnterSample();
  SetPoints({{"Колышек", 9650.5, 9000.25}});
  Save(Path("колышек.thv"));
  Save(Path("копия.thv"));
  ChooseEntry(Windows().plan->pointCombo, 0);
  TypeInto(Windows().plan->pointXEdit, "9651");
  ASSERT_TRUE(Windows().dataEntry->DataChanged());

  // Отмена: nothing loaded, the point as edited.
  Messages().Clear();
  PrimeNextAnswer(Answer::Cancel);
  Load(Path("копия.thv"));
  EXPECT_EQ(Messages().Texts(), QStringList({"Сохранить изменения исходных данных?"}));
  EXPECT_EQ(PointTexts(), QStringList({"Колышек|9651|9000,25"}));
  // Да: saved first into the data set's own file (копия.thv, the last saved) without
  // a dialog, then the other file loaded with its own point.
  PrimeNextFileAnswer(Path("колышек.thv"));
  PrimeNextAnswer(Answer::Yes);
  Click(Windows().dataEntry->loadButton);
  EXPECT_EQ(PointTexts(), QStringList({"Колышек|9650,5|9000,25"}));
  Load(Path("копия.thv"));
  EXPECT_EQ(PointTexts(), QStringList({"Колышек|9651|9000,25"}));
}

struct CoincidenceCase {
  const char* name;
  std::array<GroundPoint, 3> traverse;  // vertex 1, vertex 2, B
  int method;
  GroundPoint point;
  const char* error;     // nullptr: no error
  const char* onVertex;  // the one instruction for a point on a vertex; nullptr: all of them
};

class CoincidenceTest : public PlanWindowTest,
                        public ::testing::WithParamInterface<CoincidenceCase> {};

// Within 1 mm of a vertex the point is on it, and the vertices of the pair within 1 mm
// of each other are one: the errors of those cases apply. Beyond, it is a point.
TEST_P(CoincidenceTest, WithinAMillimetreCountsAsOne) {
  const CoincidenceCase& c = GetParam();
  SetTraverse({c.traverse[0], c.traverse[1], c.traverse[2]});
  EnterPlan();
  ClickBox(Windows().plan->stakeOutMethodGroup->Item(c.method));
  SetPoints({{"", c.point.X, c.point.Y}});
  RunHandler([] { Windows().plan->SelectPoint(1); });
  if (c.error != nullptr) {
    EXPECT_EQ(Messages().Texts(), QStringList({c.error}));
  } else if (c.onVertex != nullptr) {
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(" / ").toStdString();
    EXPECT_EQ(MemoLines(), QStringList({c.onVertex}));
  } else {
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(" / ").toStdString();
    EXPECT_EQ(MemoLines().size(), c.method == 2 || c.method == 3 ? 5 : 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoincidenceTest,
    ::testing::Values(CoincidenceCase{"polar_0_9_mm_from_the_station",
                                      {{{100, 100}, {200, 100}, {150, 300}}},
                                      0,
                                      {200.0009, 100},
                                      nullptr,
                                      "Точка совпадает с вершиной 2"},
                      CoincidenceCase{"polar_1_1_mm_from_the_station",
                                      {{{100, 100}, {200, 100}, {150, 300}}},
                                      0,
                                      {200.0011, 100},
                                      nullptr,
                                      nullptr},
                      CoincidenceCase{"angular_near_the_first_vertex",
                                      {{{100, 100}, {200, 100}, {150, 300}}},
                                      2,
                                      {100, 100.0005},
                                      nullptr,
                                      "Точка совпадает с вершиной 1"},
                      CoincidenceCase{
                          "rectangular_vertices_0_5_mm_apart",
                          {{{100, 100}, {100.0005, 100}, {200, 300}}},
                          1,
                          {150, 200},
                          "Недопустимая операция при вычислении выноса точки. Выберите две "
                          "несовпадающие вершины хода или другой способ выноса.",
                          nullptr},
                      CoincidenceCase{"linear_near_a_vertex_is_on_it",
                                      {{{100, 100}, {200, 100}, {150, 300}}},
                                      3,
                                      {100.0002, 100},
                                      nullptr,
                                      "Точка совпадает с вершиной 1"}),
    CaseName());

TEST_F(PlanWindowTest, SamplePointTypedAtBIsOnB) {
  EnterSample();
  // B is the first vertex, vertex 1 the second; the angular intersection.
  ChooseEntry(Windows().plan->firstVertexCombo, 5);
  ASSERT_EQ(Windows().plan->secondVertexCombo->currentText(), "№ 1");
  ClickBox(Windows().plan->stakeOutMethodGroup->Item(2));
  // The adjusted B lies some 1e-12 m off the typed one.
  ASSERT_TRUE(Data().Store().CoordsX[4] != 9619.14 || Data().Store().CoordsY[4] != 9076.78);
  ToggleNewPointMode();
  ClickPicture(1000, 1000);
  Messages().Clear();
  TypeInto(Windows().plan->pointXEdit, "9619,14");
  Messages().Clear();
  TypeInto(Windows().plan->pointYEdit, "9076,78");
  // Not an angle of rounding noise from B: the point is B itself, named as the plan
  // labels it.
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join(" / ").toStdString();
  EXPECT_EQ(MemoLines(), QStringList({"Точка совпадает с вершиной B"}));
}

}  // namespace
}  // namespace mirvel
