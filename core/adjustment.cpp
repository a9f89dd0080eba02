#include "core/adjustment.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

#include "core/checked_math.h"
#include "core/errors.h"

namespace mirvel {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kHalfCircle = 180;
constexpr long double kFullCircle = 360;
constexpr long double kRightAngle = 90;
constexpr long double kThreeQuarters = 270;
constexpr long double kMinutesPerDegree = 60;

// The quarters of the horizon a side can point into, as the sheet names them:
// north-east, south-east, south-west, north-west. The increments take their signs
// from these texts: X positive to the north, Y positive to the east.
constexpr std::string_view kNorthEast = "СВ";
constexpr std::string_view kSouthEast = "ЮВ";
constexpr std::string_view kSouthWest = "ЮЗ";
constexpr std::string_view kNorthWest = "СЗ";

// The bearing of the tie line A->B in degrees, clockwise from +X, before it is brought
// into [0, 360): the principal arctangent of dY / dX for a line pointing north (which
// is negative for a line to the north-west), 180 degrees added for a line pointing
// south, and the axes east and west exactly.
long double TieLineBearing(double deltaX, double deltaY) {
  if (deltaX == 0) {
    if (deltaY == 0) throw Error(std::string(kTiePointsCoincideText));
    return deltaY > 0 ? kRightAngle : kThreeQuarters;
  }
  const long double quotient =
      CheckedDivide(static_cast<long double>(deltaY), static_cast<long double>(deltaX));
  const long double principal = std::atan(quotient) * kHalfCircle / kPi;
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
  if (vertexCount < 1 || vertexCount > kStoreCapacity) {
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
    std::string_view quarter;
    if (direction < kRightAngle) {
      quarter = kNorthEast;
      rhumb = direction;
    } else if (direction < kHalfCircle) {
      quarter = kSouthEast;
      rhumb = kHalfCircle - direction;
    } else if (direction < kThreeQuarters) {
      quarter = kSouthWest;
      rhumb = direction - kHalfCircle;
    } else {
      quarter = kNorthWest;
      rhumb = kFullCircle - direction;
    }
    store.RhumbQuarters[k] = std::string(quarter);
    store.Rhumbs[k] = StoreDouble(rhumb);
  }

  // Increments from rhumb and distance, signed by the quarter.
  results.IncrementSumX = 0;
  results.IncrementSumY = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const long double rhumbRadians = static_cast<long double>(store.Rhumbs[k]) / kHalfCircle * kPi;
    const long double distance = store.Distances[k];
    const std::string& quarter = store.RhumbQuarters[k];
    const bool north = quarter == kNorthEast || quarter == kNorthWest;
    const bool east = quarter == kNorthEast || quarter == kSouthEast;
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

  // The linear misclosure shared equally over the N sides.
  results.CorrectedIncrementSumX = 0;
  results.CorrectedIncrementSumY = 0;
  for (std::size_t k = 0; k < count; ++k) {
    store.CorrectedIncrementsX[k] = StoreDouble(store.IncrementsX[k] - CheckedDivide(sumX, n));
    store.CorrectedIncrementsY[k] = StoreDouble(store.IncrementsY[k] - CheckedDivide(sumY, n));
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
