// The results window: its layout from the screen size, its look, its two buttons, and
// dragging the sheet picture about with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "entry/data_entry_window.h"
#include "plan/plan_window.h"
#include "platform/handler.h"
#include "results/results_window.h"
#include "tests/gui_test_support.h"
#include "tests/results/results_test_data.h"

namespace mirvel {
namespace {

struct Layout {
  QSize screen;
  QRect groupBox1, groupBox2, button1, button2, memo1, printButton;
};

// Worked out by hand from the desktop's width W and height H: sheetBox W - 280 wide
// and 639 high (H - 177 where that is less: the buttons, the two rows of verdicts and
// the row of the area under them and the window's caption take 177), sheetFrame 18 narrower and 23
// lower inside it at (8, 16), the buttons 15 below sheetBox, the memo at W - 270, 630 high (one
// less than sheetBox where that is less). The three export buttons, 100 wide with gaps of 6, follow
// at 490 where they end 13 pixels short of W or more; otherwise they take a band of their own 6
// below the buttons, from 10, and sheetBox gives up that band's 39 pixels where the desktop is not
// tall enough for both.
const Layout kLayouts[] = {
    {{800, 800},
     {0, 0, 520, 584},
     {8, 16, 502, 561},
     {10, 599, 220, 33},
     {250, 599, 220, 33},
     {530, 8, 257, 583},
     {10, 638, 100, 33}},
    {{1024, 768},
     {0, 0, 744, 591},
     {8, 16, 726, 568},
     {10, 606, 220, 33},
     {250, 606, 220, 33},
     {754, 8, 257, 590},
     {490, 606, 100, 33}},
    {{1920, 1080},
     {0, 0, 1640, 639},
     {8, 16, 1622, 616},
     {10, 654, 220, 33},
     {250, 654, 220, 33},
     {1650, 8, 257, 630},
     {490, 654, 100, 33}},
    {{800, 600},
     {0, 0, 520, 384},
     {8, 16, 502, 361},
     {10, 399, 220, 33},
     {250, 399, 220, 33},
     {530, 8, 257, 383},
     {10, 438, 100, 33}},
};

class ResultsWindowLayout : public WindowsTest {};
class ResultsWindow : public WindowsTest {};

// Run on the offscreen platform's own 800 x 800 screen and again, through CTest, on
// screens pinned by a configuration file; MIRVEL_TEST_SCREEN then names the size the
// run must see, so a configuration that did not take fails instead of passing on the
// default screen.
TEST_F(ResultsWindowLayout, FollowsTheScreen) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const QByteArray pinned = qgetenv("MIRVEL_TEST_SCREEN");
  if (!pinned.isEmpty()) {
    EXPECT_EQ(QString("%1x%2").arg(screen.width()).arg(screen.height()), QString(pinned));
  }
  const Layout* layout = nullptr;
  for (const Layout& l : kLayouts) {
    if (l.screen == screen) layout = &l;
  }
  ASSERT_NE(layout, nullptr) << screen.width() << "x" << screen.height();

  Windows().results->show();
  EXPECT_EQ(Windows().results->sheetBox->geometry(), layout->groupBox1);
  EXPECT_EQ(Windows().results->sheetFrame->geometry(), layout->groupBox2);
  EXPECT_EQ(Windows().results->returnButton->geometry(), layout->button1);
  EXPECT_EQ(Windows().results->nextButton->geometry(), layout->button2);
  EXPECT_EQ(Windows().results->summaryMemo->geometry(), layout->memo1);
  EXPECT_EQ(Windows().results->printButton->geometry(), layout->printButton);
  EXPECT_EQ(Windows().results->saveButton->geometry(), layout->printButton.translated(106, 0));
  EXPECT_EQ(Windows().results->copyButton->geometry(), layout->printButton.translated(212, 0));
  EXPECT_EQ(Windows().results->sheetView->geometry(), QRect(15, 8, 961, 600));

  // The verdicts under the buttons, the two choosers beside them and the area under
  // them lie within the screen, clear of each other and of the designed controls.
  const QRect visible(QPoint(0, 0), screen);
  const QWidget* const added[] = {Windows().results->angularVerdictLabel,
                                  Windows().results->relativeVerdictLabel,
                                  Windows().results->ruleLabel,
                                  Windows().results->ruleCombo,
                                  Windows().results->toleranceLabel,
                                  Windows().results->toleranceCombo,
                                  Windows().results->areaLabel};
  const QWidget* const designed[] = {
      Windows().results->sheetBox,    Windows().results->returnButton,
      Windows().results->nextButton,  Windows().results->summaryMemo,
      Windows().results->printButton, Windows().results->saveButton,
      Windows().results->copyButton};
  for (const QWidget* widget : added) {
    SCOPED_TRACE(widget->metaObject()->className());
    EXPECT_TRUE(visible.contains(widget->geometry())) << widget->geometry().bottom();
    for (const QWidget* other : designed) {
      EXPECT_FALSE(widget->geometry().intersects(other->geometry()));
    }
    for (const QWidget* other : added) {
      if (other != widget) {
        EXPECT_FALSE(widget->geometry().intersects(other->geometry()));
      }
    }
    EXPECT_GT(widget->y(), layout->button1.bottom());
    // Room is left for the window's caption, as for the buttons alone before.
    EXPECT_LE(widget->geometry().bottom(), screen.height() - 52);
  }
  // The choosers in a column ending flush with the summary; the longest verdicts fit
  // beside them.
  EXPECT_EQ(Windows().results->ruleCombo->geometry().right(), layout->memo1.right());
  EXPECT_EQ(Windows().results->toleranceCombo->x(), Windows().results->ruleCombo->x());
  const QFontMetrics metrics(Windows().results->angularVerdictLabel->font());
  EXPECT_GE(Windows().results->angularVerdictLabel->width(),
            metrics.horizontalAdvance("Угловая невязка 0°-2’-15” превышает допустимую "
                                      "(предельная 0°2’14”)"));
  EXPECT_GE(Windows().results->relativeVerdictLabel->width(),
            metrics.horizontalAdvance("Относительная невязка 1/1999 превышает допустимую "
                                      "(допуск 1/2000)"));
}

TEST_F(ResultsWindow, LooksAsDesigned) {
  EXPECT_EQ(Windows().results->windowTitle(), "Расчет параметров теодолитного хода...");
  EXPECT_EQ(Windows().results->sheetBox->title(),
            "Ведомость вычисления координат вершин теодолитного хода");
  EXPECT_EQ(Windows().results->sheetFrame->title(), "");
  EXPECT_EQ(Windows().results->sheetFrame->parentWidget(), Windows().results->sheetBox);
  // The picture lives inside the black sheetFrame, which cuts off what is dragged out.
  EXPECT_EQ(Windows().results->sheetView->parentWidget(), Windows().results->sheetFrame);
  EXPECT_TRUE(Windows().results->sheetFrame->autoFillBackground());
  EXPECT_EQ(Windows().results->sheetFrame->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(Windows().results->sheetView->cursor().shape(), Qt::DragMoveCursor);

  EXPECT_EQ(Windows().results->summaryMemo->palette().color(QPalette::Base), QColor(Qt::black));
  EXPECT_EQ(Windows().results->summaryMemo->palette().color(QPalette::Text), QColor(Qt::yellow));
  EXPECT_TRUE(Windows().results->summaryMemo->font().bold());
  EXPECT_FALSE(Windows().results->summaryMemo->isReadOnly());
  EXPECT_EQ(Windows().results->summaryMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(Windows().results->summaryMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(Windows().results->summaryMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(Windows().results->summaryMemo->toPlainText().isEmpty());

  EXPECT_EQ(Windows().results->returnButton->text(), "<<<ВЕРНУТЬСЯ<<<");
  EXPECT_EQ(Windows().results->nextButton->text(), ">>>ДАЛЕЕ>>>");
  EXPECT_TRUE(Windows().results->returnButton->font().bold());
  EXPECT_TRUE(Windows().results->nextButton->font().bold());
  EXPECT_FALSE(Windows().results->isVisible());
}

TEST_F(ResultsWindow, IsMaximizedWheneverShown) {
  Windows().results->show();
  EXPECT_TRUE(Windows().results->isMaximized());
  Windows().results->showNormal();
  Windows().results->close();  // the close box only hides it
  EXPECT_FALSE(Windows().results->isVisible());
  Windows().results->show();
  EXPECT_TRUE(Windows().results->isMaximized());
}

TEST_F(ResultsWindow, TabWalksTheButtonsThenTheChoosers) {
  // The row of buttons under the sheet left to right, then the two choosers at the right
  // beside the verdicts, top to bottom.
  auto* form = Windows().results;
  const std::vector<QWidget*> order = {form->returnButton,  form->nextButton, form->printButton,
                                       form->saveButton,    form->copyButton, form->ruleCombo,
                                       form->toleranceCombo};
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->returnButton->setFocus();
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
}

TEST_F(ResultsWindow, ButtonsLeadBackAndOn) {
  Windows().results->show();
  QTest::mouseClick(Windows().results->nextButton, Qt::LeftButton);
  EXPECT_TRUE(Windows().plan->isVisible());
  EXPECT_TRUE(Windows().results->isVisible());  // stays behind the plan

  Windows().plan->hide();
  QTest::mouseClick(Windows().results->returnButton, Qt::LeftButton);
  EXPECT_FALSE(Windows().results->isVisible());
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  EXPECT_FALSE(Windows().plan->isVisible());
}

class SheetDrag : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Windows().results->show();
  }
  ImageView* Image() const { return Windows().results->sheetView; }
};

class SheetDragWith : public SheetDrag, public ::testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(SheetDragWith, MovesThePictureWithThePointer) {
  const Qt::MouseButton button = GetParam();
  const QPoint start = Image()->pos();
  ASSERT_EQ(start, QPoint(15, 8));

  QTest::mousePress(Image(), button, {}, QPoint(100, 100));
  EXPECT_TRUE(Windows().results->SheetDrag().Active());
  // 30 right and 20 up: the picture follows; the pointer stays over the same pixel.
  QTest::mouseMove(Image(), QPoint(130, 80));
  EXPECT_EQ(Image()->pos(), start + QPoint(30, -20));
  QTest::mouseMove(Image(), QPoint(110, 100));
  EXPECT_EQ(Image()->pos(), start + QPoint(40, -20));
  QTest::mouseRelease(Image(), button, {}, QPoint(100, 100));
  EXPECT_FALSE(Windows().results->SheetDrag().Active());

  // Moving without a button held leaves the picture where it is.
  QTest::mouseMove(Image(), QPoint(150, 150));
  EXPECT_EQ(Image()->pos(), start + QPoint(40, -20));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SheetDragWith,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton),
                         [](const auto& param) {
                           return param.param == Qt::LeftButton    ? std::string("Left")
                                  : param.param == Qt::RightButton ? std::string("Right")
                                                                   : std::string("Middle");
                         });

TEST_F(SheetDrag, HasNoLimitsAndIsNeverReset) {
  QTest::mousePress(Image(), Qt::LeftButton, {}, QPoint(500, 300));
  // Far up and to the left: the picture leaves sheetFrame altogether.
  QTest::mouseMove(Image(), QPoint(500 - 3000, 300 - 2000));
  QTest::mouseRelease(Image(), Qt::LeftButton, {}, QPoint(500, 300));
  EXPECT_EQ(Image()->pos(), QPoint(15 - 3000, 8 - 2000));

  // A computation pass draws into the picture where the user left it.
  PutSampleTraverse(Data().Store());
  RunHandler([] { Windows().results->ComputationPass(); });
  EXPECT_EQ(Image()->pos(), QPoint(15 - 3000, 8 - 2000));
}

TEST_F(SheetDrag, AComputationPassEndsADrag) {
  QTest::mousePress(Image(), Qt::LeftButton, {}, QPoint(100, 100));
  PutSampleTraverse(Data().Store());
  RunHandler([] { Windows().results->ComputationPass(); });
  EXPECT_FALSE(Windows().results->SheetDrag().Active());
  QTest::mouseMove(Image(), QPoint(150, 150));
  EXPECT_EQ(Image()->pos(), QPoint(15, 8));
  QTest::mouseRelease(Image(), Qt::LeftButton, {}, QPoint(150, 150));
}

}  // namespace
}  // namespace mirvel
