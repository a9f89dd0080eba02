#include "core/adjustment.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/checked_math.h"
#include "core/errors.h"
#include "core/plot_area.h"

namespace mirvel {
namespace {

// The bearing of the tie line A->B in degrees, clockwise from +X, before it is brought
// into [0, 360): the principal arctangent of dY / dX for a line pointing north (which
// is negative for a line to the north-west), 180 degrees added for a line pointing
// south, and the axes east and west exactly.
long double TieLineBearing(double deltaX, double deltaY,
                           std::string_view coincideText = kTiePointsCoincideText) {
  if (deltaX == 0) {
    if (deltaY == 0) throw Error(std::string(coincideText));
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

// The next side's direction, stored, then reduced: the previous one + 180 - an angle
// measured on the right of the direction of travel, or + the angle - 180 for one
// measured on the left.
double NextDirection(double previous, double correctedAngle, AngleSide side = AngleSide::Right) {
  const double stored = side == AngleSide::Right
                            ? StoreDouble(static_cast<long double>(previous) + kHalfCircle -
                                          static_cast<long double>(correctedAngle))
                            : StoreDouble(static_cast<long double>(previous) +
                                          static_cast<long double>(correctedAngle) - kHalfCircle);
  return ReducedDirection(stored);
}

// The bearing of the line from one known point to another, truncated to whole seconds
// as the sheet and the summary show it; every later step uses the truncated angle.
DmsAngle KnownLineDirection(double deltaX, double deltaY, std::string_view coincideText) {
  return DegreesToDms(NormalizeDirection(TieLineBearing(deltaX, deltaY, coincideText)));
}

// Side 0's direction: from the tie line's and the (corrected) angle at B between B->A
// and B->1.
double FirstDirection(const DmsAngle& tieDirection, long double angleAtB, AngleSide side) {
  const long double tie = DmsToDegrees(tieDirection);
  return ReducedDirection(side == AngleSide::Right ? StoreDouble(tie + kHalfCircle - angleAtB)
                                                   : StoreDouble(tie + angleAtB - kHalfCircle));
}

// Perimeter, quarters and rhumbs (the acute angle from the north or south axis) of
// sides 0 ... count-1.
// Side 0's direction from the tie line and the corrected angle at B, each later side's
// from the previous one and the corrected angle at the vertex it leaves.
void DirectionsOfSides(TraverseStore& store, std::size_t count, const DmsAngle& tieDirection,
                       AngleSide side) {
  store.DirectionAngles[0] = FirstDirection(tieDirection, store.CorrectedTieAngle, side);
  for (std::size_t k = 0; k + 1 < count; ++k) {
    store.DirectionAngles[k + 1] =
        NextDirection(store.DirectionAngles[k], store.CorrectedAngles[k], side);
  }
}

void RhumbsOfSides(TraverseStore& store, std::size_t count, AdjustmentResults& results) {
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
}

// Increments from rhumb and distance, signed by the quarter: X positive to the north,
// Y positive to the east; and their sums.
void IncrementsOfSides(TraverseStore& store, std::size_t count, AdjustmentResults& results) {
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
}

// The linear misclosure (misclosureX, misclosureY) shared out over the count sides:
// equally, -f / count each, or in proportion to the side lengths, -f * d / P. Each
// correction is part of the statement that stores the corrected increment, so it is
// rounded only there. Then the corrected sums.
void CorrectIncrements(TraverseStore& store, std::size_t count, long double misclosureX,
                       long double misclosureY, AdjustmentResults& results) {
  const auto n = static_cast<long double>(count);
  const bool proportional = store.Settings.Distribution == LinearMisclosureRule::Proportional;
  const long double perimeter = results.Perimeter;
  if (proportional && perimeter == 0 && (misclosureX != 0 || misclosureY != 0)) {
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
    store.CorrectedIncrementsX[k] = StoreDouble(store.IncrementsX[k] - correction(misclosureX, k));
    store.CorrectedIncrementsY[k] = StoreDouble(store.IncrementsY[k] - correction(misclosureY, k));
    results.CorrectedIncrementSumX = StoreDouble(
        static_cast<long double>(results.CorrectedIncrementSumX) + store.CorrectedIncrementsX[k]);
    results.CorrectedIncrementSumY = StoreDouble(
        static_cast<long double>(results.CorrectedIncrementSumY) + store.CorrectedIncrementsY[k]);
  }
}

// Coordinates of vertices 1 ... count from B along the corrected increments.
void CoordinatesFromB(TraverseStore& store, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    const double previousX = k == 0 ? store.PointB.X : store.CoordsX[k - 1];
    const double previousY = k == 0 ? store.PointB.Y : store.CoordsY[k - 1];
    store.CoordsX[k] =
        StoreDouble(static_cast<long double>(previousX) + store.CorrectedIncrementsX[k]);
    store.CoordsY[k] =
        StoreDouble(static_cast<long double>(previousY) + store.CorrectedIncrementsY[k]);
  }
}

// A misclosure below the negligible amount counts as a perfect closure on its axis.
double Negligible(double misclosure) {
  return std::fabs(misclosure) < kNegligibleIncrementSum ? 0 : misclosure;
}

// The area of the closed traverse's polygon: B, then vertices 1 ... N-1; none beyond
// kLargestWrittenArea, which no plot comes near.
void SetClosedArea(const TraverseStore& store, std::size_t count, AdjustmentResults& results) {
  std::vector<GroundPoint> polygon;
  polygon.reserve(count);
  polygon.push_back(store.PointB);
  for (std::size_t k = 0; k + 1 < count; ++k)
    polygon.push_back({store.CoordsX[k], store.CoordsY[k]});
  const std::optional<PolygonArea> area = GaussArea(polygon);
  results.HasArea =
      area && area->Area < kLargestWrittenArea && area->CheckArea < kLargestWrittenArea;
  if (area) {
    results.Area = area->Area;
    results.AreaCheck = area->CheckArea;
  }
}

// A linked traverse (m = N + 1 angles, N sides, vertex N is C) or a hanging one (N
// angles: at B and at the points 1 ... N-1; N sides; vertex N the last point).
void AdjustOpenTraverse(TraverseStore& store, AdjustmentResults& results) {
  const std::int32_t vertexCount = store.VertexCount;
  const auto count = static_cast<std::size_t>(vertexCount);
  const AngleSide side = store.Settings.Angles;
  const bool linked = store.Settings.Kind == TraverseKind::Linked;

  results.DeltaXAB = StoreDouble(static_cast<long double>(store.PointB.X) - store.PointA.X);
  results.DeltaYAB = StoreDouble(static_cast<long double>(store.PointB.Y) - store.PointA.Y);
  results.DirectionAngleAB =
      KnownLineDirection(results.DeltaXAB, results.DeltaYAB, kTiePointsCoincideText);
  const double tieAngle = DmsToDegrees(store.TieAngle);

  // The angles that give directions: at B, then slots 0 ... N-2 (points 1 ... N-1);
  // a linked traverse adds slot N-1, the angle at C.
  const std::size_t angleSlots = linked ? count : count - 1;
  results.MeasuredAngleSum = tieAngle;
  for (std::size_t k = 0; k < angleSlots; ++k) {
    results.MeasuredAngleSum =
        StoreDouble(static_cast<long double>(results.MeasuredAngleSum) + store.MeasuredAngles[k]);
  }

  // A hanging traverse has no theoretical sum and no misclosure.
  results.TheoreticalAngleSum = 0;
  results.PermissibleMisclosure = 0;
  results.AngularMisclosure = 0;
  results.AbsoluteMisclosure = 0;
  long double angleCorrection = 0;
  if (linked) {
    if (!store.Settings.End || !store.Settings.EndOrientation) {
      throw Error(std::string(kEndPointsMissingText));
    }
    const GroundPoint c = *store.Settings.End;
    const GroundPoint d = *store.Settings.EndOrientation;
    results.DirectionAngleCD = KnownLineDirection(StoreDouble(static_cast<long double>(d.X) - c.X),
                                                  StoreDouble(static_cast<long double>(d.Y) - c.Y),
                                                  kEndPointsCoincideText);
    const auto m = static_cast<long double>(angleSlots + 1);
    const long double ab = DmsToDegrees(results.DirectionAngleAB);
    const long double cd = DmsToDegrees(results.DirectionAngleCD);
    // Σβ = α_AB - α_CD + 180°·m for right angles (α_CD - α_AB + ... for left), give
    // or take whole circles: those that bring it nearest to the measured sum.
    const long double base =
        side == AngleSide::Right ? ab - cd + kHalfCircle * m : cd - ab + kHalfCircle * m;
    const long double turns =
        std::nearbyint(CheckedDivide(results.MeasuredAngleSum - base, kFullCircle));
    results.TheoreticalAngleSum = StoreDouble(Checked(base + turns * kFullCircle));
    results.PermissibleMisclosure = StoreDouble(CheckedSqrt(m) / kMinutesPerDegree);
    results.AngularMisclosure = StoreDouble(static_cast<long double>(results.MeasuredAngleSum) -
                                            results.TheoreticalAngleSum);
    angleCorrection = CheckedDivide(results.AngularMisclosure, m);
  }

  // Each angle corrected by -fβ / m (a hanging traverse has no correction).
  store.CorrectedTieAngle = StoreDouble(tieAngle - angleCorrection);
  for (std::size_t k = 0; k < count; ++k) {
    store.CorrectedAngles[k] =
        k < angleSlots ? StoreDouble(store.MeasuredAngles[k] - angleCorrection) : 0;
  }

  DirectionsOfSides(store, count, results.DirectionAngleAB, side);
  RhumbsOfSides(store, count, results);
  IncrementsOfSides(store, count, results);

  if (linked) {
    const GroundPoint c = *store.Settings.End;
    results.TheoreticalIncrementSumX = StoreDouble(static_cast<long double>(c.X) - store.PointB.X);
    results.TheoreticalIncrementSumY = StoreDouble(static_cast<long double>(c.Y) - store.PointB.Y);
    results.MisclosureX = Negligible(StoreDouble(static_cast<long double>(results.IncrementSumX) -
                                                 (static_cast<long double>(c.X) - store.PointB.X)));
    results.MisclosureY = Negligible(StoreDouble(static_cast<long double>(results.IncrementSumY) -
                                                 (static_cast<long double>(c.Y) - store.PointB.Y)));
    const long double fx = results.MisclosureX;
    const long double fy = results.MisclosureY;
    results.AbsoluteMisclosure = StoreDouble(CheckedSqrt(fx * fx + fy * fy));
  }
  // A hanging traverse shares nothing: its corrected increments are the increments.
  CorrectIncrements(store, count, results.MisclosureX, results.MisclosureY, results);
  CoordinatesFromB(store, count);
}

}  // namespace

void ResetResults(AdjustmentResults& results) {
  const DmsAngle kept = results.DirectionAngleAB;
  results = AdjustmentResults{};
  results.DirectionAngleAB = kept;
}

namespace {

void AdjustTraverseSteps(TraverseStore& store, AdjustmentResults& results) {
  const std::int32_t vertexCount = store.VertexCount;
  // The arrays hold 24 vertices; a count outside 1 ... 24 has no adjustment.
  if (vertexCount < 1 || vertexCount > kMaxVertexCount) {
    throw Error(std::string(kVertexCountRangeText));
  }
  results.Kind = store.Settings.Kind;
  results.Angles = store.Settings.Angles;
  results.ExteriorAngles = false;
  results.HasArea = false;
  results.DirectionAngleCD = {};
  results.TheoreticalIncrementSumX = 0;
  results.TheoreticalIncrementSumY = 0;
  results.MisclosureX = 0;
  results.MisclosureY = 0;
  if (store.Settings.Kind != TraverseKind::Closed) {
    AdjustOpenTraverse(store, results);
    return;
  }
  const AngleSide side = store.Settings.Angles;
  const auto count = static_cast<std::size_t>(vertexCount);
  const auto n = static_cast<long double>(vertexCount);

  // The tie line and its direction, truncated to whole seconds; every later step uses
  // the truncated angle.
  results.DeltaXAB = StoreDouble(static_cast<long double>(store.PointB.X) - store.PointA.X);
  results.DeltaYAB = StoreDouble(static_cast<long double>(store.PointB.Y) - store.PointA.Y);
  results.DirectionAngleAB =
      KnownLineDirection(results.DeltaXAB, results.DeltaYAB, kTiePointsCoincideText);

  // Angle sums, in slot order, and the misclosure. The interior angles of a polygon
  // sum to (N - 2) * 180 whichever side of the direction of travel they lie on, its
  // exterior angles (measured on the outer side: the traverse travelled round the other
  // way from the side the angles are on) to (N + 2) * 180; the sum nearer the measured
  // one is theirs, interior on a tie.
  results.MeasuredAngleSum = 0;
  for (std::size_t k = 0; k < count; ++k) {
    results.MeasuredAngleSum =
        StoreDouble(static_cast<long double>(results.MeasuredAngleSum) + store.MeasuredAngles[k]);
  }
  const auto interior = static_cast<long double>((vertexCount - 2) * 180);
  const auto exterior = static_cast<long double>((vertexCount + 2) * 180);
  const long double measured = results.MeasuredAngleSum;
  results.ExteriorAngles = std::fabs(measured - exterior) < std::fabs(measured - interior);
  results.TheoreticalAngleSum = StoreDouble(results.ExteriorAngles ? exterior : interior);
  results.PermissibleMisclosure = StoreDouble(CheckedSqrt(n) / kMinutesPerDegree);
  results.AngularMisclosure =
      StoreDouble(static_cast<long double>(results.MeasuredAngleSum) - results.TheoreticalAngleSum);

  // The angular misclosure shared equally over the N angles.
  for (std::size_t k = 0; k < count; ++k) {
    store.CorrectedAngles[k] =
        StoreDouble(store.MeasuredAngles[k] - CheckedDivide(results.AngularMisclosure, n));
  }
  // The tie angle is measured but not part of the sums: it is not corrected.
  store.CorrectedTieAngle = DmsToDegrees(store.TieAngle);

  // Direction angles: side 0 from the tie line and the tie angle at B, each later side
  // from the previous one and the corrected angle at the vertex it leaves. The angle
  // at B closes the sums but gives no direction.
  DirectionsOfSides(store, count, results.DirectionAngleAB, side);

  RhumbsOfSides(store, count, results);
  IncrementsOfSides(store, count, results);

  // A sum below the negligible amount counts as a perfect closure on its axis; its
  // increments stay uncorrected.
  results.IncrementSumX = Negligible(results.IncrementSumX);
  results.IncrementSumY = Negligible(results.IncrementSumY);
  results.MisclosureX = results.IncrementSumX;
  results.MisclosureY = results.IncrementSumY;

  const long double sumX = results.IncrementSumX;
  const long double sumY = results.IncrementSumY;
  results.AbsoluteMisclosure = StoreDouble(CheckedSqrt(sumX * sumX + sumY * sumY));

  CorrectIncrements(store, count, sumX, sumY, results);
  // Coordinates from B round the traverse; the last vertex is B again.
  CoordinatesFromB(store, count);
  SetClosedArea(store, count, results);
}

}  // namespace

void AdjustTraverse(TraverseStore& store, AdjustmentResults& results) {
  Computing(kAdjustmentComputation, [&] { AdjustTraverseSteps(store, results); });
}

}  // namespace mirvel
