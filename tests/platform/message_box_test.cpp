// The program's message boxes: wide enough for the title bar to show their caption
// whole, and never one over another.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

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

// The question whose Нет cannot be undone, shown for real and answered with real keys
// and the close box: Enter answers Да, Escape and the close box put it off, and only a
// click on Нет answers Нет.
TEST(MessageBoxTest, AQuestionThatCanBePutOff) {
  ASSERT_FALSE(QApplication::activeModalWidget());
  struct Case {
    const char* name;
    std::function<void(QMessageBox&)> act;
    Answer answer;
    Answer (*ask)(const QString&) = AskYesNoOrLater;
  };
  const auto button = [](QMessageBox& box, const char* text) -> QAbstractButton* {
    for (QAbstractButton* shown : box.buttons()) {
      if (shown->text() == QString::fromUtf8(text)) return shown;
    }
    return nullptr;
  };
  const Case cases[] = {
      {"Enter", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, Answer::Yes},
      {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, Answer::Cancel},
      {"the close box", [](QMessageBox& box) { box.close(); }, Answer::Cancel},
      {"a click on Нет",
       [&button](QMessageBox& box) { QTest::mouseClick(button(box, "Нет"), Qt::LeftButton); },
       Answer::No},
      // The question for a step that cannot be undone: Enter and Escape answer Нет.
      {"Enter on the other question",
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, Answer::No, AskYesNo},
      {"Escape on the other question",
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, Answer::No, AskYesNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList visible;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // Left to right, as every question of the program shows them.
      QList<QAbstractButton*> buttons = box->buttons();
      std::sort(buttons.begin(), buttons.end(),
                [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
      for (QAbstractButton* shown : buttons) {
        if (shown->isVisible()) visible << shown->text();
      }
      c.act(*box);
    });
    EXPECT_EQ(c.ask("Восстановить несохранённые данные от 18.12.2026 11:54?"), c.answer);
    EXPECT_EQ(visible, QStringList({"Да", "Нет"}));
  }
}

}  // namespace
}  // namespace mirvel
