#pragma once
// The built-in sample data set ("Занести данные 7 варианта") as the data entry's
// hand-over leaves it in the store: the one copy the tests and the benchmarks use.
// A = (9593.15, 8729.04), B = (9619.14, 9076.78), tie angle 147°13'0", five vertices.
// Row 5 of the entry grid is B, so its distance 59.57 is side 0 (B to vertex 1) and
// the other distances follow in row order.

#include "core/angles.h"
#include "core/traverse_store.h"

namespace mirvel {

inline TraverseStore SampleTraverse() {
  TraverseStore store;
  store.TieAngle = {147, 13, 0};
  store.PointA = {9593.15, 8729.04};
  store.PointB = {9619.14, 9076.78};
  store.VertexCount = 5;
  const DmsAngle angles[] = {{85, 32, 30}, {105, 25, 0}, {147, 53, 0}, {88, 29, 30}, {112, 41, 30}};
  const double distances[] = {59.57, 51.04, 41.26, 36.6, 49.34};
  for (int k = 0; k < 5; ++k) {
    store.MeasuredAngles[k] = DmsToDegrees(angles[k]);
    store.Distances[k] = distances[k];
  }
  return store;
}

}  // namespace mirvel
