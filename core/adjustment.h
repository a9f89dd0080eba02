#pragma once
// Adjustment of a traverse of the data set's kind. A closed traverse: angular
// misclosure shared equally over the N angles, linear misclosure over the N sides by
// the data set's rule (equally, or in proportion to the side lengths). A linked one
// (from B oriented on A to C oriented on D): the same over its m = N + 1 angles (at B,
// at the new points 1 ... N-1 and at C) and its N sides, against the directions of AB
// and CD and the coordinates of C. A hanging one: directions, increments and
// coordinates with no correction, for there is nothing to check them against.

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

  // What kind of traverse the pass computed, with which angles.
  TraverseKind Kind = TraverseKind::Closed;
  AngleSide Angles = AngleSide::Right;
  // A closed traverse whose angles are its exterior ones: the theoretical sum is
  // (N + 2) * 180 instead of (N - 2) * 180, whichever is nearer the measured sum.
  bool ExteriorAngles = false;
  // A linked traverse: the bearing of C->D truncated to whole seconds; C - B, the
  // increment sums the traverse should have; the misclosures fx = ΣΔx - (X_C - X_B)
  // and fy (0 when below kNegligibleIncrementSum). For a closed traverse the
  // misclosures are the increment sums themselves.
  DmsAngle DirectionAngleCD;
  double TheoreticalIncrementSumX = 0;
  double TheoreticalIncrementSumY = 0;
  double MisclosureX = 0;
  double MisclosureY = 0;
  // A closed traverse: the area of the polygon of B and the vertices 1 ... N-1 by the
  // adjusted coordinates, in square metres, by the two Gauss forms; false when there
  // is none (another kind, or an area beyond the range of a double).
  bool HasArea = false;
  double Area = 0;
  double AreaCheck = 0;
};

// An increment sum smaller than this (metres) counts as a perfect closure on its axis.
inline constexpr double kNegligibleIncrementSum = 0.0001;

// Sets every result but DirectionAngleAB to 0 (the start of a computation pass).
void ResetResults(AdjustmentResults& results);

// Adjusts the data set in the store by its kind and angle side (store.Settings): writes
// slots 0 ... N-1 of the result arrays (for a linked traverse slot N-1 of the
// coordinates is C as computed; for a hanging one the last new point) and the results.
// Raises the floating-point errors, kTiePointsCoincideText when A = B,
// kEndPointsMissingText or kEndPointsCoincideText for a linked traverse without C and
// D or with C = D, or kZeroPerimeterText when the proportional rule meets a perimeter
// of 0 with a misclosure to share, at the failing step; what was computed before stays.
void AdjustTraverse(TraverseStore& store, AdjustmentResults& results);

}  // namespace mirvel
