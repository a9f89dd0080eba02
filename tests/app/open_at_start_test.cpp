// "mirvel FILE.thv": the data-entry window shown over the main window and filled from
// the file with the checks and messages of "Занести из файла"; the file dialogs then
// start in the file's folder.
#include <gtest/gtest.h>

#include <vector>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "app/application.h"
#include "app/main_window.h"
#include "entry/data_entry_window.h"
#include "plan/plan_state.h"
#include "plan/plan_window.h"
#include "platform/change_edit.h"
#include "platform/file_dialogs.h"
#include "platform/string_grid.h"
#include "results/results_window.h"
#include "tests/app/command_test_support.h"
#include "tests/gui_test_support.h"

namespace mirvel {
namespace {

class OpenAtStart : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    Form1->show();
  }
  void TearDown() override {
    ClearPrimedFileAnswers();
    WindowsTest::TearDown();
  }
  DataFiles files_;
};

TEST_F(OpenAtStart, FillsTheDataEntryWindowFromTheFile) {
  QStringList lines = SquareLines();
  lines[0] = "";  // an empty field stays empty, as after "Занести из файла"
  // The data set's points, in the tail after the data, go to the plan window's list.
  lines << "[Mirvel]"
        << "point=Репер 3;105{sep}5;95"
        << "point=;110;90";
  const QString path = files_.Write("Вариант 7.thv", DataFileBytes(lines));
  OpenFileAtStart(path);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_EQ(Form2->Edit5->Text(), "");
  EXPECT_EQ(Form2->Edit1->Text(), "100");
  EXPECT_EQ(Form2->Edit4->Text(), "100");
  EXPECT_EQ(Form2->Edit8->Text(), "4");
  EXPECT_EQ(Form2->StringGrid1->RowCount(), 5);
  EXPECT_EQ(Form2->StringGrid1->Cell(0, 4), "B");
  EXPECT_EQ(Form2->StringGrid1->Cell(4, 4), "10");
  EXPECT_EQ(PlanDesignPoints(), (std::vector<DesignPoint>{{"Репер 3", 105.5, 95}, {"", 110, 90}}));
  EXPECT_FALSE(Form2->DataChanged());
  // Computed, the plan shows them.
  QTest::mouseClick(Form2->Button1, Qt::LeftButton);
  QTest::mouseClick(Form3->Button2, Qt::LeftButton);
  ASSERT_TRUE(Form4->isVisible());
  EXPECT_EQ(Form4->ComboBox1->itemText(0), "Точка 1 (Репер 3)");
  EXPECT_EQ(Form4->ComboBox1->count(), 2);

  // The next dialog starts where the file lies.
  PrimeNextFileAnswer(std::nullopt);
  Form2->Button4Click();
  EXPECT_EQ(QDir(LastFileDialogRequest().directory), QDir(files_.Folder()));
  Messages().Clear();
  PrimeNextFileAnswer(std::nullopt);
  Form2->Button5Click();
  EXPECT_EQ(QDir(LastFileDialogRequest().directory), QDir(files_.Folder()));
}

TEST_F(OpenAtStart, RefusesAsTheLoadButtonRefuses) {
  QStringList badCount = SampleLines();
  badCount[7] = "5,5";
  files_.Write("bad count.thv", DataFileBytes(badCount));
  struct Case {
    const char* file;
    MessageKind kind;
    const char* text;
  };
  const Case cases[] = {
      {"missing.thv", MessageKind::Plain, "Выберите корректный путь к файлу!"},
      {"bad count.thv", MessageKind::Error, "'5,5' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Messages().Clear();
    OpenFileAtStart(files_.Path(c.file));
    ASSERT_EQ(Messages().Messages().size(), 1u);
    EXPECT_EQ(Messages().Messages()[0].kind, c.kind);
    EXPECT_EQ(Messages().Messages()[0].text, c.text);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->Edit8->Text(), "5");  // the window keeps what it showed
  }
}

}  // namespace
}  // namespace mirvel
