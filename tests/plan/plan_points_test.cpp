// Placing, selecting, moving and deleting user points, dragging the picture, the
// pointer's ground coordinates and the grid step, driven by mouse clicks and keys.
// The traverse (100, 100), (200, 100), (150, 300) centres the view on ground
// (150, 200): at 1 px/m column = Y + 800 and row = 1150 - X.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "core/number_text.h"
#include "plan/plan_window.h"
#include "plan/radio_group.h"
#include "platform/change_edit.h"
#include "platform/field_message.h"
#include "platform/handler.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class PlanPointsTest : public PlanWindowTest {
 protected:
  void SetUp() override {
    PlanWindowTest::SetUp();
    SetTraverse({{100, 100}, {200, 100}, {150, 300}});
    EnterPlan();
  }
  // Three points placed by clicks: ground (50, 300), (30, 350) and (250, 400).
  void PlaceThree() {
    ToggleNewPointMode();
    ClickPicture(1100, 1100);
    ClickPicture(1150, 1120);
    ClickPicture(1200, 900);
  }
  static QStringList PointEntries() { return ComboEntries(Windows().plan->pointCombo); }
  // The inner 4 x 4 box edge of a point marker at a pixel: red when selected, else blue.
  QRgb MarkerAt(int column, int row) const { return Pixel(column - 2, row - 2); }
};

TEST_F(PlanPointsTest, ThreeClicksInNewPointMode) {
  PlaceThree();
  EXPECT_EQ(NewPointButtonCaptionColor(Windows().plan->newPointButton), QColor(Qt::red));
  ASSERT_EQ(Data().PointCount(), 3);
  EXPECT_EQ(Data().Point(1).X, 50);
  EXPECT_EQ(Data().Point(1).Y, 300);
  EXPECT_EQ(Data().Point(2).X, 30);
  EXPECT_EQ(Data().Point(2).Y, 350);
  EXPECT_EQ(Data().Point(3).X, 250);
  EXPECT_EQ(Data().Point(3).Y, 400);
  EXPECT_EQ(PointEntries(), QStringList({"Точка 1", "Точка 2", "Точка 3"}));
  EXPECT_EQ(Windows().plan->pointCombo->currentText(), "Точка 3");
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 3);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "250");
  EXPECT_EQ(Windows().plan->pointYEdit->Text(), "400");
  EXPECT_TRUE(Windows().plan->InNewPointMode());
  EXPECT_EQ(MarkerAt(1200, 900), kRedPixel);
  EXPECT_EQ(Pixel(1197, 897), kRedPixel);  // the outer 6 x 6 box
  EXPECT_EQ(MarkerAt(1100, 1100), kBluePixel);
  EXPECT_EQ(MarkerAt(1150, 1120), kBluePixel);
}

TEST_F(PlanPointsTest, PointerShapeAndCaptionFollowTheMode) {
  MovePointer(1000, 1000);
  EXPECT_EQ(Windows().plan->planView->cursor().shape(), Qt::DragMoveCursor);
  ToggleNewPointMode();
  MovePointer(1000, 1000);
  EXPECT_EQ(Windows().plan->planView->cursor().shape(), Qt::CrossCursor);
  ToggleNewPointMode();
  EXPECT_FALSE(Windows().plan->InNewPointMode());
  EXPECT_EQ(NewPointButtonCaptionColor(Windows().plan->newPointButton),
            QGuiApplication::palette().color(QPalette::WindowText));
}

struct DeleteCase {
  const char* name;
  int placed;    // points placed by clicks (of the three above)
  int select;    // point chosen in the list before deleting; 0: text of no point typed
  int count;     // points left
  int selected;  // selected afterwards
  QStringList entries;
  const char* listText;
  const char* x;  // pointXEdit, pointYEdit afterwards
  const char* y;
};

class PlanDeleteTest : public PlanPointsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(PlanDeleteTest, DeletesTheSelectedPoint) {
  const DeleteCase& c = GetParam();
  ToggleNewPointMode();
  const QPoint clicks[] = {{1100, 1100}, {1150, 1120}, {1200, 900}};
  for (int i = 0; i < c.placed; ++i) ClickPicture(clicks[i].x(), clicks[i].y());
  if (c.placed == 0) {
    // Something to empty: typed with no point selected, so nothing is stored.
    TypeInto(Windows().plan->pointXEdit, "7");
    TypeInto(Windows().plan->pointYEdit, "8");
  } else if (c.select > 0) {
    ChooseEntry(Windows().plan->pointCombo, c.select - 1);
  } else {
    TypeInto(Windows().plan->pointCombo->lineEdit(), "Точка 9");
    EXPECT_EQ(Windows().plan->SelectedPointNumber(), 0);
  }
  QTest::mouseClick(Windows().plan->deletePointButton, Qt::LeftButton);
  EXPECT_EQ(Data().PointCount(), c.count);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), c.selected);
  EXPECT_EQ(PointEntries(), c.entries);
  EXPECT_EQ(Windows().plan->pointCombo->currentText(), c.listText);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), c.x);
  EXPECT_EQ(Windows().plan->pointYEdit->Text(), c.y);
  EXPECT_FALSE(Windows().plan->InNewPointMode());
  EXPECT_EQ(NewPointButtonCaptionColor(Windows().plan->newPointButton),
            QGuiApplication::palette().color(QPalette::WindowText));
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanDeleteTest,
    ::testing::Values(
        // The former point 3 (250, 400) becomes point 2 and stays selected.
        DeleteCase{"middle", 3, 2, 2, 2, {"Точка 1", "Точка 2"}, "Точка 2", "250", "400"},
        // The last deleted: the new last one, the former point 2 (30, 350).
        DeleteCase{"last", 3, 3, 2, 2, {"Точка 1", "Точка 2"}, "Точка 2", "30", "350"},
        DeleteCase{"only", 1, 1, 0, 0, {}, "", "0", "0"},
        DeleteCase{"no_points", 0, 0, 0, 0, {}, "", "0", "0"},
        // Points but none selected: nothing is deleted.
        DeleteCase{"none_selected", 3, 0, 3, 0, {"Точка 1", "Точка 2", "Точка 3"}, "", "0", "0"}),
    CaseName());

TEST_F(PlanPointsTest, DeletingRenumbersTheLaterPoints) {
  PlaceThree();
  ChooseEntry(Windows().plan->pointCombo, 0);
  QTest::mouseClick(Windows().plan->deletePointButton, Qt::LeftButton);
  EXPECT_EQ(Data().Point(1).X, 30);
  EXPECT_EQ(Data().Point(2).X, 250);
  // Point 1 (the former 2) selected and red; the former point 1's place is empty.
  EXPECT_EQ(MarkerAt(1150, 1120), kRedPixel);
  EXPECT_EQ(MarkerAt(1200, 900), kBluePixel);
  EXPECT_EQ(MarkerAt(1100, 1100), kWhitePixel);
}

TEST_F(PlanPointsTest, TypingMovesThePointAtEveryKey) {
  ToggleNewPointMode();
  ClickPicture(1100, 1100);  // (50, 300)
  QTest::keyClick(Windows().plan->pointXEdit, Qt::Key_A, Qt::ControlModifier);
  const struct {
    Qt::Key key;
    double x;
    int row;  // 1150 - X
  } steps[] = {{Qt::Key_1, 1, 1149}, {Qt::Key_2, 12, 1138}, {Qt::Key_5, 125, 1025}};
  for (const auto& step : steps) {
    QTest::keyClick(Windows().plan->pointXEdit, step.key);
    EXPECT_EQ(Data().Point(1).X, step.x);
    EXPECT_EQ(MarkerAt(1100, step.row), kRedPixel) << step.x;
  }
  EXPECT_EQ(MarkerAt(1100, 1100), kWhitePixel);
  // Deleting the whole text puts "0" in its place and moves X to 0.
  ClearByKeys(Windows().plan->pointXEdit);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "0");
  EXPECT_EQ(Data().Point(1).X, 0);
  EXPECT_EQ(MarkerAt(1100, 1150), kRedPixel);
  TypeInto(Windows().plan->pointYEdit, "310");
  EXPECT_EQ(Data().Point(1).Y, 310);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

// A text that is no number, typed key by key, opens no box: the field is framed in red
// and the message stands in the line under the plan; the point stays where it was and
// the picture does not change. The next good number takes effect and clears the mark.
TEST_F(PlanPointsTest, TypingANonNumberOpensNoBoxAndMovesNothing) {
  ToggleNewPointMode();
  ClickPicture(1100, 1100);  // (50, 300)
  Windows().plan->pointXEdit->setFocus();
  QTest::keyClick(Windows().plan->pointXEdit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(Windows().plan->pointXEdit, "96");
  const QImage at96 = Windows().plan->Picture().Image().copy();
  QTest::keyClicks(Windows().plan->pointXEdit, "x");
  EXPECT_EQ(Windows().plan->Picture().Image(), at96);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Data().Point(1).X, 96);  // "96" was a number, "96x" is none
  const QString message = "В поле «X точки» не число: «96x». Введите число, например 9590,70.";
  EXPECT_EQ(Windows().plan->fieldMessages->Text(), message);
  EXPECT_EQ(Windows().plan->fieldMessages->Line()->text(), message);
  EXPECT_FALSE(Windows().plan->fieldMessages->Line()->isHidden());
  EXPECT_TRUE(Windows().plan->fieldMessages->Marked(Windows().plan->pointXEdit));
  EXPECT_FALSE(Windows().plan->fieldMessages->Marked(Windows().plan->pointYEdit));
  // The red frame, drawn inside the field's own edge.
  EXPECT_TRUE(Windows().plan->pointXEdit->Marked());
  const QImage field = Windows().plan->pointXEdit->grab().toImage();
  EXPECT_EQ(QColor(field.pixel(field.width() / 2, 1)), MarkColour());
  // The field keeps its place and size, and the message line overlaps no control.
  EXPECT_EQ(Windows().plan->pointXEdit->geometry(), QRect(24, 56, 121, 21));
  const QRect line = Windows().plan->fieldMessages->Line()->geometry();
  for (QWidget* control : {static_cast<QWidget*>(Windows().plan->printButton),
                           static_cast<QWidget*>(Windows().plan->planBox)}) {
    EXPECT_FALSE(line.intersects(control->geometry())) << control->metaObject()->className();
  }
  QTest::keyClick(Windows().plan->pointXEdit, Qt::Key_Backspace);
  EXPECT_EQ(Data().Point(1).X, 96);
  EXPECT_FALSE(Windows().plan->fieldMessages->Marked(Windows().plan->pointXEdit));
  EXPECT_TRUE(Windows().plan->fieldMessages->Line()->isHidden());
  EXPECT_FALSE(Windows().plan->pointXEdit->Marked());
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(PlanPointsTest, UnfinishedNumberIsMarkedAndNotStored) {
  ToggleNewPointMode();
  ClickPicture(1100, 1100);  // (50, 300)
  const QImage before = Windows().plan->Picture().Image().copy();
  TypeInto(Windows().plan->pointXEdit, "-");
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(Windows().plan->fieldMessages->Text(),
            "В поле «X точки» не число: «-». Введите число, например 9590,70.");
  EXPECT_EQ(Data().Point(1).X, 50);
  EXPECT_EQ(Windows().plan->Picture().Image(), before);
  QTest::keyClick(Windows().plan->pointXEdit, Qt::Key_5);
  EXPECT_EQ(Data().Point(1).X, -5);
  EXPECT_EQ(Windows().plan->fieldMessages->Text(), "");
}

TEST_F(PlanPointsTest, DecimalTextWithEitherSeparator) {
  // A comma and a point both read as the separator, whatever the locale's.
  ToggleNewPointMode();
  ClickPicture(1100, 1100);
  TypeInto(Windows().plan->pointYEdit, "300,25");
  EXPECT_EQ(Data().Point(1).Y, 300.25);
  TypeInto(Windows().plan->pointYEdit, "1.5");
  EXPECT_EQ(Data().Point(1).Y, 1.5);
  TypeInto(Windows().plan->pointYEdit, "1.5,");
  EXPECT_EQ(Windows().plan->fieldMessages->Text(),
            "В поле «Y точки» не число: «1.5,». Введите число, например 9590,70.");
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(Data().Point(1).Y, 1.5);
}

TEST_F(PlanPointsTest, ChoosingFromTheListMovesTheHighlight) {
  PlaceThree();
  ChooseEntry(Windows().plan->pointCombo, 0);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 1);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "50");
  EXPECT_EQ(Windows().plan->pointYEdit->Text(), "300");
  EXPECT_EQ(MarkerAt(1100, 1100), kRedPixel);
  EXPECT_EQ(MarkerAt(1200, 900), kBluePixel);
}

TEST_F(PlanPointsTest, ListTextOfNoPointSelectsNone) {
  PlaceThree();
  TypeInto(Windows().plan->pointCombo->lineEdit(), "Точка 9");
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 0);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "250");  // kept
  EXPECT_EQ(Windows().plan->pointYEdit->Text(), "400");
  EXPECT_EQ(MarkerAt(1200, 900), kBluePixel);
  // The edits move no point now.
  TypeInto(Windows().plan->pointXEdit, "99");
  EXPECT_EQ(Data().Point(3).X, 250);
  // Typing an entry's exact text selects that point.
  TypeInto(Windows().plan->pointCombo->lineEdit(), "Точка 2");
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 2);
  EXPECT_EQ(Windows().plan->pointXEdit->Text(), "30");
  EXPECT_EQ(MarkerAt(1150, 1120), kRedPixel);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(PlanPointsTest, HighlightMovesBetweenPointsOnOnePlace) {
  ToggleNewPointMode();
  ClickPicture(1100, 1100);
  Windows().plan->Picture().SetTextRecording(true);
  ClickPicture(1100, 1100);
  ASSERT_EQ(Windows().plan->SelectedPointNumber(), 2);
  // The edits already show the new point's coordinates, yet it is drawn: its label and
  // its red box after point 1's blue one.
  EXPECT_EQ(Windows().plan->Picture().RecordedTexts().back().text, "2");
  EXPECT_EQ(MarkerAt(1100, 1100), kRedPixel);
  // Point 1 is now the red one: its red boxes come first and point 2's blue 4 x 4 box
  // covers the inner one.
  // (The corners away from the stake-out's sight line, which ends on the point.)
  ChooseEntry(Windows().plan->pointCombo, 0);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), 1);
  EXPECT_EQ(Pixel(1101, 1098), kBluePixel);
  EXPECT_EQ(Pixel(1102, 1097), kRedPixel);
  EXPECT_TRUE(MemoLines().back().endsWith("точки 1."));
}

TEST_F(PlanPointsTest, NoMoreThan300Points) {
  // 300 points as 300 clicks would leave them.
  RunHandler([] {
    Data().ReplacePoints(std::vector<DesignPoint>(kMaxPlanPoints, DesignPoint{"", 50, 300}));
  });
  Windows().plan->SetSelectedPointNumber(kMaxPlanPoints);
  SetComboItemIndex(Windows().plan->pointCombo, kMaxPlanPoints - 1);
  ToggleNewPointMode();
  ClickPicture(1200, 900);
  EXPECT_EQ(Messages().Texts(), QStringList({"Нельзя установить больше 300 точек."}));
  EXPECT_EQ(Messages().Messages()[0].kind, MessageKind::Plain);
  EXPECT_EQ(Data().PointCount(), kMaxPlanPoints);
  EXPECT_EQ(Windows().plan->SelectedPointNumber(), kMaxPlanPoints);
  EXPECT_EQ(Windows().plan->pointCombo->count(), kMaxPlanPoints);
  EXPECT_EQ(Windows().plan->pointCombo->currentText(), "Точка 300");
  EXPECT_TRUE(Windows().plan->InNewPointMode());
}

TEST_F(PlanPointsTest, DragMovesThePictureInScreenCoordinates) {
  const QPoint start = Windows().plan->planView->pos();
  QTest::mousePress(Windows().plan->planView, Qt::LeftButton, Qt::NoModifier, QPoint(1000, 1000));
  EXPECT_TRUE(Windows().plan->Drag().Active());
  QTest::mouseMove(Windows().plan->planView, QPoint(1030, 1020));
  EXPECT_EQ(Windows().plan->planView->pos(), start + QPoint(30, 20));
  // The picture has moved under the pointer: the same picture position is now 30, 20
  // further on the screen.
  QTest::mouseMove(Windows().plan->planView, QPoint(1030, 1020));
  EXPECT_EQ(Windows().plan->planView->pos(), start + QPoint(60, 40));
  QTest::mouseRelease(Windows().plan->planView, Qt::LeftButton, Qt::NoModifier, QPoint(1030, 1020));
  EXPECT_FALSE(Windows().plan->Drag().Active());
  MovePointer(900, 900);
  EXPECT_EQ(Windows().plan->planView->pos(), start + QPoint(60, 40));
  EXPECT_EQ(Data().PointCount(), 0);
}

TEST_F(PlanPointsTest, PointerGroundCoordinatesWithTheLocaleSeparator) {
  // Vertices X 100 ... 201: the centre X is 150.5.
  SetTraverse({{100, 100}, {201, 100}, {150, 300}});
  EnterPlan();
  const QString before = Windows().plan->instructionsMemo->toPlainText();
  MovePointer(1030, 1020);
  EXPECT_EQ(Windows().plan->pointerLabel->text(), "X: 130,5, Y: 230");
  EXPECT_EQ(Windows().plan->instructionsMemo->toPlainText(), before);
}

struct GridStepCase {
  const char* name;
  const char* typed;  // empty: the text deleted with Backspace
  const char* text;   // gridStepEdit afterwards
};

class PlanGridStepTest : public PlanPointsTest,
                         public ::testing::WithParamInterface<GridStepCase> {};

TEST_P(PlanGridStepTest, ReplacesWhatIsNoStep) {
  const GridStepCase& c = GetParam();
  if (*c.typed == 0) {
    ClearByKeys(Windows().plan->gridStepEdit);
  } else {
    TypeInto(Windows().plan->gridStepEdit, QString::fromUtf8(c.typed));
  }
  EXPECT_EQ(Windows().plan->gridStepEdit->Text(), c.text);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanGridStepTest,
                         ::testing::Values(GridStepCase{"letter", "1a", "10"},
                                           GridStepCase{"sign", "-", "10"},
                                           GridStepCase{"empty", "", "10"},
                                           GridStepCase{"zero", "0", "1"},
                                           GridStepCase{"twenty_five", "25", "25"}),
                         CaseName());

TEST_F(PlanPointsTest, LeadingZeroStepIsFive) {
  // 05 is the step 5: lines on every column Y + 800 with Y a multiple of 5 (row 403 is
  // X = 747, off the lines of constant X).
  EXPECT_EQ(Pixel(1205, 403), kWhitePixel);
  // A lone 0 would become 1 at once: the 0 goes in front of the 5.
  TypeInto(Windows().plan->gridStepEdit, "5");
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_Home);
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_0);
  EXPECT_EQ(Windows().plan->gridStepEdit->Text(), "05");
  EXPECT_EQ(Pixel(1205, 403), kAquaPixel);
  EXPECT_EQ(Pixel(1206, 403), kWhitePixel);
}

TEST_F(PlanPointsTest, StepOfSeveralZerosIsMarkedAndTheLastStepStays) {
  // "100", then the 1 deleted: the digits "00" pass the edit's own replacements, but
  // are no step. The grid stays drawn with 100 m, and no box opens.
  TypeInto(Windows().plan->gridStepEdit, "100");
  const QImage withHundred = Windows().plan->Picture().Image().copy();
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_Home);
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_Delete);
  ASSERT_EQ(Windows().plan->gridStepEdit->Text(), "00");
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(Windows().plan->fieldMessages->Text(),
            "Шаг сетки должен быть целым числом метров от 1, например 10; введено «00». Сетка "
            "нарисована с прежним шагом.");
  EXPECT_TRUE(Windows().plan->fieldMessages->Marked(Windows().plan->gridStepEdit));
  EXPECT_EQ(Windows().plan->GridStepInEffect(), "100");
  EXPECT_EQ(Windows().plan->Picture().Image(), withHundred);
  // Another redraw (a point placed) keeps the last good step too.
  ToggleNewPointMode();
  ClickPicture(1100, 1100);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_End);
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_5);
  EXPECT_EQ(Windows().plan->GridStepInEffect(), "005");
  EXPECT_FALSE(Windows().plan->fieldMessages->Marked(Windows().plan->gridStepEdit));
}

TEST_F(PlanPointsTest, PointFarOffIsReportedNotDrawn) {
  ToggleNewPointMode();
  ClickPicture(1100, 1100);
  TypeInto(Windows().plan->pointXEdit, "9e15");
  // Typed, so said at the field, not in a box.
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(Windows().plan->fieldMessages->Text(),
            "Недопустимая операция при вычислении плана. Введите координаты точки ближе к ходу "
            "или выберите другой масштаб.");
  EXPECT_EQ(Data().Point(1).X, 9e15);
  // Back to a near position, drawn as usual.
  TypeInto(Windows().plan->pointXEdit, "50");
  EXPECT_EQ(MarkerAt(1100, 1100), kRedPixel);
}

// Each redraw puts back the ground only where the last one drew over it: after every
// step of a user's session, errors included, the picture is the one a redraw from a
// blank picture gives.
TEST_F(PlanPointsTest, RedrawOverTheGroundIsAFreshRedraw) {
  const auto expectFresh = [](const char* step) {
    const QImage redrawn = Windows().plan->Picture().Image().copy();
    Windows().plan->Picture().ForgetGround();
    RunHandler([] { Windows().plan->RedrawPlan(); });
    EXPECT_TRUE(Windows().plan->Picture().Image() == redrawn) << step;
  };
  PlaceThree();
  expectFresh("three points");
  TypeInto(Windows().plan->pointXEdit, "61,5");
  expectFresh("X typed");
  TypeInto(Windows().plan->pointYEdit, "9e15");
  expectFresh("point far off");
  TypeInto(Windows().plan->pointYEdit, "280");
  expectFresh("point back");
  ClickBox(Windows().plan->stakeOutMethodGroup->Item(3));
  expectFresh("linear intersection");
  ClickBox(Windows().plan->stakeOutMethodGroup->Item(1));
  expectFresh("rectangular coordinates");
  ClickBox(Windows().plan->showVertexLabelsCheck);
  expectFresh("no vertex labels");
  TypeInto(Windows().plan->gridStepEdit, "100");
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_Home);
  QTest::keyClick(Windows().plan->gridStepEdit, Qt::Key_Delete);
  expectFresh("grid step 00");
  TypeInto(Windows().plan->gridStepEdit, "7");
  expectFresh("grid step 7");
  QTest::mouseClick(Windows().plan->deletePointButton, Qt::LeftButton);
  expectFresh("point deleted");
}

}  // namespace
}  // namespace mirvel
