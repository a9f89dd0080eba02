// Handlers and change-handler edits: an error ends the running handler and is shown
// once, change handlers run on every real change of the text and never otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include "core/errors.h"
#include "platform/change_edit.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

class HandlerTest : public ::testing::Test {
 protected:
  MessageLog log;
};

TEST_F(HandlerTest, SetTextRunsTheChangeHandlerOnlyForANewText) {
  ChangeEdit edit;
  int changes = 0;
  edit.SetOnChange([&] { ++changes; });
  edit.SetText("abc");
  EXPECT_EQ(changes, 1);
  edit.SetText("abc");  // the text it already holds
  EXPECT_EQ(changes, 1);
  edit.SetText("");
  EXPECT_EQ(changes, 2);
  edit.SetText("");
  EXPECT_EQ(changes, 2);
}

TEST_F(HandlerTest, TypingRunsTheChangeHandlerForEveryCharacter) {
  ChangeEdit edit;
  edit.show();
  QApplication::setActiveWindow(&edit);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
  QStringList seen;
  edit.SetOnChange([&] { seen << edit.Text(); });
  QTest::keyClicks(&edit, "12");
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(seen, QStringList({"1", "12", "1"}));
}

TEST_F(HandlerTest, ChangeHandlersRunSynchronouslyAndReentrantly) {
  ChangeEdit first, second;
  QStringList order;
  first.SetOnChange([&] {
    order << "first " + first.Text();
    second.SetText(first.Text() + "!");
    order << "first done";
  });
  second.SetOnChange([&] { order << "second " + second.Text(); });
  RunHandler([&] { first.SetText("x"); });
  EXPECT_EQ(order, QStringList({"first x", "second x!", "first done"}));
}

TEST_F(HandlerTest, ErrorInANestedChangeHandlerIsShownOnceAndEndsTheOuterHandler) {
  ChangeEdit edit;
  edit.SetOnChange(
      [] { throw Error("Деление на ноль при вычислении. Проверьте введённые числа."); });
  QPushButton button;
  bool afterSetText = false;
  int clicks = 0;
  ConnectHandler(&button, &QPushButton::clicked, &button, [&](auto&&...) {
    edit.SetText(QString::number(++clicks));
    afterSetText = true;
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_FALSE(afterSetText);
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(log.Messages()[0].text, "Деление на ноль при вычислении. Проверьте введённые числа.");
  // Nothing is rolled back: the text set before the error stays.
  EXPECT_EQ(edit.Text(), "1");
  EXPECT_EQ(HandlerDepth(), 0);
  // The program carries on: the next click runs the handler again.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(log.Messages().size(), 2u);
}

TEST_F(HandlerTest, ErrorOfAHandlerQtRunsInsideAnotherIsKeptAndShownOnce) {
  // clear() is Qt's own call: the change handler it runs must not unwind through Qt.
  ChangeEdit edit;
  edit.setText("5");
  edit.SetOnChange([] { RaiseNotAFloat("", ","); });
  bool outerFinished = false;
  RunHandler([&] {
    edit.clear();
    outerFinished = true;
  });
  EXPECT_TRUE(outerFinished);
  EXPECT_EQ(log.Texts(), QStringList({"Число не введено. Введите число, например 9590,70."}));
  RunHandler([] {});  // nothing left over for the next handler
  EXPECT_EQ(log.Messages().size(), 1u);
}

// Whatever a handler throws ends it with one error box: our errors and the standard
// library's with their text, anything else (no std::exception) with a text of ours.
struct ThrowCase {
  const char* name;
  std::function<void()> raise;
  const char* shown;
};

const ThrowCase kThrowCases[] = {
    {"OurError", [] { RaiseOverflow(); },
     "Слишком большое число при вычислении. Проверьте введённые числа."},
    {"OutOfMemory", [] { throw std::bad_alloc(); },
     "Не хватает памяти для этого действия. Закройте другие программы и повторите его."},
    {"NotAnException", [] { throw 25; }, "Внутренняя ошибка программы."},
};

TEST_F(HandlerTest, AnythingThrownEndsTheHandlerWithOneBox) {
  for (const ThrowCase& c : kThrowCases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // A click handler, run by Qt from the event loop.
    QPushButton button;
    ConnectHandler(&button, &QPushButton::clicked, &button, [&](auto&&...) { c.raise(); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // A change handler that Qt runs inside another handler.
    ChangeEdit edit;
    edit.setText("5");
    edit.SetOnChange([&] { c.raise(); });
    bool outerFinished = false;
    RunHandler([&] {
      edit.clear();
      outerFinished = true;
    });
    EXPECT_TRUE(outerFinished);
    EXPECT_EQ(log.Texts(), QStringList({c.shown, c.shown}));
    EXPECT_EQ(HandlerDepth(), 0);
  }
}

// The last safety net: an exception that leaves an event of a receiver outside every
// handler is caught by the application and shown, and the event loop goes on.
class ThrowingReceiver : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw 7;
    return QObject::event(event);
  }
};

TEST_F(HandlerTest, ApplicationCatchesWhatReachesTheEventDispatch) {
  ThrowingReceiver receiver;
  QEvent event(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
  EXPECT_EQ(log.Texts(), QStringList({"Внутренняя ошибка программы."}));
  // Inside a handler it ends that handler's work and is shown once, when it ends.
  log.Clear();
  RunHandler([&] {
    QEvent again(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &again);
  });
  EXPECT_EQ(log.Texts(), QStringList({"Внутренняя ошибка программы."}));
}

TEST_F(HandlerTest, ErrorShowsItsTextAsAnErrorBox) {
  RunHandler([] { RaiseNotAnInteger("abc", ","); });
  RunHandler([] {});
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages()[0].text, "Не целое число: «abc». Введите целое число, например 12.");
  ShowMessage("Выберите корректный путь к файлу!");
  EXPECT_EQ(log.Messages().back().kind, MessageKind::Plain);
}

}  // namespace
}  // namespace mirvel
