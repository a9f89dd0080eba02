// The zoom's arrow held down while the plan cannot be drawn: the arrow repeats its step
// until the mouse button is released, so a failing step must end the repeat, or one
// click would bring box after box and walk the zoom to its end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "platform/field_message.h"
#include "platform/message_box.h"
#include "tests/plan/plan_test_support.h"

namespace mirvel {
namespace {

// What makes every redraw fail. (A grid step of zeros no longer does: the plan keeps
// the last good step.)
enum class Spoiler { PointFarOff, PointFarOffTyped };

struct HeldArrowCase {
  const char* name;
  Spoiler spoiler;
  const char* error;
};

// As a user pastes: the whole text replaced at once.
void Paste(QWidget* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

const char kPlanFails[] =
    "Недопустимая операция при вычислении плана. Введите координаты точки ближе к ходу или "
    "выберите другой масштаб.";

const HeldArrowCase kCases[] = {
    {"PointFarOff", Spoiler::PointFarOff, kPlanFails},
    {"PointFarOffTyped", Spoiler::PointFarOffTyped, kPlanFails},
};

class HeldZoomArrow : public PlanWindowTest, public ::testing::WithParamInterface<HeldArrowCase> {
 protected:
  void Spoil() {
    switch (GetParam().spoiler) {
      case Spoiler::PointFarOff:
        ToggleNewPointMode();
        ClickPicture(1100, 1100);
        ToggleNewPointMode();
        Paste(Windows().plan->pointXEdit, "1e20");
        return;
      case Spoiler::PointFarOffTyped:
        ToggleNewPointMode();
        ClickPicture(1100, 1100);
        ToggleNewPointMode();
        QTest::keyClick(Windows().plan->pointXEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Windows().plan->pointXEdit, "1e20");
        return;
    }
  }
};

QPoint RightArrow(const QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.subControls = QStyle::SC_All;
  return bar->style()
      ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar)
      .center();
}

TEST_P(HeldZoomArrow, OneClickOneBoxOneStep) {
  SetTraverse({{100, 100}, {200, 100}, {150, 300}});
  EnterPlan();
  Spoil();
  // Typed or pasted into the field: said there, without a box.
  EXPECT_TRUE(Messages().Texts().isEmpty());
  ASSERT_EQ(Windows().plan->fieldMessages->Text(), GetParam().error);

  // The box stays open while the user reads it, longer than the arrow waits before it
  // repeats, and the button is released only after the box has closed.
  QStringList shown;
  SetMessageRecorder([&](const ShownMessage& message) {
    shown << message.text;
    QTest::qWait(1200);
  });
  QScrollBar* zoom = Windows().plan->zoomBar;
  const int before = zoom->value();
  QTest::mousePress(zoom, Qt::LeftButton, Qt::NoModifier, RightArrow(zoom));
  QTest::qWait(800);
  QTest::mouseRelease(zoom, Qt::LeftButton, Qt::NoModifier, RightArrow(zoom));
  SetMessageRecorder(nullptr);

  EXPECT_EQ(shown, QStringList({GetParam().error}));
  EXPECT_EQ(zoom->value(), before + 1);
  // The arrow is free again: the next click steps once more.
  MessageLog next;
  QTest::mouseClick(zoom, Qt::LeftButton, Qt::NoModifier, RightArrow(zoom));
  EXPECT_EQ(zoom->value(), before + 2);
  EXPECT_EQ(next.Texts(), QStringList({GetParam().error}));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldZoomArrow, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace mirvel
