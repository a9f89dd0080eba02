#include "core/least_squares.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include "core/angles.h"
#include "core/checked_math.h"
#include "core/errors.h"

namespace mirvel {
namespace {

// Two points closer than this (metres) give no direction between them.
constexpr long double kCoincidentDistance = 1e-9;
// A normal matrix whose reciprocal condition number is below this is taken as
// singular: the observations leave a point free to move (a far smaller value than any
// traverse of sides from centimetres to tens of kilometres reaches).
constexpr double kSingularCondition = 1e-14;
// Gauss-Newton from the classical coordinates takes two or three steps; a network that
// needs more than this does not converge.
constexpr std::int32_t kMaxIterations = 20;
// An observation whose share of the redundancy is below this is checked by no other
// one (the tie angle of a closed traverse, every observation of a hanging one): its
// correction is zero and it has no standardised value.
constexpr long double kUncheckedShare = 1e-9;
// The two tails of the chi-square test at 95 %.
constexpr double kLowerTail = 0.025;
constexpr double kUpperTail = 0.975;

// One linearised observation equation, divided by the observation's sigma: at most
// three points of two coordinates each.
struct Row {
  std::array<std::int32_t, 6> Unknowns{};
  std::array<long double, 6> Coefficients{};
  std::int32_t Count = 0;
  long double Misclosure = 0;  // (observed - computed) / sigma
};

// Where the iterations stand: the coordinates of every point (the fixed ones as given)
// and the unknown number of each point's X (its Y is the next), -1 for a fixed point.
struct State {
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<std::int32_t> FirstUnknown;
};

void AddPoint(Row& row, const State& state, std::size_t point, long double partialX,
              long double partialY) {
  const std::int32_t unknown = state.FirstUnknown[point];
  if (unknown < 0) return;
  row.Unknowns[static_cast<std::size_t>(row.Count)] = unknown;
  row.Coefficients[static_cast<std::size_t>(row.Count)] = partialX;
  ++row.Count;
  row.Unknowns[static_cast<std::size_t>(row.Count)] = unknown + 1;
  row.Coefficients[static_cast<std::size_t>(row.Count)] = partialY;
  ++row.Count;
}

// The bearing from one point to another in radians, and its partial derivatives with
// respect to the target's X and Y (radians per metre); the station's are their negatives.
struct Direction {
  long double Bearing = 0;
  long double PartialX = 0;
  long double PartialY = 0;
};

Direction DirectionBetween(const State& state, std::size_t from, std::size_t to) {
  const long double dx = static_cast<long double>(state.X[to]) - state.X[from];
  const long double dy = static_cast<long double>(state.Y[to]) - state.Y[from];
  const long double squared = Checked(dx * dx + dy * dy);
  if (!(std::sqrt(squared) >= kCoincidentDistance)) {
    throw Error(std::string(kLsqCoincidentPointsText));
  }
  return {std::atan2(dy, dx), -dy / squared, dx / squared};
}

long double SecondsToRadians(long double seconds) {
  return DegreesToRadians(seconds / kSecondsPerDegree);
}

Row AngleRow(const State& state, const LsqAngle& angle) {
  const Direction fore = DirectionBetween(state, angle.Station, angle.Foresight);
  const Direction back = DirectionBetween(state, angle.Station, angle.Backsight);
  const long double sigma = SecondsToRadians(angle.SigmaSeconds);
  Row row;
  AddPoint(row, state, angle.Foresight, fore.PartialX / sigma, fore.PartialY / sigma);
  AddPoint(row, state, angle.Backsight, -back.PartialX / sigma, -back.PartialY / sigma);
  AddPoint(row, state, angle.Station, (back.PartialX - fore.PartialX) / sigma,
           (back.PartialY - fore.PartialY) / sigma);
  // observed - computed, brought into [-pi, pi]: an angle of 359°59' against a computed
  // -1' differs by one minute, not by a full circle.
  const long double difference = DegreesToRadians(angle.Degrees) - (fore.Bearing - back.Bearing);
  row.Misclosure = Checked(std::remainder(difference, 2 * kPi) / sigma);
  return row;
}

Row DistanceRow(const State& state, const LsqDistance& distance) {
  const long double dx = static_cast<long double>(state.X[distance.To]) - state.X[distance.From];
  const long double dy = static_cast<long double>(state.Y[distance.To]) - state.Y[distance.From];
  const long double length = std::sqrt(Checked(dx * dx + dy * dy));
  if (!(length >= kCoincidentDistance)) throw Error(std::string(kLsqCoincidentPointsText));
  const long double sigma = distance.SigmaMetres;
  Row row;
  AddPoint(row, state, distance.To, dx / length / sigma, dy / length / sigma);
  AddPoint(row, state, distance.From, -dx / length / sigma, -dy / length / sigma);
  row.Misclosure = Checked((distance.Metres - length) / sigma);
  return row;
}

// Every observation's row at the current coordinates: the angles, then the sides.
void Linearise(const LsqNetwork& network, const State& state, std::vector<Row>& rows) {
  rows.clear();
  for (const LsqAngle& angle : network.Angles) rows.push_back(AngleRow(state, angle));
  for (const LsqDistance& distance : network.Distances) {
    rows.push_back(DistanceRow(state, distance));
  }
}

// The normal equations AᵀA x = Aᵀl of the (already weighted) rows; every cell a running
// sum rounded at each addition.
void FormNormals(const std::vector<Row>& rows, Eigen::MatrixXd& normal, Eigen::VectorXd& right) {
  normal.setZero();
  right.setZero();
  for (const Row& row : rows) {
    for (std::int32_t i = 0; i < row.Count; ++i) {
      const auto a = static_cast<std::size_t>(i);
      const Eigen::Index u = row.Unknowns[a];
      right(u) = StoreDouble(right(u) + row.Coefficients[a] * row.Misclosure);
      for (std::int32_t j = 0; j < row.Count; ++j) {
        const auto b = static_cast<std::size_t>(j);
        const Eigen::Index w = row.Unknowns[b];
        normal(u, w) = StoreDouble(normal(u, w) + row.Coefficients[a] * row.Coefficients[b]);
      }
    }
  }
}

void Factorise(const Eigen::MatrixXd& normal, Eigen::LLT<Eigen::MatrixXd>& factor) {
  factor.compute(normal);
  if (factor.info() != Eigen::Success || !(factor.rcond() >= kSingularCondition)) {
    throw Error(std::string(kLsqSingularText));
  }
}

void CheckNetwork(const LsqNetwork& network) {
  const std::size_t count = network.Points.size();
  for (const LsqPoint& point : network.Points) {
    Checked(point.X);
    Checked(point.Y);
  }
  for (const LsqAngle& angle : network.Angles) {
    if (angle.Station >= count || angle.Backsight >= count || angle.Foresight >= count) {
      throw Error(std::string(kLsqShapeText));
    }
    Checked(angle.Degrees);
    if (!(angle.SigmaSeconds > 0) || !std::isfinite(angle.SigmaSeconds)) {
      throw Error(std::string(kLsqBadSigmaText));
    }
  }
  for (const LsqDistance& distance : network.Distances) {
    if (distance.From >= count || distance.To >= count) throw Error(std::string(kLsqShapeText));
    Checked(distance.Metres);
    if (!(distance.SigmaMetres > 0) || !std::isfinite(distance.SigmaMetres)) {
      throw Error(std::string(kLsqBadSigmaText));
    }
  }
}

// The mean errors and the error ellipse of one point from its 2 x 2 block of the
// cofactor matrix, scaled by m0.
void SetAccuracy(LsqPointResult& point, long double m0, long double qxx, long double qyy,
                 long double qxy) {
  qxx = std::max(qxx, 0.0L);
  qyy = std::max(qyy, 0.0L);
  point.Mx = StoreDouble(m0 * std::sqrt(qxx));
  point.My = StoreDouble(m0 * std::sqrt(qyy));
  point.M = StoreDouble(m0 * std::sqrt(qxx + qyy));
  // The eigenvalues of the block are the squared semi-axes over m0^2.
  const long double mean = (qxx + qyy) / 2;
  const long double radius = std::hypot((qxx - qyy) / 2, qxy);
  point.EllipseA = StoreDouble(m0 * std::sqrt(mean + radius));
  point.EllipseB = StoreDouble(m0 * std::sqrt(std::max(mean - radius, 0.0L)));
  // The major axis turns from X (north) towards Y (east) by half the angle whose
  // tangent is 2 qxy / (qxx - qyy); a circle has none, and says 0.
  long double azimuth = 0;
  if (radius > mean * std::numeric_limits<double>::epsilon()) {
    azimuth = RadiansToDegrees(std::atan2(2 * qxy, qxx - qyy)) / 2;
    if (azimuth < 0) azimuth += kHalfCircle;
  }
  point.EllipseAzimuth = StoreDouble(azimuth >= kHalfCircle ? 0.0L : azimuth);
}

// The 95 % interval of a chi-square variable of the given degrees of freedom. The same
// few redundancies come back traverse after traverse: each is computed once a thread.
std::pair<long double, long double> ChiSquareInterval(std::int32_t degrees) {
  thread_local std::vector<std::pair<double, double>> known;  // by degrees; 0 not yet
  const auto index = static_cast<std::size_t>(degrees);
  if (index >= known.size()) known.resize(index + 1, {0, 0});
  if (known[index].second == 0) {
    known[index] = {ChiSquareQuantile(kLowerTail, degrees), ChiSquareQuantile(kUpperTail, degrees)};
  }
  return known[index];
}

void Adjust(const LsqNetwork& network, LsqResult& result) {
  CheckNetwork(network);
  State state;
  std::int32_t unknowns = 0;
  for (const LsqPoint& point : network.Points) {
    state.X.push_back(point.X);
    state.Y.push_back(point.Y);
    state.FirstUnknown.push_back(point.Fixed ? -1 : unknowns);
    if (!point.Fixed) unknowns += 2;
  }
  const auto observations =
      static_cast<std::int32_t>(network.Angles.size() + network.Distances.size());
  result.Redundancy = observations - unknowns;
  if (result.Redundancy < 0) throw Error(std::string(kLsqTooFewObservationsText));
  if (result.Redundancy == 0) throw Error(std::string(kLsqNoRedundancyText));

  // Gauss-Newton: linearise at the current coordinates, solve, move, until no
  // coordinate moves by the tolerance; the rows at the final coordinates then give the
  // corrections, and the factor of the last step (taken less than the tolerance away,
  // which changes no cofactor by a part in a million) the cofactors.
  std::vector<Row> rows;
  rows.reserve(static_cast<std::size_t>(observations));
  Eigen::MatrixXd normal(unknowns, unknowns);
  Eigen::VectorXd right(unknowns);
  Eigen::LLT<Eigen::MatrixXd> factor(unknowns);
  bool converged = unknowns == 0;
  for (;;) {
    Linearise(network, state, rows);
    if (converged) break;
    if (result.Iterations == kMaxIterations) throw Error(std::string(kLsqNotConvergedText));
    FormNormals(rows, normal, right);
    Factorise(normal, factor);
    const Eigen::VectorXd step = factor.solve(right);
    long double largest = 0;
    for (std::size_t p = 0; p < network.Points.size(); ++p) {
      const std::int32_t unknown = state.FirstUnknown[p];
      if (unknown < 0) continue;
      const long double dx = Checked(step(unknown));
      const long double dy = Checked(step(unknown + 1));
      state.X[p] = StoreDouble(state.X[p] + dx);
      state.Y[p] = StoreDouble(state.Y[p] + dy);
      largest = std::max({largest, std::fabs(dx), std::fabs(dy)});
    }
    ++result.Iterations;
    converged = largest < kLsqCoordinateTolerance;
  }
  // The cofactor matrix Q = N^-1 = L^-T L^-1 through the inverse factor W = L^-1: a
  // cofactor is the product of two columns of W, and a row's a Q aT the square of W aT.
  Eigen::MatrixXd inverseFactor = Eigen::MatrixXd::Identity(unknowns, unknowns);
  if (unknowns > 0) factor.matrixL().solveInPlace(inverseFactor);
  const auto cofactor = [&inverseFactor](Eigen::Index a, Eigen::Index b) -> long double {
    return inverseFactor.col(a).dot(inverseFactor.col(b));
  };
  Eigen::VectorXd image(unknowns);

  // Corrections v = computed - observed at the final coordinates, vTPv, and each
  // observation's share of the redundancy, 1 - a Q aᵀ of its weighted row.
  long double squareSum = 0;
  std::size_t angleIndex = 0;
  std::size_t distanceIndex = 0;
  for (const Row& row : rows) {
    LsqObservationResult observation;
    const bool angle = angleIndex < network.Angles.size();
    observation.Kind = angle ? LsqObservationKind::Angle : LsqObservationKind::Distance;
    observation.Index = angle ? angleIndex++ : distanceIndex++;
    observation.Sigma = angle ? network.Angles[observation.Index].SigmaSeconds
                              : network.Distances[observation.Index].SigmaMetres;
    observation.Correction = StoreDouble(-row.Misclosure * observation.Sigma);
    squareSum = StoreDouble(squareSum + row.Misclosure * row.Misclosure);
    image.setZero();
    for (std::int32_t i = 0; i < row.Count; ++i) {
      const auto a = static_cast<std::size_t>(i);
      image += static_cast<double>(row.Coefficients[a]) * inverseFactor.col(row.Unknowns[a]);
    }
    const long double explained = image.squaredNorm();
    const long double share = std::clamp(1 - explained, 0.0L, 1.0L);
    observation.RedundancyShare = StoreDouble(share);
    observation.Checked = share >= kUncheckedShare;
    observation.Standardised =
        observation.Checked ? StoreDouble(-row.Misclosure / std::sqrt(share)) : 0;
    result.Observations.push_back(observation);
  }
  result.WeightedSquareSum = StoreDouble(squareSum);
  const long double redundancy = result.Redundancy;
  const long double m0 = std::sqrt(result.WeightedSquareSum / redundancy);
  result.M0 = StoreDouble(m0);

  // The chi-square test: vTPv against the 95 % interval of a chi-square variable of r
  // degrees of freedom; the same interval over r, under the root, bounds m0.
  const auto [lower, upper] = ChiSquareInterval(result.Redundancy);
  result.M0Lower = StoreDouble(std::sqrt(lower / redundancy));
  result.M0Upper = StoreDouble(std::sqrt(upper / redundancy));
  result.Verdict = squareSum > upper   ? ChiSquareVerdict::TooLarge
                   : squareSum < lower ? ChiSquareVerdict::TooSmall
                                       : ChiSquareVerdict::Passed;

  long double largest = 0;
  for (std::size_t k = 0; k < result.Observations.size(); ++k) {
    const long double standardised = std::fabs(result.Observations[k].Standardised);
    if (standardised > largest) {
      largest = standardised;
      if (standardised > result.CriticalValue) result.Suspect = k;
    }
  }

  for (std::size_t p = 0; p < network.Points.size(); ++p) {
    const std::int32_t unknown = state.FirstUnknown[p];
    if (unknown < 0) continue;
    LsqPointResult point;
    point.Point = p;
    point.X = state.X[p];
    point.Y = state.Y[p];
    point.DifferenceX = StoreDouble(static_cast<long double>(network.Points[p].X) - point.X);
    point.DifferenceY = StoreDouble(static_cast<long double>(network.Points[p].Y) - point.Y);
    SetAccuracy(point, m0, cofactor(unknown, unknown), cofactor(unknown + 1, unknown + 1),
                cofactor(unknown, unknown + 1));
    result.Points.push_back(point);
  }
  result.Adjusted = true;
}

// The regularised lower incomplete gamma function P(a, x), a > 0, x >= 0: by its power
// series below x = a + 1, by the continued fraction of its complement above.
long double LowerGammaRatio(long double a, long double x) {
  if (x <= 0) return 0;
  constexpr long double kEpsilon = std::numeric_limits<long double>::epsilon();
  constexpr long double kTiny = std::numeric_limits<long double>::min() / kEpsilon;
  constexpr int kMaxTerms = 10000;
  const long double logPrefix = a * std::log(x) - x - std::lgamma(a);
  if (x < a + 1) {
    long double term = 1 / a;
    long double sum = term;
    for (int n = 1; n < kMaxTerms && std::fabs(term) > std::fabs(sum) * kEpsilon; ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return sum * std::exp(logPrefix);
  }
  // Modified Lentz evaluation of the continued fraction of Q(a, x).
  long double b = x + 1 - a;
  long double c = 1 / kTiny;
  long double d = 1 / b;
  long double fraction = d;
  for (int i = 1; i < kMaxTerms; ++i) {
    const long double an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = b + an / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const long double factor = d * c;
    fraction *= factor;
    if (std::fabs(factor - 1) <= kEpsilon) break;
  }
  return 1 - std::exp(logPrefix) * fraction;
}

}  // namespace

double ChiSquareQuantile(double probability, std::int32_t degrees) {
  if (degrees < 1 || !(probability > 0 && probability < 1)) RaiseInvalidOperation();
  const long double half = static_cast<long double>(degrees) / 2;
  const auto distribution = [half](long double q) { return LowerGammaRatio(half, q / 2); };
  const auto density = [half](long double q) {
    return std::exp((half - 1) * std::log(q) - q / 2 - half * std::log(2.0L) - std::lgamma(half));
  };
  // A bracket [low, high] of the quantile, then Newton's steps kept inside it, halving
  // the bracket whenever a step would leave it.
  long double low = 0;
  long double high = degrees + 10 * std::sqrt(2.0L * degrees) + 10;
  while (distribution(high) < probability) high *= 2;
  long double q = degrees;
  for (int i = 0; i < 200; ++i) {
    const long double miss = distribution(q) - probability;
    if (miss == 0) break;
    (miss < 0 ? low : high) = q;
    long double next = q - miss / density(q);
    if (!(next > low && next < high)) next = (low + high) / 2;
    if (std::fabs(next - q) <= q * 1e-16L) {
      q = next;
      break;
    }
    q = next;
  }
  return StoreDouble(q);
}

LsqResult AdjustLeastSquares(const LsqNetwork& network, double criticalValue) {
  LsqResult result;
  result.CriticalValue = criticalValue;
  try {
    Adjust(network, result);
  } catch (const Error& error) {
    const std::int32_t redundancy = result.Redundancy;
    result = LsqResult{};
    result.CriticalValue = criticalValue;
    result.Redundancy = redundancy;
    result.Reason = error.what();
  }
  return result;
}

LsqNetwork ClosedTraverseNetwork(const TraverseStore& adjusted) {
  const std::int32_t count = adjusted.VertexCount;
  if (count < 1 || count > kMaxVertexCount) throw Error(std::string(kVertexCountRangeText));
  const MeasurementSigmas& sigmas = adjusted.Settings.Sigmas;
  LsqNetwork network;
  network.Points.push_back({"A", adjusted.PointA.X, adjusted.PointA.Y, true});
  network.Points.push_back({"B", adjusted.PointB.X, adjusted.PointB.Y, true});
  for (std::int32_t vertex = 1; vertex < count; ++vertex) {
    const auto slot = static_cast<std::size_t>(vertex - 1);
    network.Points.push_back(
        {VertexLabel(vertex, count), adjusted.CoordsX[slot], adjusted.CoordsY[slot], false});
  }
  // Vertex 0 and vertex N are B (point 1); vertex k of 1 ... N-1 is point k + 1.
  const auto pointOf = [count](std::int32_t vertex) -> std::size_t {
    const std::int32_t wrapped = ((vertex % count) + count) % count;
    return wrapped == 0 ? 1 : static_cast<std::size_t>(wrapped + 1);
  };
  // An angle on the right of the travel turns clockwise from the next station to the
  // previous one, an angle on the left from the previous to the next, whatever the
  // angles' sum (interior or exterior): the angle at each station is measured alike.
  const bool right = adjusted.Settings.Angles == AngleSide::Right;
  // The tie angle at B, between A (the station before B) and vertex 1.
  network.Angles.push_back({1, right ? pointOf(1) : 0, right ? 0 : pointOf(1),
                            DmsToDegrees(adjusted.TieAngle), sigmas.AngleSeconds});
  for (std::int32_t vertex = 1; vertex <= count; ++vertex) {
    const std::size_t previous = pointOf(vertex - 1);
    const std::size_t next = pointOf(vertex + 1);
    network.Angles.push_back({pointOf(vertex), right ? next : previous, right ? previous : next,
                              adjusted.MeasuredAngles[static_cast<std::size_t>(vertex - 1)],
                              sigmas.AngleSeconds});
  }
  for (std::int32_t side = 0; side < count; ++side) {
    const double length = adjusted.Distances[static_cast<std::size_t>(side)];
    network.Distances.push_back(
        {pointOf(side), pointOf(side + 1), length, SideSigmaMetres(sigmas, side + 1, length)});
  }
  return network;
}

LeastSquaresAdjustment AdjustClosedTraverseByLeastSquares(const TraverseStore& adjusted) {
  LeastSquaresAdjustment adjustment;
  try {
    adjustment.Network = ClosedTraverseNetwork(adjusted);
  } catch (const Error& error) {
    adjustment.Result.Reason = error.what();
    return adjustment;
  }
  adjustment.Result = AdjustLeastSquares(adjustment.Network);
  return adjustment;
}

LeastSquaresAdjustment AdjustTraverseByLeastSquares(const TraverseStore& adjusted) {
  const DataSetSettings& settings = adjusted.Settings;
  LeastSquaresAdjustment adjustment;
  switch (settings.Kind) {
    case TraverseKind::Closed:
      return AdjustClosedTraverseByLeastSquares(adjusted);
    case TraverseKind::Hanging:
      adjustment.Result.Reason = std::string(kLsqNoRedundancyText);
      return adjustment;
    case TraverseKind::Linked:
      break;
  }
  const std::int32_t count = adjusted.VertexCount;
  if (count < 1 || count > kMaxVertexCount) {
    adjustment.Result.Reason = std::string(kVertexCountRangeText);
    return adjustment;
  }
  if (!settings.End || !settings.EndOrientation) {
    adjustment.Result.Reason = std::string(kEndPointsMissingText);
    return adjustment;
  }
  LinkedTraverse traverse;
  traverse.OrientationStart = adjusted.PointA;
  traverse.Start = adjusted.PointB;
  traverse.End = *settings.End;
  traverse.OrientationEnd = *settings.EndOrientation;
  traverse.RightAngles = settings.Angles == AngleSide::Right;
  traverse.Sigmas = settings.Sigmas;
  traverse.Angles.push_back(DmsToDegrees(adjusted.TieAngle));
  for (std::int32_t slot = 0; slot < count; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    // Slot N-1 holds the angle at C and the computed C, which is not a new point.
    if (slot + 1 < count) traverse.NewPoints.push_back({adjusted.CoordsX[k], adjusted.CoordsY[k]});
    traverse.Angles.push_back(adjusted.MeasuredAngles[k]);
    traverse.Distances.push_back(adjusted.Distances[k]);
  }
  adjustment.Network = LinkedTraverseNetwork(traverse);
  adjustment.Result = AdjustLeastSquares(adjustment.Network);
  return adjustment;
}

LsqNetwork LinkedTraverseNetwork(const LinkedTraverse& traverse) {
  const std::size_t count = traverse.NewPoints.size();
  if (traverse.Angles.size() != count + 2 || traverse.Distances.size() != count + 1) {
    throw Error(std::string(kLsqShapeText));
  }
  LsqNetwork network;
  network.Points.push_back({"A", traverse.OrientationStart.X, traverse.OrientationStart.Y, true});
  network.Points.push_back({"B", traverse.Start.X, traverse.Start.Y, true});
  network.Points.push_back({"C", traverse.End.X, traverse.End.Y, true});
  network.Points.push_back({"D", traverse.OrientationEnd.X, traverse.OrientationEnd.Y, true});
  for (std::size_t k = 0; k < count; ++k) {
    network.Points.push_back(
        {std::to_string(k + 1), traverse.NewPoints[k].X, traverse.NewPoints[k].Y, false});
  }
  // The stations in the order of travel: A, B, 1 ... n, C, D.
  std::vector<std::size_t> route = {0, 1};
  for (std::size_t k = 0; k < count; ++k) route.push_back(4 + k);
  route.push_back(2);
  route.push_back(3);
  const MeasurementSigmas& sigmas = traverse.Sigmas;
  for (std::size_t k = 0; k < count + 2; ++k) {
    const std::size_t previous = route[k];
    const std::size_t station = route[k + 1];
    const std::size_t next = route[k + 2];
    const std::size_t backsight = traverse.RightAngles ? next : previous;
    const std::size_t foresight = traverse.RightAngles ? previous : next;
    network.Angles.push_back(
        {station, backsight, foresight, traverse.Angles[k], sigmas.AngleSeconds});
  }
  for (std::size_t k = 0; k < count + 1; ++k) {
    const double length = traverse.Distances[k];
    network.Distances.push_back(
        {route[k + 1], route[k + 2], length,
         SideSigmaMetres(sigmas, static_cast<std::int32_t>(k + 1), length)});
  }
  return network;
}

}  // namespace mirvel
