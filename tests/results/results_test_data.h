#pragma once
// Data sets put straight into the store, as the data entry's hand-over leaves them.

#include <ostream>

#include <QString>

#include "core/angles.h"
#include "core/traverse_store.h"
#include "tests/gui_test_support.h"  // PrintTo(QString)


namespace mirvel {

// The built-in sample traverse: A = (9593.15, 8729.04), B = (9619.14, 9076.78), tie
// angle 147°13'0", five vertices. Row 5 of the entry grid is B, so its distance 59.57
// is side 0 (B to vertex 1) and the others follow in row order.
inline void PutSampleTraverse(TraverseStore& store) {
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
}

// A square of 10 m sides hung on A = (100, 50), B = (100, 100): it closes exactly, so
// both increment sums count as zero.
inline void PutSquareTraverse(TraverseStore& store) {
  store.TieAngle = {90, 0, 0};
  store.PointA = {100, 50};
  store.PointB = {100, 100};
  store.VertexCount = 4;
  for (int k = 0; k < 4; ++k) {
    store.MeasuredAngles[k] = 90;
    store.Distances[k] = 10;
  }
}

// A heptagon on the sample's tie line: every angle 128.5°, every side 20 m. Its
// directions stay within 0 ... 360°; its misclosure is shared out like any other.
inline void PutHeptagonTraverse(TraverseStore& store) {
  PutSampleTraverse(store);
  store.VertexCount = 7;
  for (int k = 0; k < 7; ++k) {
    store.MeasuredAngles[k] = 128.5;
    store.Distances[k] = 20;
  }
}

}  // namespace mirvel
