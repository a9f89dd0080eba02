// The program's message boxes: wide enough for the title bar to show their caption
// whole, and never one over another.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

TEST(MessageBoxTest, ShortTextStillLeavesTheCaptionWhole) {
  for (const MessageKind kind : {MessageKind::Error, MessageKind::Plain}) {
    for (const char* text : {"0", "Не целое число: «00». Введите целое число, например 12.",
                             "Выберите корректный путь к файлу!"}) {
      const std::unique_ptr<QMessageBox> box =
          MakeMessageBox(kind, QString::fromUtf8(text), nullptr);
      box->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
      EXPECT_EQ(box->windowTitle(), kApplicationTitle);
      EXPECT_EQ(box->text(), QString::fromUtf8(text));
      EXPECT_GE(box->width(), MessageBoxMinimumWidth()) << text;
      box->hide();
    }
  }
  // Room for the caption in a title bar's bold font and for the boxes beside it.
  QFont bold = QMessageBox().font();
  bold.setBold(true);
  EXPECT_GT(MessageBoxMinimumWidth(),
            QFontMetrics(bold).horizontalAdvance(kApplicationTitle) + 3 * 16);
}

TEST(MessageBoxTest, NoBoxOpensOverAnOpenOne) {
  QStringList shown;
  SetMessageRecorder([&](const ShownMessage& message) {
    shown << message.text;
    EXPECT_TRUE(MessageBoxOpen());
    // Something that fails again while the first box is open.
    ShowErrorBox("Деление на ноль при вычислении. Проверьте введённые числа.");
    ShowMessage("Выберите корректный путь к файлу!");
  });
  ShowErrorBox("Недопустимая операция при вычислении. Проверьте введённые числа.");
  EXPECT_FALSE(MessageBoxOpen());
  ShowErrorBox(
      "Слишком большое число при вычислении. Проверьте введённые числа.");  // the next action's
                                                                            // error has its own box
  SetMessageRecorder(nullptr);
  EXPECT_EQ(shown,
            QStringList({"Недопустимая операция при вычислении. Проверьте введённые числа.",
                         "Слишком большое число при вычислении. Проверьте введённые числа."}));
}

}  // namespace
}  // namespace mirvel
