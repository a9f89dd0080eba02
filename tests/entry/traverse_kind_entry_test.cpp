// The kind of traverse and the angle side chosen in the data-entry window: the grid's
// last row, the fields of C and D, the store after ">>>ДАЛЕЕ>>>" and the file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "platform/file_dialogs.h"
#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

class TraverseKindEntry : public EntryTest {
 protected:
  // The user picks an entry of a selector with the keyboard, as from a closed list.
  static void Choose(QComboBox* box, int index) {
    box->setFocus(Qt::TabFocusReason);
    while (box->currentIndex() < index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index) QTest::keyClick(box, Qt::Key_Up);
  }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll();
  }
  QTemporaryDir dir;
};

TEST_F(TraverseKindEntry, TheKindLabelsTheLastRowAndShowsCAndD) {
  Click(Windows().dataEntry->sampleButton);
  EXPECT_FALSE(Windows().dataEntry->DataChanged());
  EXPECT_FALSE(Windows().dataEntry->pointCXEdit->isVisible());
  Choose(Windows().dataEntry->kindCombo, 1);
  EXPECT_EQ(Data().Store().Settings.Kind, TraverseKind::Linked);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "C"}));
  for (QWidget* widget : {static_cast<QWidget*>(Windows().dataEntry->pointCXEdit),
                          static_cast<QWidget*>(Windows().dataEntry->pointCYEdit),
                          static_cast<QWidget*>(Windows().dataEntry->pointDXEdit),
                          static_cast<QWidget*>(Windows().dataEntry->pointDYEdit)}) {
    EXPECT_TRUE(widget->isVisible());
  }
  EXPECT_TRUE(Windows().dataEntry->DataChanged());
  Choose(Windows().dataEntry->kindCombo, 2);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "5"}));
  EXPECT_FALSE(Windows().dataEntry->pointCXEdit->isVisible());
  Choose(Windows().dataEntry->angleSideCombo, 1);
  EXPECT_EQ(Data().Store().Settings.Angles, AngleSide::Left);
  // The sample is a closed traverse with right-hand angles again.
  Windows().dataEntry->sampleButton->setFocus();
  PrimeNextAnswer(Answer::No);
  Click(Windows().dataEntry->sampleButton);
  EXPECT_EQ(Windows().dataEntry->kindCombo->currentIndex(), 0);
  EXPECT_EQ(Windows().dataEntry->angleSideCombo->currentIndex(), 0);
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "4", "B"}));
}

// A linked traverse typed in: rows 1 ... 3 the new points, row 4 C; C and D typed into
// their fields reach the store with the data, and the file keeps them.
TEST_F(TraverseKindEntry, ALinkedTraverseTypedInIsComputedAndSaved) {
  ASSERT_TRUE(dir.isValid());
  Click(Windows().dataEntry->sampleButton);
  Choose(Windows().dataEntry->kindCombo, 1);
  TypeInto(Windows().dataEntry->tieDegreesEdit, "255");
  TypeInto(Windows().dataEntry->tieMinutesEdit, "49");
  TypeInto(Windows().dataEntry->tieSecondsEdit, "24");
  TypeInto(Windows().dataEntry->pointAXEdit, "6215,47");
  TypeInto(Windows().dataEntry->pointAYEdit, "4612,83");
  TypeInto(Windows().dataEntry->pointBXEdit, "5873,26");
  TypeInto(Windows().dataEntry->pointBYEdit, "4905,18");
  EnterCount("4");
  const char* rows[4][4] = {{"136", "7", "54", "194,71"},
                            {"240", "16", "2", "198,33"},
                            {"126", "37", "30", "196,62"},
                            {"237", "3", "36", "220,49"}};
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column)
      Grid()->SetCell(column, row, rows[row - 1][column - 1]);
  }
  TypeInto(Windows().dataEntry->pointCXEdit, "6010,58");
  TypeInto(Windows().dataEntry->pointCYEdit, "5627,39");
  TypeInto(Windows().dataEntry->pointDXEdit, "6298,7");
  TypeInto(Windows().dataEntry->pointDYEdit, "5901,64");

  const QString path = dir.filePath("linked.thv");
  PrimeNextFileAnswer(path);
  Click(Windows().dataEntry->saveButton);
  EXPECT_TRUE(Bytes(path).endsWith(
      "\r\n[Mirvel]\r\nkind=linked\r\nend=6010,58;5627,39\r\nend_orientation=6298,7;5901,64\r\n"));

  // Loaded again into a window showing the sample, it comes back whole.
  Click(Windows().dataEntry->sampleButton);
  PrimeNextFileAnswer(path);
  Click(Windows().dataEntry->loadButton);
  EXPECT_EQ(Windows().dataEntry->kindCombo->currentIndex(), 1);
  EXPECT_EQ(Windows().dataEntry->pointDXEdit->Text(), "6298,7");
  EXPECT_EQ(RowLabels(), QStringList({"1", "2", "3", "C"}));

  Windows().dataEntry->HandOver = nullptr;
  Click(Windows().dataEntry->nextButton);
  ASSERT_TRUE(Messages().Messages().empty()) << Messages().Texts().join("; ").toStdString();
  EXPECT_EQ(Data().Store().Settings.Kind, TraverseKind::Linked);
  EXPECT_EQ(Data().Store().Settings.End, (GroundPoint{6010.58, 5627.39}));
  EXPECT_EQ(Data().Store().Settings.EndOrientation, (GroundPoint{6298.7, 5901.64}));
  EXPECT_EQ(Data().Store().VertexCount, 4);
  EXPECT_EQ(Data().Store().Distances[0], 220.49);  // row C holds B-1
}

// A coordinate of C or D the file would not take back is refused where it was typed,
// before anything is written or computed.
TEST_F(TraverseKindEntry, CBeyondTheRangeIsRefusedInItsField) {
  ASSERT_TRUE(dir.isValid());
  Click(Windows().dataEntry->sampleButton);
  Choose(Windows().dataEntry->kindCombo, 1);
  TypeInto(Windows().dataEntry->pointCXEdit, "1e9");
  for (ChangeEdit* edit : {Windows().dataEntry->pointCYEdit, Windows().dataEntry->pointDXEdit,
                           Windows().dataEntry->pointDYEdit}) {
    TypeInto(edit, "1");
  }
  const QString path = dir.filePath("far.thv");
  PrimeNextFileAnswer(path);
  Click(Windows().dataEntry->saveButton);
  EXPECT_EQ(Messages().Texts(),
            QStringList({"Координата в поле «Xc» вне пределов: допустимы числа от −100000000 до "
                         "100000000 м."}));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(Windows().dataEntry->pointCXEdit->hasFocus());
  Messages().Clear();
  Windows().dataEntry->HandOver = nullptr;
  Click(Windows().dataEntry->nextButton);
  EXPECT_EQ(Messages().Texts().size(), 1);
}

}  // namespace
}  // namespace mirvel
