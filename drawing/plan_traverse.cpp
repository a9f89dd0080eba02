/*
 * Turns a stored traverse into the ordered list of points the plan draws and answers questions
 * about a station from its place in that list. PlanStations builds the list; the other functions
 * see no points, only a 1-based item, the list's size and the kind, so both must be those of the
 * list the item came from. No state is kept between calls.
 */
#include "drawing/plan_traverse.h"

#include <algorithm>

namespace mirvel {

std::vector<GroundPoint> PlanStations(const TraverseStore& store, TraverseKind kind) {
  const std::int32_t vertexCount = std::clamp(store.VertexCount, 0, kMaxVertexCount);
  std::vector<GroundPoint> stations;
  // The longest list is a linked one with its end known: A, B, N - 1 computed points, C and D,
  // which is N + 3.
  stations.reserve(static_cast<std::size_t>(vertexCount) + 3);
  const auto computed = [&](std::int32_t slot) {
    stations.push_back({store.CoordsX[slot], store.CoordsY[slot]});
  };
  switch (kind) {
    case TraverseKind::Closed:
      for (std::int32_t slot = 0; slot < vertexCount; ++slot) computed(slot);
      break;
    case TraverseKind::Linked: {
      stations.push_back(store.PointA);
      stations.push_back(store.PointB);
      const bool known = store.Settings.End && store.Settings.EndOrientation;
      // The last slot is C as computed: C is drawn where it was given.
      for (std::int32_t slot = 0; slot + (known ? 1 : 0) < vertexCount; ++slot) computed(slot);
      if (known) {
        stations.push_back(*store.Settings.End);
        stations.push_back(*store.Settings.EndOrientation);
      }
      break;
    }
    case TraverseKind::Hanging:
      stations.push_back(store.PointA);
      stations.push_back(store.PointB);
      for (std::int32_t slot = 0; slot < vertexCount; ++slot) computed(slot);
      break;
  }
  return stations;
}

std::string StationLabel(std::int32_t item, std::int32_t count, TraverseKind kind) {
  if (StationsClose(kind)) return VertexLabel(item, count);
  if (item == 1) return "A";
  if (item == 2) return "B";
  // With count 6 items 3 and 4 are labelled 1 and 2, item 5 is C and item 6 is D.
  if (kind == TraverseKind::Linked && count >= 4) {
    if (item == count - 1) return "C";
    if (item == count) return "D";
  }
  // A whole number's digits do not depend on the locale.
  return std::to_string(item - 2);
}

bool IsKnownStation(std::int32_t item, std::int32_t count, TraverseKind kind) {
  if (StationsClose(kind)) return IsPointB(item, count);
  if (item <= 2) return true;
  return kind == TraverseKind::Linked && count >= 4 && item >= count - 1;
}

std::int32_t NextStationItem(std::int32_t item, std::int32_t count, TraverseKind kind) {
  if (item < count) return item + 1;
  if (StationsClose(kind)) return 1;
  // The bound keeps the item at 1 when the list has a single station, which is then its own
  // neighbour.
  return std::max(count - 1, 1);
}

std::int32_t StationSideCount(std::int32_t count, TraverseKind kind) {
  // Without this an empty open traverse would have -1 sides.
  if (count <= 0) return 0;
  return StationsClose(kind) ? count : count - 1;
}

}  // namespace mirvel
