// The store's own rules: the vertex count a text may give, and how a vertex is named.

#include "core/traverse_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

TEST(VertexCountFromText, OnlyOneToTwentyFour) {
  EXPECT_EQ(VertexCountFromText("1"), 1);
  EXPECT_EQ(VertexCountFromText("24"), 24);
  EXPECT_EQ(VertexCountFromText("$18"), 24);
  // Outside the range or no whole number at all: one message, which says what was
  // typed and what may be.
  for (const char* outside : {"0", "25", "-1", "2147483647", "5,0", "пять"}) {
    EXPECT_EQ(ErrorText([&] { VertexCountFromText(outside); }),
              "Количество вершин хода должно быть целым числом от 1 до 24, введено «" +
                  std::string(outside) + "».")
        << outside;
  }
  EXPECT_EQ(ErrorText([] { VertexCountFromText(""); }),
            "Количество вершин хода должно быть целым числом от 1 до 24, введено «».");
}

struct LabelCase {
  std::int32_t vertex;
  std::int32_t vertexCount;
  const char* label;
};

TEST(VertexLabel, BAtBothEndsNumbersBetween) {
  const LabelCase cases[] = {
      {0, 5, "B"},     // B where the traverse starts
      {5, 5, "B"},     // and where it closes
      {1, 5, "1"},     // the first station
      {4, 5, "4"},     // the last station
      {1, 1, "B"},     // a traverse of B alone
      {23, 24, "23"},  // the last station of the largest traverse
      {24, 24, "B"},   // and its B
  };
  for (const LabelCase& c : cases) {
    EXPECT_EQ(VertexLabel(c.vertex, c.vertexCount), c.label) << c.vertex << " of " << c.vertexCount;
  }
}

}  // namespace
}  // namespace mirvel
