#pragma once
// One data set of a traverse and its adjustment, carried between the windows.
// Vertex 0 is B, vertices 1 ... N-1 the stations in grid order, vertex N is B again
// (closed), the closing point C (linked) or the last new point (hanging, whose
// vertices are 0 ... N); side k runs from vertex k to vertex k+1. Angle and coordinate arrays are
// indexed by vertex number minus one, side arrays by side number. Distances and coordinates in
// metres, X north, Y east; angles in decimal degrees.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/angles.h"
#include "core/data_set_settings.h"

namespace mirvel {

// The largest vertex count N, B included: the store holds this many vertices and sides.
inline constexpr std::int32_t kMaxVertexCount = 24;

// The one conversion of a vertex-count text: TextToInteger, then the range
// 1 ... kMaxVertexCount; raises VertexCountRangeText of the text for any other text.
std::int32_t VertexCountFromText(std::string_view text);

// Vertex 0 and vertex N are the tie point B; vertices 1 ... N-1 are the stations.
constexpr bool IsPointB(std::int32_t vertex, std::int32_t vertexCount) {
  return vertex == 0 || vertex == vertexCount;
}
// A vertex as every window and file names it: "B", or its number.
std::string VertexLabel(std::int32_t vertex, std::int32_t vertexCount);
// The same for a traverse of the kind: vertex N is B again (closed), C (linked) or the
// last point, by its number (hanging); vertex 0 is always B.
std::string VertexLabel(std::int32_t vertex, std::int32_t vertexCount, TraverseKind kind);

struct TraverseStore {
  using Slots = std::array<double, kMaxVertexCount>;

  DmsAngle TieAngle;  // at B, from the direction to A to side 0, as typed
  // The angle at B after the angular correction (a linked traverse shares the
  // misclosure over it too); degrees.
  double CorrectedTieAngle = 0;
  GroundPoint PointA;
  GroundPoint PointB;
  std::int32_t VertexCount = 0;
  DmsAngle RowAngle;       // working triple of the hand-over
  Slots MeasuredAngles{};  // slot k: angle at vertex k+1 (slot N-1: at B)
  Slots CorrectedAngles{};
  Slots DirectionAngles{};  // slot k: side k
  std::array<Quarter, kMaxVertexCount> RhumbQuarters{};
  Slots Rhumbs{};
  Slots Distances{};  // slot k: side k (slot 0: from B to vertex 1)
  Slots IncrementsX{};
  Slots IncrementsY{};
  Slots CorrectedIncrementsX{};
  Slots CorrectedIncrementsY{};
  Slots CoordsX{};  // slot k: vertex k+1 (slot N-1: B computed round the traverse)
  Slots CoordsY{};
  // Settings of the data set (the rule for the linear misclosure, ...): read from and
  // saved with its source-data file, not converted from the window's texts.
  DataSetSettings Settings;
};

}  // namespace mirvel
