// The plan window: its layout on the screen, the entry from the results window, the
// zoom, the fit to the traverse and point A, the vertex lists.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

struct LayoutCase {
  int screenWidth, screenHeight;
  QSize groupBox1, groupBox2;
  int label5Top, panelLeft, memoHeight;
  QPoint image1;
};

// Worked from the screen size W x H: frames (W-320) x (H-100) and 18, 34 less; the
// label 5 below the frame; panels at W-312; memo H-495 high less a row of buttons
// (23 high, 6 apart) at its foot, which the point commands take; the picture at
// (round(frame2 width / 2 - 1000), round(frame1 height / 2 - 1000)). 800 x 800 is the
// offscreen platform's own screen, 1024 x 768 the one its second test run sets.
const LayoutCase kLayouts[] = {
    {800, 800, {480, 700}, {462, 666}, 705, 488, 276, {-769, -650}},
    {1024, 768, {704, 668}, {686, 634}, 673, 712, 244, {-657, -666}},
};

TEST_F(PlanWindowTest, LaidOutForTheScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // The rerun on a pinned screen names the size it must see.
  const QByteArray pinned = qgetenv("MIRVEL_TEST_SCREEN");
  if (!pinned.isEmpty()) {
    EXPECT_EQ(QString("%1x%2").arg(screen.width()).arg(screen.height()), QString(pinned));
  }
  const LayoutCase* layout = nullptr;
  for (const LayoutCase& c : kLayouts) {
    if (screen == QSize(c.screenWidth, c.screenHeight)) layout = &c;
  }
  ASSERT_NE(layout, nullptr) << "no figures for a screen of " << screen.width() << " x "
                             << screen.height();
  PlanWindow& form = *Windows().plan;
  EXPECT_EQ(form.planBox->size(), layout->groupBox1);
  EXPECT_EQ(form.planFrame->size(), layout->groupBox2);
  EXPECT_EQ(form.pointerLabel->y(), layout->label5Top);
  EXPECT_EQ(form.viewPanel->x(), layout->panelLeft);
  EXPECT_EQ(form.pointsPanel->x(), layout->panelLeft);
  EXPECT_EQ(form.stakeOutPanel->x(), layout->panelLeft);
  EXPECT_EQ(form.instructionsMemo->x(), layout->panelLeft);
  EXPECT_EQ(form.instructionsMemo->height(), layout->memoHeight);
  // Under the memo the stake-out's two buttons, then the point commands, where the
  // memo's foot used to be (memo top 392).
  EXPECT_EQ(form.pointsTableButton->geometry(),
            QRect(layout->panelLeft, 392 + layout->memoHeight + 35, 144, 23));
  EXPECT_EQ(form.stakeOutSheetButton->geometry().bottom(), 392 + layout->memoHeight + 28 + 29);
  EXPECT_EQ(form.planView->pos(), layout->image1);

  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  EXPECT_TRUE(form.isMaximized());
  EXPECT_EQ(form.windowTitle(), "План хода и вынос точек с плана на местность");
  EXPECT_EQ(form.planView->size(), QSize(2000, 2000));
  EXPECT_EQ(form.planView->pos(), layout->image1);  // the entry leaves the picture where it is
  EXPECT_EQ(form.planView->parentWidget(), form.planFrame);
}

// The scale as a map's "1:N" beside the zoom bar, a pixel taken at 0.2646 mm: at 1 px/m
// N = 1000 / 0.26458 = 3779.5. The instructions field stays empty with no point.
TEST_F(PlanWindowTest, ScaleBesideTheZoomBarOnFirstAndLaterEntries) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EXPECT_EQ(Windows().plan->zoomBar->value(), 50);
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "");
  EnterPlan();
  // Fitted at position 50 (100 px/m), then again at 5 (1 px/m).
  EXPECT_EQ(Windows().plan->zoomBar->value(), 5);
  EXPECT_EQ(Windows().plan->View().Scale, 1);
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "1:3780");
  EXPECT_EQ(MemoLines(), QStringList());
  EnterPlan();
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "1:3780");
  EXPECT_EQ(MemoLines(), QStringList());
  // Just after "Масштаб:", on its line, above the bar.
  EXPECT_EQ(Windows().plan->scaleLabel->parentWidget(), Windows().plan->viewPanel);
  EXPECT_EQ(Windows().plan->scaleLabel->y(), Windows().plan->scaleCaptionLabel->y());
  EXPECT_GT(Windows().plan->scaleLabel->x(), Windows().plan->scaleCaptionLabel->geometry().right());
  EXPECT_LE(Windows().plan->scaleLabel->geometry().right(),
            Windows().plan->zoomBar->geometry().right());
}

TEST_F(PlanWindowTest, ZoomByArrowKeys) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  QTest::keyClick(Windows().plan->zoomBar, Qt::Key_Right);
  QTest::keyClick(Windows().plan->zoomBar, Qt::Key_Right);
  EXPECT_EQ(Windows().plan->View().Scale, 1.96);
  // 3779.5 / 1.96 = 1928.3.
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "1:1928");
  Windows().plan->zoomBar->setValue(1);
  EXPECT_EQ(Windows().plan->View().Scale, 0.04);
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "1:94488");
  Windows().plan->zoomBar->setValue(100);
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "1:9");
  EXPECT_EQ(MemoLines(), QStringList());
  // At 400 pixels per metre no station lies within the frame around the centre
  // (150, 200): the station nearest to it, 3 = (150, 300), is brought to the picture's
  // centre, and stays there on the way back, the zoom keeping the frame's middle.
  Windows().plan->zoomBar->setValue(1);
  EXPECT_EQ(Windows().plan->ImageColumnOf(300), 1000);
  EXPECT_EQ(Windows().plan->ImageRowOf(150), 1000);
}

TEST_F(PlanWindowTest, VertexListsAndTheirFirstChoice) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}, {90, 250}, {60, 120}});
  EnterPlan();
  const QStringList expected{"не выбрана...", "№ 1", "№ 2", "№ 3", "№ 4", "B"};
  EXPECT_EQ(ComboEntries(Windows().plan->firstVertexCombo), expected);
  EXPECT_EQ(ComboEntries(Windows().plan->secondVertexCombo), expected);
  EXPECT_EQ(Windows().plan->firstVertexCombo->currentText(), "№ 1");
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "№ 2");
  EXPECT_EQ(Windows().plan->pointCombo->count(), 0);

  // Without the stake-out both stay at "не выбрана...".
  ClickBox(Windows().plan->showStakeOutCheck);
  EnterPlan();
  EXPECT_EQ(Windows().plan->firstVertexCombo->currentText(), "не выбрана...");
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "не выбрана...");
}

TEST_F(PlanWindowTest, SingleVertexLeavesTheSecondListWithoutAChoice) {
  SetTraverse({{100, 100}});
  EnterPlan();
  EXPECT_EQ(ComboEntries(Windows().plan->secondVertexCombo), QStringList({"не выбрана...", "B"}));
  EXPECT_EQ(Windows().plan->firstVertexCombo->currentText(), "B");
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentIndex(), -1);
  EXPECT_EQ(Windows().plan->secondVertexCombo->currentText(), "");
  EXPECT_EQ(ComboItemIndex(Windows().plan->secondVertexCombo), -1);
}

TEST_F(PlanWindowTest, PointAMovesTheCentreWhileShown) {
  // Vertices X 100 ... 200, Y 100 ... 300; A at (400, 700) beyond both.
  SetTraverse({{100, 100}, {200, 100}, {150, 300}}, {400, 700});
  EnterPlan();
  ClickBox(Windows().plan->showPointACheck);
  EXPECT_TRUE(Windows().plan->showPointACheck->isChecked());
  // The centre of X 100 ... 400, Y 100 ... 700.
  EXPECT_EQ(Windows().plan->GroundXOfRow(1000), 250);
  EXPECT_EQ(Windows().plan->GroundYOfColumn(1000), 400);
  // Fitted again at the same scale; nothing is written into the instructions field.
  EXPECT_EQ(Windows().plan->scaleLabel->text(), "1:3780");
  EXPECT_TRUE(MemoLines().isEmpty());
  // A's box, the tie line to B (slot 2) and the label "A" are drawn: A at (1300, 850).
  EXPECT_EQ(Pixel(1298, 848), kGreenPixel);
  ClickBox(Windows().plan->showPointACheck);
  EXPECT_EQ(Windows().plan->GroundXOfRow(1000), 150);
  EXPECT_EQ(Windows().plan->GroundYOfColumn(1000), 200);
  EXPECT_TRUE(MemoLines().isEmpty());
}

TEST_F(PlanWindowTest, NationalGridTraverseIsCentred) {
  // X about 6 000 000, Y about 7 500 000: the centre (6000150, 7500200) on (1000, 1000).
  SetTraverse({{6000100, 7500100}, {6000200, 7500100}, {6000150, 7500300}});
  EnterPlan();
  EXPECT_EQ(Windows().plan->GroundXOfRow(1000), 6000150);
  EXPECT_EQ(Windows().plan->GroundYOfColumn(1000), 7500200);
  // Slot 0 at pixel (900, 1050): its green 4 x 4 box with the white inside.
  EXPECT_EQ(Pixel(898, 1048), kGreenPixel);
  EXPECT_EQ(Pixel(901, 1051), kGreenPixel);
  EXPECT_EQ(Pixel(899, 1049), kWhitePixel);
  EXPECT_TRUE(Messages().Texts().isEmpty());
}

TEST_F(PlanWindowTest, GridSwitchEnablesTheStep) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  // Column = Y + 800 at 1 px/m: the 10 m lines lie on columns 810, 820, ...
  EXPECT_EQ(Pixel(1210, 400), kAquaPixel);
  ClickBox(Windows().plan->showGridCheck);
  EXPECT_FALSE(Windows().plan->gridStepEdit->isEnabled());
  EXPECT_EQ(Pixel(1210, 400), kWhitePixel);
  ClickBox(Windows().plan->showGridCheck);
  EXPECT_TRUE(Windows().plan->gridStepEdit->isEnabled());
  EXPECT_EQ(Pixel(1210, 400), kAquaPixel);
}

TEST_F(PlanWindowTest, LabelSwitchesRedraw) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  Windows().plan->Picture().SetTextRecording(true);
  ClickBox(Windows().plan->showVertexLabelsCheck);
  // Redrawn without the vertex numbers.
  EXPECT_TRUE(Windows().plan->Picture().RecordedTexts().empty());
  ClickBox(Windows().plan->showVertexLabelsCheck);
  ASSERT_EQ(Windows().plan->Picture().RecordedTexts().size(), 3u);
  EXPECT_EQ(Windows().plan->Picture().RecordedTexts()[2].text, "B");
}

TEST_F(PlanWindowTest, TabWalksTheViewPanelAsItIsLaidOut) {
  // Row by row: "Вписать" beside the scale, the zoom bar, the two check boxes of the
  // first row left to right, the others down to the stake-out's, then the point panel.
  PlanWindow& form = *Windows().plan;
  const std::vector<QWidget*> order = {form.fitButton,
                                       form.zoomBar,
                                       form.showPointACheck,
                                       form.showEllipsesCheck,
                                       form.showVertexLabelsCheck,
                                       form.showPointLabelsCheck,
                                       form.showGridCheck,
                                       form.gridStepEdit,
                                       form.showStakeOutCheck,
                                       form.deletePointButton};
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.fitButton->setFocus();
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

}  // namespace
}  // namespace mirvel
