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
    for (const char* text :
         {"0", "'00' is not a valid integer value", "Выберите корректный путь к файлу!"}) {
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
    ShowErrorBox("Floating point division by zero");
    ShowMessage("Выберите корректный путь к файлу!");
  });
  ShowErrorBox("Invalid floating point operation");
  EXPECT_FALSE(MessageBoxOpen());
  ShowErrorBox("Floating point overflow");  // the next action's error has its own box
  SetMessageRecorder(nullptr);
  EXPECT_EQ(shown, QStringList({"Invalid floating point operation", "Floating point overflow"}));
}

}  // namespace
}  // namespace mirvel
