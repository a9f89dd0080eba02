// The stations of each kind of traverse: what the plan draws and the vertex lists
// offer, their labels and which of them are paired as neighbours.
#include "drawing/plan_traverse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/stake_out.h"

namespace mirvel {
namespace {

// A store as the adjustment leaves it: three computed slots, the known points apart.
TraverseStore ThreeSlots(TraverseKind kind) {
  TraverseStore store;
  store.PointA = {10, 0};
  store.PointB = {0, 0};
  store.VertexCount = 3;
  for (int slot = 0; slot < 3; ++slot) {
    store.CoordsX[slot] = 100.0 * (slot + 1);
    store.CoordsY[slot] = 1.0 + slot;
  }
  store.Settings.Kind = kind;
  // C as given lies a centimetre from the computed slot 2: the plan shows it as given.
  store.Settings.End = GroundPoint{300.01, 3};
  store.Settings.EndOrientation = GroundPoint{400, 3};
  return store;
}

struct Case {
  const char* name;
  TraverseKind kind;
  std::vector<GroundPoint> stations;
  std::vector<std::string> labels;
  std::vector<std::string> items;  // as the vertex lists show them
  std::vector<int> next;           // NextStationItem of items 1 ... count
  int sides;
};

const Case kCases[] = {
    {"closed: vertices 1, 2, then B; round to 1",
     TraverseKind::Closed,
     {{100, 1}, {200, 2}, {300, 3}},
     {"1", "2", "B"},
     {"№ 1", "№ 2", "B"},
     {2, 3, 1},
     3},
    {"linked: A, B, points 1 and 2, C as given, D; D pairs back with C",
     TraverseKind::Linked,
     {{10, 0}, {0, 0}, {100, 1}, {200, 2}, {300.01, 3}, {400, 3}},
     {"A", "B", "1", "2", "C", "D"},
     {"A", "B", "№ 1", "№ 2", "C", "D"},
     {2, 3, 4, 5, 6, 5},
     5},
    {"hanging: A, B, points 1 ... 3; the last pairs back",
     TraverseKind::Hanging,
     {{10, 0}, {0, 0}, {100, 1}, {200, 2}, {300, 3}},
     {"A", "B", "1", "2", "3"},
     {"A", "B", "№ 1", "№ 2", "№ 3"},
     {2, 3, 4, 5, 4},
     4},
};

TEST(PlanStations, LabelsAndNeighboursOfEveryKind) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<GroundPoint> stations = PlanStations(ThreeSlots(c.kind), c.kind);
    EXPECT_EQ(stations, c.stations);
    const auto count = static_cast<int>(stations.size());
    EXPECT_EQ(StationSideCount(count, c.kind), c.sides);
    for (int item = 1; item <= count; ++item) {
      EXPECT_EQ(StationLabel(item, count, c.kind), c.labels[item - 1]) << item;
      EXPECT_EQ(VertexItemText(item, count, c.kind).toStdString(), c.items[item - 1]) << item;
      EXPECT_EQ(NextStationItem(item, count, c.kind), c.next[item - 1]) << item;
    }
  }
}

}  // namespace
}  // namespace mirvel
