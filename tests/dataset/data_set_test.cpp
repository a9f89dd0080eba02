#include "dataset/data_set.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include <QUndoStack>

namespace mirvel {
namespace {

using Change = DataSet::Change;

// The data set's points as "name X Y" texts, in order.
std::vector<std::string> PointTexts(const DataSet& data) {
  std::vector<std::string> texts;
  for (const DesignPoint& point : data.DesignPoints()) {
    texts.push_back(point.Name + " " + std::to_string(static_cast<int>(point.X)) + " " +
                    std::to_string(static_cast<int>(point.Y)));
  }
  return texts;
}

class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.ReplacePoints({{"a", 1, 10}, {"", 2, 20}, {"c", 3, 30}});
    data_.ClearHistory();
    follower_ = data_.Follow([this](Change change) { told_.push_back(change); });
  }

  DataSet data_;
  int follower_ = 0;
  std::vector<Change> told_;
};

// The point edits keep every name with its point and leave the places after the last
// point empty, so a point inserted later never inherits an old name.
TEST_F(DataSetTest, PointEditsKeepNamesWithTheirPoints) {
  struct Case {
    const char* name;
    void (*edit)(DataSet&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"insert in the middle",
       [](DataSet& d) {
         d.InsertPoint(2, {9, 90}, "n");
       },
       {"a 1 10", "n 9 90", " 2 20", "c 3 30"}},
      {"insert after the last",
       [](DataSet& d) {
         d.InsertPoint(4, {9, 90}, "");
       },
       {"a 1 10", " 2 20", "c 3 30", " 9 90"}},
      {"remove the first", [](DataSet& d) { d.RemovePoint(1); }, {" 2 20", "c 3 30"}},
      {"move down", [](DataSet& d) { d.MovePoint(1, 3); }, {" 2 20", "c 3 30", "a 1 10"}},
      {"move up", [](DataSet& d) { d.MovePoint(3, 1); }, {"c 3 30", "a 1 10", " 2 20"}},
      {"coordinates and name",
       [](DataSet& d) {
         d.SetPointX(2, 7);
         d.SetPointY(2, 70);
         d.RenamePoint(2, "b");
       },
       {"a 1 10", "b 7 70", "c 3 30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data;
    data.ReplacePoints({{"a", 1, 10}, {"", 2, 20}, {"c", 3, 30}});
    c.edit(data);
    EXPECT_EQ(PointTexts(data), c.expected);
    // A point put in after the edits at the end has no name left over from before.
    data.RemovePoint(data.PointCount());
    data.InsertPoint(data.PointCount() + 1, {5, 50}, "");
    EXPECT_EQ(data.PointName(data.PointCount()), "");
    EXPECT_EQ(data.PointLabel(data.PointCount()), QString::number(data.PointCount()));
  }
}

TEST_F(DataSetTest, AReplacedListTakesAtMostTheLargestNumberOfPoints) {
  data_.ReplacePoints(std::vector<DesignPoint>(kMaxPlanPoints + 5, DesignPoint{"p", 1, 2}));
  EXPECT_EQ(data_.PointCount(), kMaxPlanPoints);
  EXPECT_EQ(data_.Points().size(), static_cast<std::size_t>(kMaxPlanPoints));
  data_.ReplacePoints({});
  EXPECT_EQ(data_.PointCount(), 0);
  EXPECT_TRUE(data_.DesignPoints().empty());
}

// Each edit is told once, and recorded; the hand-over and the computation pass, which
// write the store and the pass directly, are no edits and tell nothing.
TEST_F(DataSetTest, EveryEditIsToldOnce) {
  data_.SetKind(TraverseKind::Linked, AngleSide::Left);
  data_.SetDistribution(LinearMisclosureRule::Proportional);
  data_.SetSettings(DataSetSettings{});
  data_.InsertPoint(1, {}, "");
  data_.RemovePoint(1);
  data_.MovePoint(1, 2);
  data_.SetPointX(1, 5);
  data_.SetPointY(1, 5);
  data_.RenamePoint(1, "x");
  data_.SetFieldText(HeaderField::PointAX, "1");
  data_.SetCellText(2, 4, "1");
  data_.SetEndPointText(EndPointField::PointDY, "1");
  const auto edits = [this] { return std::count(told_.begin(), told_.end(), Change::Edited); };
  EXPECT_EQ(edits(), 12);
  EXPECT_EQ(data_.History().count(), 12);
  told_.clear();
  data_.ReplacePoints({});
  EXPECT_EQ(std::vector<Change>(told_.begin(), told_.begin() + 2),
            (std::vector<Change>{Change::Edited, Change::PointsReplaced}));
  told_.clear();
  data_.Store().VertexCount = 3;
  data_.Pass().Completed = true;
  data_.SetStorePath("/tmp/a.thv");
  data_.SetFilePath("/tmp/a.thv");
  data_.SetTextsQuietly(SourceTexts{});
  EXPECT_TRUE(told_.empty());
  EXPECT_EQ(data_.History().count(), 13);
}

// The mark follows the history: saved where it stands, modified anywhere else, and
// clean again when undone back to the saved place.
TEST_F(DataSetTest, TheModifiedMarkFollowsTheHistory) {
  data_.ClearHistory();
  EXPECT_FALSE(data_.Modified());
  data_.SetFieldText(HeaderField::PointAX, "1");
  EXPECT_TRUE(data_.Modified());
  data_.MarkSaved();
  EXPECT_FALSE(data_.Modified());
  data_.SetFieldText(HeaderField::PointAY, "2");
  data_.MarkModified();
  EXPECT_EQ(std::count(told_.begin(), told_.end(), Change::Modified), 3);
  data_.Undo();
  EXPECT_FALSE(data_.Modified());
  data_.Undo();
  EXPECT_TRUE(data_.Modified());
  data_.Redo();
  EXPECT_FALSE(data_.Modified());
}

TEST_F(DataSetTest, AFollowerTakenOffIsToldNothingMore) {
  std::vector<Change> second;
  const int id = data_.Follow([&second](Change change) { second.push_back(change); });
  data_.SetFieldText(HeaderField::PointAX, "1");
  data_.Unfollow(id);
  data_.SetFieldText(HeaderField::PointAX, "2");
  EXPECT_EQ(second.size(), told_.size() / 2);
}

// The whole editable content as one text: the texts, the settings that matter here, the
// points and the file.
std::string Content(const DataSet& data) {
  std::string text;
  for (const QString& field : data.Texts().Header) text += field.toStdString() + "|";
  for (const SourceTexts::RowTexts& row : data.Texts().Rows) {
    for (const QString& cell : row) text += cell.toStdString() + "|";
  }
  for (const QString& field : data.Texts().EndPoints) text += field.toStdString() + "|";
  text += std::to_string(static_cast<int>(data.Settings().Kind)) +
          std::to_string(static_cast<int>(data.Settings().Angles)) +
          std::to_string(static_cast<int>(data.Settings().Distribution)) + "|";
  for (const std::string& point : PointTexts(data)) text += point + "|";
  return text + data.FilePath().toStdString();
}

// Each kind of edit is one step with its name; undo gives back the content before it,
// redo the content after it, and the followers are told to show it all again.
TEST_F(DataSetTest, EachEditIsOneStepUndoneAndRedone) {
  struct Case {
    const char* name;
    void (*edit)(DataSet&);
    const char* step;  // its name in the history
  };
  const Case cases[] = {
      {"a field typed key by key",
       [](DataSet& d) {
         for (const char* text : {"9", "95", "959"}) d.SetFieldText(HeaderField::PointAX, text);
       },
       "ввод в поле «Xa»"},
      {"the vertex count, named by its last text",
       [](DataSet& d) {
         d.SetFieldText(HeaderField::VertexCount, "1");
         d.SetFieldText(HeaderField::VertexCount, "12");
       },
       "количество вершин 12"},
      {"a cell of the last row, labelled B", [](DataSet& d) { d.SetCellText(5, 4, "41,26"); },
       "ввод в строке B графы «Проложение»"},
      {"a cell beyond the count, by its number", [](DataSet& d) { d.SetCellText(7, 2, "13"); },
       "ввод в строке 7 графы «Измеренный угол, минуты»"},
      {"C's field", [](DataSet& d) { d.SetEndPointText(EndPointField::PointCX, "6010"); },
       "ввод в поле «Xc»"},
      {"a block pasted",
       [](DataSet& d) {
         const DataSet::StepGroup group(d, "вставка 12 ячеек");
         for (int row = 1; row <= 3; ++row) {
           for (int column = 1; column <= 4; ++column) d.SetCellText(row, column, "7");
         }
       },
       "вставка 12 ячеек"},
      {"the kind", [](DataSet& d) { d.SetKind(TraverseKind::Hanging, AngleSide::Right); },
       "вид хода"},
      {"the angle side", [](DataSet& d) { d.SetKind(TraverseKind::Closed, AngleSide::Left); },
       "сторона углов"},
      {"the rule", [](DataSet& d) { d.SetDistribution(LinearMisclosureRule::Proportional); },
       "правило поправок"},
      {"a point placed",
       [](DataSet& d) {
         d.InsertPoint(4, {5, 50}, "");
       },
       "новая точка 4"},
      {"a point moved", [](DataSet& d) { d.SetPointX(2, 8); }, "перемещение точки 2"},
      {"a point renamed", [](DataSet& d) { d.RenamePoint(2, "b"); }, "переименование точки 2"},
      {"a point deleted", [](DataSet& d) { d.RemovePoint(1); }, "удаление точки 1"},
      {"every point deleted", [](DataSet& d) { d.ReplacePoints({}); }, "удаление всех точек"},
      {"a file loaded",
       [](DataSet& d) {
         d.ClearHistory();
         const DataSet::StepGroup group(d, "загрузка файла участок7.thv");
         SourceTexts texts;
         texts.Header[0] = "147";
         texts.SetCell(5, 4, "59,57");
         d.SetTexts(texts);
         DataSetSettings settings;
         settings.Kind = TraverseKind::Linked;
         d.SetSettings(settings);
         d.ReplacePoints({{"z", 7, 70}});
         d.SetFilePath("/home/участок7.thv");
       },
       "загрузка файла участок7.thv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSet data;
    data.ReplacePoints({{"a", 1, 10}, {"", 2, 20}, {"c", 3, 30}});
    data.SetFieldText(HeaderField::TieDegrees, "147");
    data.EndTyping();
    data.SetFieldText(HeaderField::VertexCount, "5");
    data.EndTyping();
    const std::string before = Content(data);
    const int steps = data.History().count();
    c.edit(data);
    const std::string after = Content(data);
    ASSERT_NE(after, before);
    EXPECT_EQ(data.UndoText().toStdString(), c.step);
    if (std::string(c.name) != "a file loaded") {
      EXPECT_EQ(data.History().count(), steps + 1);
    }

    std::vector<Change> told;
    data.Follow([&told](Change change) { told.push_back(change); });
    data.Undo();
    EXPECT_EQ(Content(data), before);
    EXPECT_EQ(data.RedoText().toStdString(), c.step);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), Change::Restored);
    data.Redo();
    EXPECT_EQ(Content(data), after);
    EXPECT_FALSE(data.CanRedo());
  }
}

// Typing merges into one step only while the user stays in the field; a text typed
// and erased again leaves no step; another step between two edits of a field parts them.
TEST_F(DataSetTest, TypingMergesUntilTheFieldIsLeft) {
  data_.SetFieldText(HeaderField::PointAX, "1");
  data_.SetFieldText(HeaderField::PointAX, "12");
  EXPECT_EQ(data_.History().count(), 1);
  data_.EndTyping();
  data_.SetFieldText(HeaderField::PointAX, "123");
  EXPECT_EQ(data_.History().count(), 2);
  data_.EndTyping();
  data_.SetFieldText(HeaderField::PointAY, "5");
  data_.SetFieldText(HeaderField::PointAY, "");
  EXPECT_EQ(data_.History().count(), 2);
  data_.SetFieldText(HeaderField::PointBX, "5");
  data_.SetCellText(1, 1, "5");
  data_.SetFieldText(HeaderField::PointBX, "56");
  EXPECT_EQ(data_.History().count(), 5);
  // The saved place is never merged into: undoing returns to the text that was saved.
  data_.MarkSaved();
  data_.SetFieldText(HeaderField::PointBX, "567");
  EXPECT_EQ(data_.History().count(), 6);
  data_.Undo();
  EXPECT_EQ(data_.Texts().Field(HeaderField::PointBX), "56");
  EXPECT_FALSE(data_.Modified());
}

// Undo puts back the points as a list (the plan follows a replaced list), the file's path
// only where the step changed it: a data set saved under another name keeps that name
// when its typing is undone.
TEST_F(DataSetTest, UndoTellsOfReplacedPointsAndKeepsTheSavedName) {
  data_.SetFilePath("/tmp/a.thv");
  data_.SetFieldText(HeaderField::PointAX, "1");
  data_.SetFilePath("/tmp/b.thv");  // saved as
  data_.RemovePoint(1);
  told_.clear();
  data_.Undo();
  EXPECT_EQ(told_, (std::vector<Change>{Change::Restored, Change::PointsReplaced, Change::Modified,
                                        Change::History}));
  EXPECT_EQ(PointTexts(data_), (std::vector<std::string>{"a 1 10", " 2 20", "c 3 30"}));
  told_.clear();
  data_.Undo();
  EXPECT_EQ(told_, (std::vector<Change>{Change::Restored, Change::History}));
  EXPECT_EQ(data_.FilePath(), "/tmp/b.thv");
  EXPECT_FALSE(data_.CanUndo());
  data_.Undo();  // nothing to undo: nothing happens
  EXPECT_EQ(told_.size(), 2u);
}

// The results are out of date after an edit of the texts or the settings and after an
// undo of one, until the next pass; the points are no input of the pass.
TEST_F(DataSetTest, ThePassIsOutOfDateAfterTextsOrSettingsChange) {
  EXPECT_FALSE(data_.PassOutOfDate());
  data_.InsertPoint(1, {1, 1}, "");
  EXPECT_FALSE(data_.PassOutOfDate());
  data_.SetCellText(1, 1, "5");
  EXPECT_TRUE(data_.PassOutOfDate());
  data_.MarkPassCurrent();
  data_.SetKind(TraverseKind::Linked, AngleSide::Right);
  EXPECT_TRUE(data_.PassOutOfDate());
  data_.MarkPassCurrent();
  data_.Undo();
  EXPECT_TRUE(data_.PassOutOfDate());
}

// A group records one step whatever happens inside it, nested groups too; an empty one
// records nothing; no undo runs while one is open.
TEST_F(DataSetTest, GroupsMakeOneStep) {
  data_.BeginStep("перемещение точки 1");
  data_.BeginStep("внутри");
  data_.SetPointX(1, 2);
  data_.EndStep();
  data_.SetPointX(1, 3);
  data_.Undo();
  EXPECT_EQ(data_.Point(1).X, 3);
  data_.EndStep();
  EXPECT_EQ(data_.History().count(), 1);
  EXPECT_EQ(data_.UndoText(), "перемещение точки 1");
  { const DataSet::StepGroup empty(data_, "ничего"); }
  EXPECT_EQ(data_.History().count(), 1);
  data_.Undo();
  EXPECT_EQ(data_.Point(1).X, 1);
}

// At least 1 000 steps are kept.
TEST_F(DataSetTest, TheHistoryHoldsAThousandSteps) {
  for (int i = 0; i < kUndoLimit + 5; ++i) data_.SetCellText(1, 1, QString::number(i));
  int undone = 0;
  while (data_.CanUndo()) {
    data_.Undo();
    ++undone;
  }
  EXPECT_GE(undone, 1000);
  EXPECT_EQ(data_.Texts().Cell(1, 1), "4");
}

}  // namespace
}  // namespace mirvel
