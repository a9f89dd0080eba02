/*
 * Turns a typed vertex count into a number and a vertex number into the label shown for it. Text
 * that is no integer and a count outside 1 ... 24 end in the same error.
 */
#include "core/traverse_store.h"

#include <string>

#include "core/errors.h"
#include "core/number_text.h"

namespace mirvel {

static_assert(kMaxVertexCount == 24, "the vertex count's texts name the largest vertex count");

std::int32_t VertexCountFromText(std::string_view text) {
  std::int32_t count = 0;
  try {
    count = TextToInteger(text);
  } catch (const NumberTextError&) {
    throw Error(VertexCountRangeText(text));
  }
  if (count < 1 || count > kMaxVertexCount) throw Error(VertexCountRangeText(text));
  return count;
}

std::string VertexLabel(std::int32_t vertex, std::int32_t vertexCount) {
  // A whole number's digits do not depend on the locale.
  return IsPointB(vertex, vertexCount) ? std::string("B") : std::to_string(vertex);
}

std::string VertexLabel(std::int32_t vertex, std::int32_t vertexCount, TraverseKind kind) {
  if (kind == TraverseKind::Closed || vertex == 0) return VertexLabel(vertex, vertexCount);
  // With N = 5, vertex 5 reads "C" here, "5" when hanging and "B" when closed.
  if (kind == TraverseKind::Linked && vertex == vertexCount) return "C";
  return std::to_string(vertex);
}

}  // namespace mirvel
