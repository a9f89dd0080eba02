// The plan window: its layout on the screen, the entry from the results window, the
// zoom, the fit to the traverse and point A, the vertex lists.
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

#include "core/traverse_data.h"
#include "plan/plan_state.h"
#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

QStringList Entries(const QComboBox* box) {
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  return entries;
}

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
  TForm4& form = *Form4;
  EXPECT_EQ(form.GroupBox1->size(), layout->groupBox1);
  EXPECT_EQ(form.GroupBox2->size(), layout->groupBox2);
  EXPECT_EQ(form.Label5->y(), layout->label5Top);
  EXPECT_EQ(form.Panel1->x(), layout->panelLeft);
  EXPECT_EQ(form.Panel2->x(), layout->panelLeft);
  EXPECT_EQ(form.Panel3->x(), layout->panelLeft);
  EXPECT_EQ(form.Memo1->x(), layout->panelLeft);
  EXPECT_EQ(form.Memo1->height(), layout->memoHeight);
  // Under the memo the stake-out's two buttons, then the point commands, where the
  // memo's foot used to be (memo top 392).
  EXPECT_EQ(form.PointsTableButton->geometry(),
            QRect(layout->panelLeft, 392 + layout->memoHeight + 35, 144, 23));
  EXPECT_EQ(form.StakeOutSheetButton->geometry().bottom(), 392 + layout->memoHeight + 28 + 29);
  EXPECT_EQ(form.Image1->pos(), layout->image1);

  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  EXPECT_TRUE(form.isMaximized());
  EXPECT_EQ(form.windowTitle(), "План хода и вынос точек с плана на местность");
  EXPECT_EQ(form.Image1->size(), QSize(2000, 2000));
  EXPECT_EQ(form.Image1->pos(), layout->image1);  // the entry leaves the picture where it is
  EXPECT_EQ(form.Image1->parentWidget(), form.GroupBox2);
}

// The scale as a map's "1:N" beside the zoom bar, a pixel taken at 0.2646 mm: at 1 px/m
// N = 1000 / 0.26458 = 3779.5. The instructions field stays empty with no point.
TEST_F(PlanWindowTest, ScaleBesideTheZoomBarOnFirstAndLaterEntries) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EXPECT_EQ(Form4->ScrollBar1->value(), 50);
  EXPECT_EQ(Form4->ScaleLabel->text(), "");
  EnterPlan();
  // Fitted at position 50 (100 px/m), then again at 5 (1 px/m).
  EXPECT_EQ(Form4->ScrollBar1->value(), 5);
  EXPECT_EQ(PlanView.Scale, 1);
  EXPECT_EQ(Form4->ScaleLabel->text(), "1:3780");
  EXPECT_EQ(MemoLines(), QStringList());
  EnterPlan();
  EXPECT_EQ(Form4->ScaleLabel->text(), "1:3780");
  EXPECT_EQ(MemoLines(), QStringList());
  // Just after "Масштаб:", on its line, above the bar.
  EXPECT_EQ(Form4->ScaleLabel->parentWidget(), Form4->Panel1);
  EXPECT_EQ(Form4->ScaleLabel->y(), Form4->Label1->y());
  EXPECT_GT(Form4->ScaleLabel->x(), Form4->Label1->geometry().right());
  EXPECT_LE(Form4->ScaleLabel->geometry().right(), Form4->ScrollBar1->geometry().right());
}

TEST_F(PlanWindowTest, ZoomByArrowKeys) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  QTest::keyClick(Form4->ScrollBar1, Qt::Key_Right);
  QTest::keyClick(Form4->ScrollBar1, Qt::Key_Right);
  EXPECT_EQ(PlanView.Scale, 1.96);
  // 3779.5 / 1.96 = 1928.3.
  EXPECT_EQ(Form4->ScaleLabel->text(), "1:1928");
  Form4->ScrollBar1->setValue(1);
  EXPECT_EQ(PlanView.Scale, 0.04);
  EXPECT_EQ(Form4->ScaleLabel->text(), "1:94488");
  Form4->ScrollBar1->setValue(100);
  EXPECT_EQ(Form4->ScaleLabel->text(), "1:9");
  EXPECT_EQ(MemoLines(), QStringList());
  Form4->ScrollBar1->setValue(1);
  // Centre (150, 200) stays on pixel (1000, 1000) at every scale.
  EXPECT_EQ(ImageColumnOf(200), 1000);
  EXPECT_EQ(ImageRowOf(150), 1000);
}

TEST_F(PlanWindowTest, VertexListsAndTheirFirstChoice) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}, {90, 250}, {60, 120}});
  EnterPlan();
  const QStringList expected{"не выбрана...", "№ 1", "№ 2", "№ 3", "№ 4", "B"};
  EXPECT_EQ(Entries(Form4->ComboBox2), expected);
  EXPECT_EQ(Entries(Form4->ComboBox3), expected);
  EXPECT_EQ(Form4->ComboBox2->currentText(), "№ 1");
  EXPECT_EQ(Form4->ComboBox3->currentText(), "№ 2");
  EXPECT_EQ(Form4->ComboBox1->count(), 0);

  // Without the stake-out both stay at "не выбрана...".
  ClickBox(Form4->CheckBox5);
  EnterPlan();
  EXPECT_EQ(Form4->ComboBox2->currentText(), "не выбрана...");
  EXPECT_EQ(Form4->ComboBox3->currentText(), "не выбрана...");
}

TEST_F(PlanWindowTest, SingleVertexLeavesTheSecondListWithoutAChoice) {
  SetTraverse({{100, 100}});
  EnterPlan();
  EXPECT_EQ(Entries(Form4->ComboBox3), QStringList({"не выбрана...", "B"}));
  EXPECT_EQ(Form4->ComboBox2->currentText(), "B");
  EXPECT_EQ(Form4->ComboBox3->currentIndex(), -1);
  EXPECT_EQ(Form4->ComboBox3->currentText(), "");
  EXPECT_EQ(ComboItemIndex(Form4->ComboBox3), -1);
}

TEST_F(PlanWindowTest, PointAMovesTheCentreWhileShown) {
  // Vertices X 100 ... 200, Y 100 ... 300; A at (400, 700) beyond both.
  SetTraverse({{100, 100}, {200, 100}, {150, 300}}, {400, 700});
  EnterPlan();
  ClickBox(Form4->CheckBox1);
  EXPECT_TRUE(Form4->CheckBox1->isChecked());
  // The centre of X 100 ... 400, Y 100 ... 700.
  EXPECT_EQ(GroundXOfRow(1000), 250);
  EXPECT_EQ(GroundYOfColumn(1000), 400);
  // Fitted again at the same scale; nothing is written into the instructions field.
  EXPECT_EQ(Form4->ScaleLabel->text(), "1:3780");
  EXPECT_TRUE(MemoLines().isEmpty());
  // A's box, the tie line to B (slot 2) and the label "A" are drawn: A at (1300, 850).
  EXPECT_EQ(Pixel(1298, 848), kGreenPixel);
  ClickBox(Form4->CheckBox1);
  EXPECT_EQ(GroundXOfRow(1000), 150);
  EXPECT_EQ(GroundYOfColumn(1000), 200);
  EXPECT_TRUE(MemoLines().isEmpty());
}

TEST_F(PlanWindowTest, NationalGridTraverseIsCentred) {
  // X about 6 000 000, Y about 7 500 000: the centre (6000150, 7500200) on (1000, 1000).
  SetTraverse({{6000100, 7500100}, {6000200, 7500100}, {6000150, 7500300}});
  EnterPlan();
  EXPECT_EQ(GroundXOfRow(1000), 6000150);
  EXPECT_EQ(GroundYOfColumn(1000), 7500200);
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
  ClickBox(Form4->CheckBox4);
  EXPECT_FALSE(Form4->Edit3->isEnabled());
  EXPECT_EQ(Pixel(1210, 400), kWhitePixel);
  ClickBox(Form4->CheckBox4);
  EXPECT_TRUE(Form4->Edit3->isEnabled());
  EXPECT_EQ(Pixel(1210, 400), kAquaPixel);
}

TEST_F(PlanWindowTest, LabelSwitchesRedraw) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  Form4->Picture().SetTextRecording(true);
  ClickBox(Form4->CheckBox2);
  // Redrawn without the vertex numbers.
  EXPECT_TRUE(Form4->Picture().RecordedTexts().empty());
  ClickBox(Form4->CheckBox2);
  ASSERT_EQ(Form4->Picture().RecordedTexts().size(), 3u);
  EXPECT_EQ(Form4->Picture().RecordedTexts()[2].text, "B");
}

}  // namespace
}  // namespace mirvel
