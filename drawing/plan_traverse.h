#pragma once
// The traverse as the plan draws it and sets points out from: its stations, the
// points the vertex lists offer, in the order of the lists, and which of them are
// neighbours along the traverse.
//   closed:  vertices 1 ... N-1, then B (A is drawn apart, while it is shown);
//            each station's neighbour is the next one, B's is vertex 1;
//   linked:  A, B, the new points 1 ... N-1, C, D;
//   hanging: A, B, the new points 1 ... N;
//            each station's neighbour is the next one, the last one's the one before:
//            A-B and C-D are the known directions the angles at B and C were taken from.

#include <cstdint>
#include <string>
#include <vector>

#include "core/traverse_store.h"

namespace mirvel {

// The stations of the store's traverse, read as the given kind (the kind the traverse
// was computed as): the known points as given, the new ones as computed. A linked
// traverse without C or D (none computed) ends at the last computed vertex.
std::vector<GroundPoint> PlanStations(const TraverseStore& store, TraverseKind kind);

// Whether the last station's side runs back to the first (the closed traverse).
constexpr bool StationsClose(TraverseKind kind) { return kind == TraverseKind::Closed; }

// A station (item 1 ... count) as the plan labels it: "A", "B", "C", "D" or the
// number of a vertex or new point.
std::string StationLabel(std::int32_t item, std::int32_t count, TraverseKind kind);

// Whether the station is a known point (A, B, C, D), not one the traverse computed.
bool IsKnownStation(std::int32_t item, std::int32_t count, TraverseKind kind);

// The neighbour the lists pair a station with: the next one along the traverse; for
// the last station of a closed traverse the first, of another kind the one before it.
std::int32_t NextStationItem(std::int32_t item, std::int32_t count, TraverseKind kind);

// The sides between neighbouring stations: side k (1 ... count, or count - 1 when the
// traverse does not close) runs from station k to station k + 1 (closed: the last one
// back to station 1).
std::int32_t StationSideCount(std::int32_t count, TraverseKind kind);

}  // namespace mirvel
