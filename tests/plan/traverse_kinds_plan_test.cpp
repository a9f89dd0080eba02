// The plan window with a linked and a hanging traverse: the known points drawn and
// fitted with the new ones, the vertex lists offering them, and the stake-out from any
// two neighbouring stations, known ones included, on the screen and on its sheet.
//
// The linked traverse is HandWorkedKindStore's (plan_test_support.h): A = (0, -100),
// B = (0, 0), 1 = (100, 0), 2 = (100, 100), C = (200, 100), D = (200, 200). The
// stations span X 0 ... 200, Y -100 ... 200, centre (100, 50): at 1 pixel a metre
// column = Y + 950 and row = 1100 - X.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include "core/adjustment.h"
#include "drawing/plan_export.h"
#include "drawing/stake_out_sheet.h"
#include "plan/plan_window.h"
#include "plan/radio_group.h"
#include "platform/handler.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

class TraverseKindsPlan : public PlanWindowTest {
 protected:
  void Enter(TraverseKind kind) {
    Data().Store() = HandWorkedKindStore(kind);
    AdjustmentResults results;
    RunHandler([&results] { AdjustTraverse(Data().Store(), results); });
    EnterPlan();
  }
  void ChooseMethod(int item) { ClickBox(Windows().plan->stakeOutMethodGroup->Item(item)); }
};

struct StationPixel {
  const char* label;
  int column;
  int row;
};

TEST_F(TraverseKindsPlan, LinkedTraverseDrawsAndFitsItsKnownPoints) {
  Enter(TraverseKind::Linked);
  // The view's centre is the centre of all six stations, not of the new points alone.
  EXPECT_EQ(Windows().plan->GroundXOfRow(1000), 100);
  EXPECT_EQ(Windows().plan->GroundYOfColumn(1000), 50);
  const StationPixel stations[] = {{"A", 850, 1100},  {"B", 950, 1100}, {"1", 950, 1000},
                                   {"2", 1050, 1000}, {"C", 1050, 900}, {"D", 1150, 900}};
  Windows().plan->Picture().SetTextRecording(true);
  Windows().plan->Picture().ClearRecordedTexts();
  RunHandler([] { Windows().plan->RedrawPlan(); });
  const auto& texts = Windows().plan->Picture().RecordedTexts();
  ASSERT_EQ(texts.size(), std::size(stations));
  for (std::size_t i = 0; i < std::size(stations); ++i) {
    const StationPixel& s = stations[i];
    SCOPED_TRACE(s.label);
    // Each station's green 4 x 4 box, its label 5 pixels right of it, in black.
    EXPECT_EQ(Pixel(s.column - 2, s.row - 2), kGreenPixel);
    EXPECT_EQ(Pixel(s.column - 1, s.row - 1), kWhitePixel);
    EXPECT_EQ(texts[i].text, s.label);
    EXPECT_EQ(texts[i].x, s.column + 5);
    EXPECT_EQ(texts[i].y, s.row);
  }
  // The known directions A-B and C-D and a side between, in green; no side closes
  // the line from D back to A.
  EXPECT_EQ(Pixel(900, 1100), kGreenPixel);
  EXPECT_EQ(Pixel(1100, 900), kGreenPixel);
  EXPECT_EQ(Pixel(950, 1050), kGreenPixel);
  EXPECT_NE(Pixel(925, 1050), kGreenPixel);
  // A is always shown: the check box is a closed traverse's choice.
  EXPECT_FALSE(Windows().plan->showPointACheck->isEnabled());
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(TraverseKindsPlan, ListsOfEveryKindAndTheCheckBoxBackForAClosedOne) {
  Enter(TraverseKind::Linked);
  EXPECT_EQ(ComboEntries(Windows().plan->firstVertexCombo),
            QStringList({"не выбрана...", "A", "B", "№ 1", "№ 2", "C", "D"}));
  // The stake-out starts from the known direction A-B.
  EXPECT_EQ(Windows().plan->firstVertexCombo->currentText(), "A");
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "B");

  Enter(TraverseKind::Hanging);
  EXPECT_EQ(ComboEntries(Windows().plan->secondVertexCombo),
            QStringList({"не выбрана...", "A", "B", "№ 1", "№ 2", "№ 3"}));
  EXPECT_FALSE(Windows().plan->showPointACheck->isEnabled());

  // A closed traverse: its vertices alone, and A at the user's choice again.
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  Data().Store().Settings.Kind = TraverseKind::Closed;
  EnterPlan();
  EXPECT_EQ(ComboEntries(Windows().plan->firstVertexCombo),
            QStringList({"не выбрана...", "№ 1", "№ 2", "B"}));
  EXPECT_TRUE(Windows().plan->showPointACheck->isEnabled());
}

TEST_F(TraverseKindsPlan, HangingTraverseEndsAtItsLastPoint) {
  Enter(TraverseKind::Hanging);
  // A, B, 1, 2 and 3 = (200, 100): X 0 ... 200, Y -100 ... 100, centre (100, 0), so
  // column = Y + 1000; 3 on pixel (1100, 900), with no line on towards D's place.
  EXPECT_EQ(Windows().plan->GroundYOfColumn(1000), 0);
  EXPECT_EQ(Pixel(1098, 898), kGreenPixel);
  EXPECT_NE(Pixel(1150, 900), kGreenPixel);
  // Nor back from 3 to A.
  EXPECT_NE(Pixel(1050, 950), kGreenPixel);
}

TEST_F(TraverseKindsPlan, KeepsTheKindItWasEnteredWith) {
  Enter(TraverseKind::Linked);
  // The data entry switches the data set to closed, not yet computed again: the plan
  // still shows the linked traverse it was entered with.
  Data().Store().Settings.Kind = TraverseKind::Closed;
  RunHandler([] { Windows().plan->RedrawPlan(); });
  EXPECT_EQ(Pixel(1148, 898), kGreenPixel);  // D's box
  EXPECT_EQ(Windows().plan->firstVertexCombo->count(), 7);
}

TEST_F(TraverseKindsPlan, StakeOutFromTheKnownPointsAtEitherEnd) {
  Enter(TraverseKind::Linked);
  ToggleNewPointMode();
  PlacePoint({150, 150});  // pixel (1100, 950)
  // From A-B, the first choice: the instrument on B, A to the west and the point to the
  // north-east, 135°; the distance 150√2 = 212.132 m.
  EXPECT_EQ(MemoLines(),
            QStringList({"Встать в вершину B.",
                         "Отложить от проложения (A - B) угол 135°0’0” по направлению к точке 1.",
                         "Измерить расстояние 212,132 от вершины B по направлению к точке 1.",
                         "В конце этого расстояния будут находиться точные координаты точки 1."}));
  // C as the first vertex pairs it with D: the instrument on D, C to the west and the
  // point to the south-west, 45°; 50√2 = 70.711 m.
  ChooseEntry(Windows().plan->firstVertexCombo, 5);
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "D");
  EXPECT_EQ(MemoLines().value(1),
            "Отложить от проложения (C - D) угол 45°0’0” по направлению к точке 1.");
  EXPECT_EQ(MemoLines().value(2),
            "Измерить расстояние 70,711 от вершины D по направлению к точке 1.");
  // The sight line from D (1150, 900) to the point (1100, 950) in red.
  EXPECT_EQ(Pixel(1125, 925), kRedPixel);
  // Along the side from C, named as the plan labels it: the foot (200, 150) is 50 m
  // from C, the perpendicular 50 m.
  ChooseMethod(1);
  EXPECT_EQ(MemoLines().value(0),
            "Отложить от вершины C расстояние 50 по направлению к перпендикуляру от точки 1 "
            "к проложению (C - D).");
  EXPECT_EQ(MemoLines().value(2),
            "Отложить от точки С перпендикуляр длиной 50 по направлению к точке 1.");
  // D, the last station, as the first vertex pairs it with the one before it.
  ChooseEntry(Windows().plan->firstVertexCombo, 6);
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "C");
  // Both intersections from D and C.
  ChooseMethod(3);
  EXPECT_EQ(MemoLines(),
            QStringList({"Встать в вершину D.", "Прочертить вокруг нее окружность радиусом 70,711.",
                         "Встать в вершину C.", "Прочертить вокруг нее окружность радиусом 70,711.",
                         "На одном из пересечений этих окружностей будут находиться точные "
                         "координаты точки 1."}));
  ChooseMethod(2);
  EXPECT_EQ(MemoLines().value(1),
            "Отложить от проложения (D - C) угол 45°0’0” по направлению к точке 1.");
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(TraverseKindsPlan, StakeOutSheetFromTheNearestSideKnownOnesIncluded) {
  Enter(TraverseKind::Linked);
  // Nearest to A-B, to 1-2, to C-D, and on C itself.
  SetPoints({{"у AB", -10, -50}, {"у 12", 110, 50}, {"у CD", 210, 150}, {"на C", 200, 100}});
  const StakeOutSheet sheet = PlanStakeOutSheet(*Windows().plan, true);
  ASSERT_EQ(sheet.Rows.size(), 4u);
  const auto pair = [&sheet](std::size_t row) {
    return sheet.Rows[row][4] + " - " + sheet.Rows[row][5];
  };
  EXPECT_EQ(pair(0), "A - B");
  EXPECT_EQ(pair(1), "№ 1 - № 2");
  EXPECT_EQ(pair(2), "C - D");
  // Polar from C-D: the instrument on D, the point 10 m north of the line C-D and 50 m
  // back towards C: clockwise from C by atan(10 / 50) = 11°18'35.8" (its whole
  // seconds written, as of every angle), √2600 = 50.990 m.
  EXPECT_EQ(sheet.Rows[2][6], "11°18’35”");
  EXPECT_EQ(sheet.Rows[2][7], "50,99");
  // The point on C: set out from 2-C (the first of the two sides met), the instrument
  // on C, where the point is.
  EXPECT_EQ(pair(3), "№ 2 - C");
  EXPECT_EQ(sheet.Rows[3].back(), "Точка совпадает с вершиной C");
}

// The mean error ellipses of the least-squares adjustment, a thousand times larger: the
// sample's point 1 has a ≈ 0,01 m and b ≈ 0,009 m (as its least-squares block gives
// them), so at 1 pixel a metre its ellipse is a ring some 9 to 10 pixels round the
// point. Off by default; none for a hanging traverse, which nothing checks.
class PlanEllipses : public PlanWindowTest {
 protected:
  // The fuchsia pixels within `radius` of the pixel, and those beyond it up to 20.
  static std::pair<int, int> FuchsiaAround(const QImage& image, QPoint centre, int radius) {
    int within = 0, beyond = 0;
    for (int dy = -20; dy <= 20; ++dy) {
      for (int dx = -20; dx <= 20; ++dx) {
        if ((image.pixel(centre + QPoint(dx, dy)) | 0xFF000000) != qRgb(255, 0, 255)) continue;
        (dx * dx + dy * dy <= radius * radius ? within : beyond) += 1;
      }
    }
    return {within, beyond};
  }
};

TEST_F(PlanEllipses, MagnifiedAndNamedOnThePlanAndInItsPicture) {
  EnterSample();
  const QPoint point1(Windows().plan->ImageColumnOf(Data().Store().CoordsY[0]),
                      Windows().plan->ImageRowOf(Data().Store().CoordsX[0]));
  EXPECT_FALSE(Windows().plan->showEllipsesCheck->isChecked());
  EXPECT_EQ(FuchsiaAround(Windows().plan->Picture().Image(), point1, 11).first, 0);
  Windows().plan->Picture().SetTextRecording(true);
  ClickBox(Windows().plan->showEllipsesCheck);
  const std::pair<int, int> drawn = FuchsiaAround(Windows().plan->Picture().Image(), point1, 11);
  // A ring of about 2π·9.5 ≈ 60 pixels, none farther out (the next point is 40 m off).
  EXPECT_GT(drawn.first, 45);
  EXPECT_EQ(drawn.second, 0);
  EXPECT_EQ(FuchsiaAround(Windows().plan->Picture().Image(), point1, 8).first, 0);
  EXPECT_EQ(Windows().plan->showEllipsesCheck->text(), "Эллипсы ошибок ×1000");
  const auto& texts = Windows().plan->Picture().RecordedTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().text, "Эллипсы ошибок ×1000");
  // The printed plan and the exported pictures draw what the window draws.
  EXPECT_EQ(FuchsiaAround(PlanImage(Windows().plan->CurrentPlanReport(), true), point1, 11), drawn);
  ClickBox(Windows().plan->showEllipsesCheck);
  EXPECT_EQ(FuchsiaAround(Windows().plan->Picture().Image(), point1, 11).first, 0);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(PlanEllipses, NoneForAHangingTraverse) {
  Data().Store() = HandWorkedKindStore(TraverseKind::Hanging);
  AdjustmentResults results;
  RunHandler([&results] { AdjustTraverse(Data().Store(), results); });
  EnterPlan();
  ClickBox(Windows().plan->showEllipsesCheck);
  EXPECT_TRUE(ShownEllipses(*Windows().plan).empty());
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

// "Вписать" after the view was zoomed in and dragged away: the largest zoom at which the
// stations and a point far off lie in the frame, the picture's centre in its middle.
TEST_F(TraverseKindsPlan, FitBringsTheTraverseAndThePointsIntoView) {
  Enter(TraverseKind::Linked);
  SetPoints({{"далеко", 1100, 50}});
  Windows().plan->zoomBar->setValue(60);
  Windows().plan->planView->move(-1500, -1500);
  QTest::mouseClick(Windows().plan->fitButton, Qt::LeftButton);
  const QRect frame(QPoint(0, 0), Windows().plan->planFrame->size());
  const QPoint offset = Windows().plan->planView->pos();
  std::vector<GroundPoint> shown = Windows().plan->Stations();
  shown.push_back({1100, 50});
  for (const GroundPoint& p : shown) {
    EXPECT_TRUE(frame.contains(
        QPoint(Windows().plan->ImageColumnOf(p.Y), Windows().plan->ImageRowOf(p.X)) + offset))
        << p.X << " " << p.Y;
  }
  // The point 1000 m from the centre (100, 50) decides: one zoom step more would put it
  // out of the frame.
  const int position = Windows().plan->zoomBar->value();
  EXPECT_GT(1000 * ScaleOfZoomPosition(position + 1), frame.height() / 2.0 - 40);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

}  // namespace
}  // namespace mirvel
