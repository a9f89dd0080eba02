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
    Windows().main->show();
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
  Windows().OpenFileAtStart(path);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_TRUE(Windows().main->isVisible());
  EXPECT_TRUE(Windows().dataEntry->isVisible());
  EXPECT_EQ(Windows().dataEntry->tieDegreesEdit->Text(), "");
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "100");
  EXPECT_EQ(Windows().dataEntry->pointBYEdit->Text(), "100");
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), "4");
  EXPECT_EQ(Windows().dataEntry->traverseGrid->RowCount(), 5);
  EXPECT_EQ(Windows().dataEntry->traverseGrid->Cell(0, 4), "B");
  EXPECT_EQ(Windows().dataEntry->traverseGrid->Cell(4, 4), "10");
  EXPECT_EQ(Data().DesignPoints(),
            (std::vector<DesignPoint>{{"Репер 3", 105.5, 95}, {"", 110, 90}}));
  EXPECT_FALSE(Windows().dataEntry->DataChanged());
  // Computed, the plan shows them.
  QTest::mouseClick(Windows().dataEntry->nextButton, Qt::LeftButton);
  QTest::mouseClick(Windows().results->nextButton, Qt::LeftButton);
  ASSERT_TRUE(Windows().plan->isVisible());
  EXPECT_EQ(Windows().plan->pointCombo->itemText(0), "Точка 1 (Репер 3)");
  EXPECT_EQ(Windows().plan->pointCombo->count(), 2);

  // The next dialog starts where the file lies.
  PrimeNextFileAnswer(std::nullopt);
  Windows().dataEntry->onLoadClicked();
  EXPECT_EQ(QDir(LastFileDialogRequest().directory), QDir(files_.Folder()));
  Messages().Clear();
  PrimeNextFileAnswer(std::nullopt);
  Windows().dataEntry->onSaveClicked();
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
      {"bad count.thv", MessageKind::Error,
       "Количество вершин хода должно быть целым числом от 1 до 24, введено «5,5»."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Messages().Clear();
    Windows().OpenFileAtStart(files_.Path(c.file));
    ASSERT_EQ(Messages().Messages().size(), 1u);
    EXPECT_EQ(Messages().Messages()[0].kind, c.kind);
    EXPECT_EQ(Messages().Messages()[0].text, c.text);
    EXPECT_TRUE(Windows().dataEntry->isVisible());
    EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(),
              "5");  // the window keeps what it showed
  }
}

}  // namespace
}  // namespace mirvel
