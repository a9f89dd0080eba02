#include "core/adjustment.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/checked_math.h"
#include "core/errors.h"

namespace mirvel {
namespace {

// The bearing of the tie line A->B in degrees, clockwise from +X, before it is brought
// into [0, 360): the principal arctangent of dY / dX for a line pointing north (which
// is negative for a line to the north-west), 180 degrees added for a line pointing
// south, and the axes east and west exactly.
long double TieLineBearing(double deltaX, double deltaY) {
  if (deltaX == 0) {
    if (deltaY == 0) throw Error(std::string(kTiePointsCoincideText));
    return deltaY > 0 ? kRightAngle : kThreeQuarterCircle;
  }
  const long double quotient =
      CheckedDivide(static_cast<long double>(deltaY), static_cast<long double>(deltaX));
  const long double principal = RadiansToDegrees(std::atan(quotient));
  return deltaX > 0 ? principal : principal + kHalfCircle;
}

// A stored direction angle that lies outside [0, 360) brought into it. A value of 360
// up to (but not including) 720 loses one full circle, subtracted from the stored
// double in a statement of its own; anything else (a negative value, 720 or more, a
// first side that is never reduced otherwise) is reduced by the exact remainder.
double ReducedDirection(double stored) {
  if (stored >= 0 && stored < kFullCircle) return stored;
  if (stored >= kFullCircle && stored < 2 * kFullCircle) {
    return StoreDouble(static_cast<long double>(stored) - kFullCircle);
  }
  return NormalizeDirection(stored);
}

// The next side's direction: the previous one + 180 - the angle measured on the right
// of the direction of travel, stored, then reduced.
double NextDirection(double previous, double correctedAngle) {
  const double stored = StoreDouble(static_cast<long double>(previous) + kHalfCircle -
                                    static_cast<long double>(correctedAngle));
  return ReducedDirection(stored);
}

}  // namespace

void ResetResults(AdjustmentResults& results) {
  const DmsAngle kept = results.DirectionAngleAB;
  results = AdjustmentResults{};
  results.DirectionAngleAB = kept;
}

void AdjustTraverse(TraverseStore& store, AdjustmentResults& results) {
  const std::int32_t vertexCount = store.VertexCount;
  // The arrays hold 24 vertices; a count outside 1 ... 24 has no adjustment.
  if (vertexCount < 1 || vertexCount > kMaxVertexCount) {
    throw Error(std::string(kVertexCountRangeText));
  }
  const auto count = static_cast<std::size_t>(vertexCount);
  const auto n = static_cast<long double>(vertexCount);

  // The tie line and its direction, truncated to whole seconds; every later step uses
  // the truncated angle.
  results.DeltaXAB = StoreDouble(static_cast<long double>(store.PointB.X) - store.PointA.X);
  results.DeltaYAB = StoreDouble(static_cast<long double>(store.PointB.Y) - store.PointA.Y);
  results.DirectionAngleAB =
      DegreesToDms(NormalizeDirection(TieLineBearing(results.DeltaXAB, results.DeltaYAB)));

  // Angle sums, in slot order, and the misclosure.
  results.MeasuredAngleSum = 0;
  for (std::size_t k = 0; k < count; ++k) {
    results.MeasuredAngleSum =
        StoreDouble(static_cast<long double>(results.MeasuredAngleSum) + store.MeasuredAngles[k]);
  }
  results.TheoreticalAngleSum = StoreDouble(static_cast<long double>((vertexCount - 2) * 180));
  results.PermissibleMisclosure = StoreDouble(CheckedSqrt(n) / kMinutesPerDegree);
  results.AngularMisclosure =
      StoreDouble(static_cast<long double>(results.MeasuredAngleSum) - results.TheoreticalAngleSum);

  // The angular misclosure shared equally over the N angles.
  for (std::size_t k = 0; k < count; ++k) {
    store.CorrectedAngles[k] =
        StoreDouble(store.MeasuredAngles[k] - CheckedDivide(results.AngularMisclosure, n));
  }

  // Direction angles: side 0 from the tie line and the tie angle at B, each later side
  // from the previous one and the corrected angle at the vertex it leaves. The angle
  // at B closes the sums but gives no direction.
  store.DirectionAngles[0] = ReducedDirection(
      StoreDouble(static_cast<long double>(DmsToDegrees(results.DirectionAngleAB)) + kHalfCircle -
                  DmsToDegrees(store.TieAngle)));
  for (std::size_t k = 0; k + 1 < count; ++k) {
    store.DirectionAngles[k + 1] =
        NextDirection(store.DirectionAngles[k], store.CorrectedAngles[k]);
  }

  // Perimeter, quarters and rhumbs (the acute angle from the north or south axis).
  results.Perimeter = 0;
  for (std::size_t k = 0; k < count; ++k) {
    results.Perimeter =
        StoreDouble(static_cast<long double>(results.Perimeter) + store.Distances[k]);
    const double direction = store.DirectionAngles[k];
    // Each lower bound belongs to its quarter; direction lies in [0, 360).
    long double rhumb = 0;
    Quarter quarter = Quarter::NorthEast;
    if (direction < kRightAngle) {
      quarter = Quarter::NorthEast;
      rhumb = direction;
    } else if (direction < kHalfCircle) {
      quarter = Quarter::SouthEast;
      rhumb = kHalfCircle - direction;
    } else if (direction < kThreeQuarterCircle) {
      quarter = Quarter::SouthWest;
      rhumb = direction - kHalfCircle;
    } else {
      quarter = Quarter::NorthWest;
      rhumb = kFullCircle - direction;
    }
    store.RhumbQuarters[k] = quarter;
    store.Rhumbs[k] = StoreDouble(rhumb);
  }

  // Increments from rhumb and distance, signed by the quarter: X positive to the north,
  // Y positive to the east.
  results.IncrementSumX = 0;
  results.IncrementSumY = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const long double rhumbRadians = DegreesToRadians(store.Rhumbs[k]);
    const long double distance = store.Distances[k];
    const bool north = PointsNorth(store.RhumbQuarters[k]);
    const bool east = PointsEast(store.RhumbQuarters[k]);
    const long double incrementX = std::fabs(std::cos(rhumbRadians) * distance);
    store.IncrementsX[k] = StoreDouble(north ? incrementX : -incrementX);
    const long double incrementY = std::fabs(std::sin(rhumbRadians) * distance);
    store.IncrementsY[k] = StoreDouble(east ? incrementY : -incrementY);
    results.IncrementSumX =
        StoreDouble(static_cast<long double>(results.IncrementSumX) + store.IncrementsX[k]);
    results.IncrementSumY =
        StoreDouble(static_cast<long double>(results.IncrementSumY) + store.IncrementsY[k]);
  }

  // A sum below the negligible amount counts as a perfect closure on its axis; its
  // increments stay uncorrected.
  if (std::fabs(results.IncrementSumX) < kNegligibleIncrementSum) results.IncrementSumX = 0;
  if (std::fabs(results.IncrementSumY) < kNegligibleIncrementSum) results.IncrementSumY = 0;

  const long double sumX = results.IncrementSumX;
  const long double sumY = results.IncrementSumY;
  results.AbsoluteMisclosure = StoreDouble(CheckedSqrt(sumX * sumX + sumY * sumY));

  // The linear misclosure shared out over the N sides: equally, -f / N each, or in
  // proportion to the side lengths, -f * d / P. Each correction is part of the
  // statement that stores the corrected increment, so it is rounded only there.
  const bool proportional = store.Settings.Distribution == LinearMisclosureRule::Proportional;
  const long double perimeter = results.Perimeter;
  if (proportional && perimeter == 0 && (sumX != 0 || sumY != 0)) {
    throw Error(std::string(kZeroPerimeterText));
  }
  const auto correction = [&](long double sum, std::size_t side) -> long double {
    if (!proportional) return CheckedDivide(sum, n);
    // A closed axis has nothing to share, whatever the perimeter.
    if (sum == 0) return 0;
    return CheckedDivide(Checked(sum * store.Distances[side]), perimeter);
  };
  results.CorrectedIncrementSumX = 0;
  results.CorrectedIncrementSumY = 0;
  for (std::size_t k = 0; k < count; ++k) {
    store.CorrectedIncrementsX[k] = StoreDouble(store.IncrementsX[k] - correction(sumX, k));
    store.CorrectedIncrementsY[k] = StoreDouble(store.IncrementsY[k] - correction(sumY, k));
    results.CorrectedIncrementSumX = StoreDouble(
        static_cast<long double>(results.CorrectedIncrementSumX) + store.CorrectedIncrementsX[k]);
    results.CorrectedIncrementSumY = StoreDouble(
        static_cast<long double>(results.CorrectedIncrementSumY) + store.CorrectedIncrementsY[k]);
  }

  // Coordinates from B round the traverse; the last vertex is B again.
  for (std::size_t k = 0; k < count; ++k) {
    const double previousX = k == 0 ? store.PointB.X : store.CoordsX[k - 1];
    const double previousY = k == 0 ? store.PointB.Y : store.CoordsY[k - 1];
    store.CoordsX[k] =
        StoreDouble(static_cast<long double>(previousX) + store.CorrectedIncrementsX[k]);
    store.CoordsY[k] =
        StoreDouble(static_cast<long double>(previousY) + store.CorrectedIncrementsY[k]);
  }
}

}  // namespace mirvel
