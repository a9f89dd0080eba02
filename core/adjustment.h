#pragma once
// Adjustment of a closed traverse: angular misclosure shared equally over the N
// angles, linear misclosure over the N sides by the data set's rule (equally, or in
// proportion to the side lengths).

#include "core/angles.h"
#include "core/traverse_store.h"

namespace mirvel {

// The sums and misclosures of one pass; the results window owns the instance.
struct AdjustmentResults {
  double DeltaXAB = 0;               // B.X - A.X
  double DeltaYAB = 0;               // B.Y - A.Y
  DmsAngle DirectionAngleAB;         // bearing of A->B, truncated to whole seconds
  double MeasuredAngleSum = 0;       // degrees
  double TheoreticalAngleSum = 0;    // (N - 2) * 180
  double PermissibleMisclosure = 0;  // sqrt(N) minutes of arc, in degrees
  double AngularMisclosure = 0;      // degrees
  double Perimeter = 0;
  double IncrementSumX = 0;  // 0 when below kNegligibleIncrementSum
  double IncrementSumY = 0;
  double AbsoluteMisclosure = 0;
  double CorrectedIncrementSumX = 0;
  double CorrectedIncrementSumY = 0;
};

// An increment sum smaller than this (metres) counts as a perfect closure on its axis.
inline constexpr double kNegligibleIncrementSum = 0.0001;

// Sets every result but DirectionAngleAB to 0 (the start of a computation pass).
void ResetResults(AdjustmentResults& results);

// Adjusts the data set in the store: writes slots 0 ... N-1 of the result arrays and
// the results. Raises the floating-point errors, kTiePointsCoincideText when A = B, or
// kZeroPerimeterText when the proportional rule meets a perimeter of 0 with a
// misclosure to share, at the failing step; what was computed before stays.
void AdjustTraverse(TraverseStore& store, AdjustmentResults& results);

}  // namespace mirvel
