#include "dataset/data_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Each edit is told once, so that an undo history can record one step per edit; the
// hand-over and the computation pass, which write the store and the pass directly, are
// no edits and tell nothing.
TEST_F(DataSetTest, EveryEditIsToldOnce) {
  data_.SetKind(TraverseKind::Linked, AngleSide::Left);
  data_.SetDistribution(LinearMisclosureRule::Proportional);
  data_.InsertPoint(1, {}, "");
  data_.RemovePoint(1);
  data_.MovePoint(1, 2);
  data_.SetPointX(1, 5);
  data_.SetPointY(1, 5);
  data_.RenamePoint(1, "x");
  EXPECT_EQ(told_, std::vector<Change>(8, Change::Edited));
  told_.clear();
  data_.ReplacePoints({});
  EXPECT_EQ(told_, (std::vector<Change>{Change::Edited, Change::PointsReplaced}));
  // Another data set's settings: the windows that keep a view of the one before let it go.
  told_.clear();
  data_.SetSettings(DataSetSettings{});
  EXPECT_EQ(told_, (std::vector<Change>{Change::Edited, Change::Replaced}));
  told_.clear();
  data_.Store().VertexCount = 3;
  data_.Pass().Completed = true;
  data_.SetStorePath("/tmp/a.thv");
  EXPECT_TRUE(told_.empty());
}

TEST_F(DataSetTest, TheModifiedMarkIsToldEachTimeItIsSet) {
  EXPECT_FALSE(data_.Modified());
  data_.MarkModified();
  data_.MarkModified();
  EXPECT_TRUE(data_.Modified());
  EXPECT_EQ(told_, (std::vector<Change>{Change::Modified, Change::Modified}));
  data_.MarkSaved();
  EXPECT_FALSE(data_.Modified());
  data_.RestoreModified(true);
  EXPECT_TRUE(data_.Modified());
  EXPECT_EQ(told_.size(), 2u);  // saving and restoring the mark tell nothing
}

TEST_F(DataSetTest, AFollowerTakenOffIsToldNothingMore) {
  std::vector<Change> second;
  const int id = data_.Follow([&second](Change change) { second.push_back(change); });
  data_.MarkModified();
  data_.Unfollow(id);
  data_.MarkModified();
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(told_.size(), 2u);
}

}  // namespace
}  // namespace mirvel
