#pragma once
// Data sets put straight into the store, as the data entry's hand-over leaves them.

#include <ostream>

#include <QString>

#include "core/angles.h"
#include "core/traverse_store.h"
#include "tests/gui_test_support.h"  // PrintTo(QString)
#include "tests/sample_traverse.h"

namespace mirvel {

// The built-in sample traverse (tests/sample_traverse.h).
inline void PutSampleTraverse(TraverseStore& store) { store = SampleTraverse(); }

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
