#pragma once
// The built-in sample data set ("Занести данные 7 варианта") as the data entry's
// hand-over leaves it in the store: the one copy the tests and the benchmarks use.
// A = (9593.15, 8729.04), B = (9619.14, 9076.78), tie angle 147°13'0", five vertices.
// Row 5 of the entry grid is B, so its distance 59.57 is side 0 (B to vertex 1) and
// the other distances follow in row order. Below it, closed traverses of any vertex
// count with an angular misclosure of a chosen whole number of seconds.

#include <vector>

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

// The angles of a closed traverse of n vertices (3 ... 24) in whole seconds whose sum
// is (n - 2) * 180° + misclosureSeconds: the sum shared as evenly as whole seconds
// allow, the odd seconds spread along the traverse, so that the figure is all but a
// regular polygon and its linear misclosure stays far within 1/3000.
inline std::vector<DmsAngle> EvenAngles(int n, int misclosureSeconds) {
  const long long total = (n - 2) * 180LL * 3600 + misclosureSeconds;
  std::vector<DmsAngle> angles;
  for (long long k = 0; k < n; ++k) {
    // Seconds from vertex k's share of the sum up to vertex k+1's.
    const long long seconds = (k + 1) * total / n - k * total / n;
    angles.push_back({static_cast<double>(seconds / 3600), static_cast<double>(seconds % 3600 / 60),
                      static_cast<double>(seconds % 60)});
  }
  return angles;
}

// That traverse with sides of 100 m, hung on A = (0, 0), B = (0, 100) with a tie angle
// of 90°: the first side leaves B to the south.
inline constexpr double kEvenSide = 100;
inline TraverseStore EvenTraverse(int n, int misclosureSeconds) {
  TraverseStore store;
  store.TieAngle = {90, 0, 0};
  store.PointA = {0, 0};
  store.PointB = {0, 100};
  store.VertexCount = n;
  const std::vector<DmsAngle> angles = EvenAngles(n, misclosureSeconds);
  for (int k = 0; k < n; ++k) {
    store.MeasuredAngles[k] = DmsToDegrees(angles[k]);
    store.Distances[k] = kEvenSide;
  }
  return store;
}

}  // namespace mirvel
