// The least-squares adjustment: against an independent NumPy adjustment of generated
// closed and linked traverses, on a traverse without misclosure (equal to the classical
// adjustment, m0 = 0), with a blundered side, and on networks that cannot be adjusted.

#include <gtest/gtest.h>

#include <unistd.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/adjustment.h"
#include "core/angles.h"
#include "core/errors.h"
#include "core/least_squares.h"
#include "core/number_text.h"
#include "core/traverse_store.h"
#include "tests/core/core_test_support.h"
#include "tests/sample_traverse.h"

namespace mirvel {
namespace {

long double BearingDegrees(const GroundPoint& from, const GroundPoint& to) {
  return RadiansToDegrees(
      std::atan2(static_cast<long double>(to.Y) - from.Y, static_cast<long double>(to.X) - from.X));
}

// The angle on the right of the travel previous -> station -> next, in [0, 360).
double RightAngle(const GroundPoint& previous, const GroundPoint& station,
                  const GroundPoint& next) {
  return NormalizeDirection(BearingDegrees(station, previous) - BearingDegrees(station, next));
}

double Distance(const GroundPoint& from, const GroundPoint& to) {
  return static_cast<double>(
      std::hypot(static_cast<long double>(to.X) - from.X, static_cast<long double>(to.Y) - from.Y));
}

GroundPoint Along(const GroundPoint& from, long double bearing, long double length) {
  const long double radians = DegreesToRadians(bearing);
  return {static_cast<double>(from.X + length * std::cos(radians)),
          static_cast<double>(from.Y + length * std::sin(radians))};
}

// A closed traverse of the given vertices (B first) and its tie point A, measured
// exactly, as the hand-over leaves it in the store, then adjusted classically.
TraverseStore ClosedStore(const std::vector<GroundPoint>& vertices, const GroundPoint& a) {
  TraverseStore store;
  const auto count = static_cast<std::int32_t>(vertices.size());
  const auto at = [&](std::int32_t k) {
    return vertices[static_cast<std::size_t>((k + count) % count)];
  };
  store.PointA = a;
  store.PointB = vertices[0];
  store.VertexCount = count;
  store.TieAngle = {RightAngle(a, vertices[0], vertices[1]), 0, 0};
  for (std::int32_t k = 0; k < count; ++k) {
    store.MeasuredAngles[static_cast<std::size_t>(k)] = RightAngle(at(k), at(k + 1), at(k + 2));
    store.Distances[static_cast<std::size_t>(k)] = Distance(at(k), at(k + 1));
  }
  return store;
}

// Random closed traverses: 3 ... 24 vertices round a centre, clockwise so that the
// angles on the right are the inner ones, measured with the default deviations.
TraverseStore RandomClosedTraverse(std::mt19937_64& random) {
  std::uniform_int_distribution<std::int32_t> counts(3, kMaxVertexCount);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> gauss(0, 1);
  const std::int32_t count = counts(random);
  const double radius = 30 + 500 * unit(random);
  const GroundPoint centre{5000 + 1000 * unit(random), 3000 + 1000 * unit(random)};
  std::vector<GroundPoint> vertices;
  for (std::int32_t k = 0; k < count; ++k) {
    // Clockwise seen with X up and Y to the right: the bearing from the centre grows.
    const double bearing = 360.0 * (k + 0.3 * unit(random)) / count;
    vertices.push_back(Along(centre, bearing, radius * (0.7 + 0.6 * unit(random))));
  }
  const GroundPoint a =
      Along(vertices[0], BearingDegrees(centre, vertices[0]), 100 + 300 * unit(random));
  TraverseStore store = ClosedStore(vertices, a);
  const MeasurementSigmas sigmas;
  store.TieAngle.Seconds = sigmas.AngleSeconds * gauss(random);
  for (std::int32_t k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    store.MeasuredAngles[slot] += sigmas.AngleSeconds * gauss(random) / 3600;
    store.Distances[slot] += SideSigmaMetres(sigmas, k + 1, store.Distances[slot]) * gauss(random);
  }
  AdjustmentResults results;
  AdjustTraverse(store, results);
  return store;
}

// Random linked traverses of 0 ... 20 new points wandering from B to C, angles on the
// right or on the left, the new points' approximate coordinates run out from B alone
// (as a hanging traverse would give them).
LinkedTraverse RandomLinkedTraverse(std::mt19937_64& random) {
  std::uniform_int_distribution<std::int32_t> counts(0, 20);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> gauss(0, 1);
  const std::int32_t count = counts(random);
  LinkedTraverse traverse;
  traverse.RightAngles = unit(random) < 0.5;
  std::vector<GroundPoint> route;
  route.push_back({1000 * unit(random), 1000 * unit(random)});  // A
  long double heading = 360 * unit(random);
  for (std::int32_t k = 0; k < count + 3; ++k) {
    route.push_back(Along(route.back(), heading, 50 + 250 * unit(random)));
    heading += 80 * (unit(random) - 0.5);
  }
  traverse.OrientationStart = route[0];
  traverse.Start = route[1];
  traverse.End = route[route.size() - 2];
  traverse.OrientationEnd = route.back();
  const MeasurementSigmas& sigmas = traverse.Sigmas;
  for (std::size_t k = 1; k + 1 < route.size(); ++k) {
    const double right = RightAngle(route[k - 1], route[k], route[k + 1]);
    const double measured = traverse.RightAngles ? right : NormalizeDirection(360.0L - right);
    traverse.Angles.push_back(measured + sigmas.AngleSeconds * gauss(random) / 3600);
  }
  for (std::size_t k = 1; k + 2 < route.size(); ++k) {
    const double length = Distance(route[k], route[k + 1]);
    traverse.Distances.push_back(
        length + SideSigmaMetres(sigmas, static_cast<std::int32_t>(k), length) * gauss(random));
  }
  long double bearing = BearingDegrees(route[0], route[1]);
  GroundPoint point = route[1];
  for (std::int32_t k = 0; k < count; ++k) {
    const auto slot = static_cast<std::size_t>(k);
    const long double right =
        traverse.RightAngles ? traverse.Angles[slot] : 360.0L - traverse.Angles[slot];
    bearing = bearing + 180 - right;
    point = Along(point, bearing, traverse.Distances[slot]);
    traverse.NewPoints.push_back(point);
  }
  return traverse;
}

std::string Exact(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void WriteNetwork(std::ostream& out, std::size_t id, const LsqNetwork& network) {
  out << "network " << id << "\n";
  for (const LsqPoint& point : network.Points) {
    out << "point p " << Exact(point.X) << " " << Exact(point.Y) << " " << (point.Fixed ? 1 : 0)
        << "\n";
  }
  for (const LsqAngle& angle : network.Angles) {
    out << "angle " << angle.Station << " " << angle.Backsight << " " << angle.Foresight << " "
        << Exact(angle.Degrees) << " " << Exact(angle.SigmaSeconds) << "\n";
  }
  for (const LsqDistance& distance : network.Distances) {
    out << "distance " << distance.From << " " << distance.To << " " << Exact(distance.Metres)
        << " " << Exact(distance.SigmaMetres) << "\n";
  }
  out << "end\n";
}

// The NumPy adjustment's output, run by Debian's python3 on the networks written to a
// file.
std::string RunNumpy(const std::string& input) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("mirvel_lsq_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << input;
  const std::string command =
      std::string(MIRVEL_NUMPY_PYTHON) + " " + MIRVEL_LSQ_CHECK_SCRIPT + " " + file.string();
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      output.append(buffer, got);
    }
    EXPECT_EQ(::pclose(pipe), 0) << command;
  }
  std::filesystem::remove(file);
  return output;
}

struct NumpyPoint {
  double X, Y, Mx, My;
};
struct NumpyNetwork {
  double M0 = 0;
  std::map<std::size_t, NumpyPoint> Points;
};

std::map<std::size_t, NumpyNetwork> ReadNumpy(const std::string& output) {
  std::map<std::size_t, NumpyNetwork> networks;
  std::istringstream lines(output);
  std::string kind;
  std::size_t id = 0;
  while (lines >> kind >> id) {
    std::string a, b, c, d, e;
    if (kind == "m0") {
      lines >> a;
      networks[id].M0 = TextToNumber(a);
    } else {
      lines >> a >> b >> c >> d >> e;
      networks[id].Points[static_cast<std::size_t>(TextToNumber(a))] = {
          TextToNumber(b), TextToNumber(c), TextToNumber(d), TextToNumber(e)};
    }
  }
  return networks;
}

TEST(LeastSquares, AgreesWithAnIndependentNumpyAdjustment) {
  std::mt19937_64 random(20261215);
  std::vector<LsqNetwork> networks;
  for (int k = 0; k < 200; ++k)
    networks.push_back(ClosedTraverseNetwork(RandomClosedTraverse(random)));
  for (int k = 0; k < 200; ++k)
    networks.push_back(LinkedTraverseNetwork(RandomLinkedTraverse(random)));
  std::ostringstream input;
  for (std::size_t k = 0; k < networks.size(); ++k) WriteNetwork(input, k, networks[k]);
  const std::map<std::size_t, NumpyNetwork> expected = ReadNumpy(RunNumpy(input.str()));
  ASSERT_EQ(expected.size(), networks.size());

  constexpr double kCoordinateTolerance = 0.0001;  // 0.1 mm
  constexpr double kRelativeTolerance = 0.01;      // of a mean error
  for (std::size_t k = 0; k < networks.size(); ++k) {
    SCOPED_TRACE(k < 200 ? "closed traverse " + std::to_string(k)
                         : "linked traverse " + std::to_string(k - 200));
    const LsqResult result = AdjustLeastSquares(networks[k]);
    ASSERT_TRUE(result.Adjusted) << result.Reason;
    const NumpyNetwork& numpy = expected.at(k);
    EXPECT_NEAR(result.M0, numpy.M0, kRelativeTolerance * numpy.M0);
    ASSERT_EQ(result.Points.size(), numpy.Points.size());
    for (const LsqPointResult& point : result.Points) {
      const NumpyPoint& other = numpy.Points.at(point.Point);
      EXPECT_NEAR(point.X, other.X, kCoordinateTolerance);
      EXPECT_NEAR(point.Y, other.Y, kCoordinateTolerance);
      EXPECT_NEAR(point.Mx, other.Mx, kRelativeTolerance * other.Mx);
      EXPECT_NEAR(point.My, other.My, kRelativeTolerance * other.My);
    }
    // The shares of the redundancy add up to the redundancy.
    double shares = 0;
    for (const LsqObservationResult& observation : result.Observations) {
      shares += observation.RedundancyShare;
    }
    EXPECT_NEAR(shares, result.Redundancy, 1e-6);
  }
}

// A rectangle 100 m by 50 m hung on A due south of B, measured without error: every
// angle 90°, every bearing along an axis.
TraverseStore PerfectRectangle() {
  return ClosedStore({{1000, 2000}, {1000, 2100}, {950, 2100}, {950, 2000}}, {900, 2000});
}

TEST(LeastSquares, TraverseWithoutMisclosureKeepsTheClassicalCoordinates) {
  TraverseStore store = PerfectRectangle();
  AdjustmentResults classical;
  AdjustTraverse(store, classical);
  const LsqResult result = AdjustLeastSquares(ClosedTraverseNetwork(store));
  ASSERT_TRUE(result.Adjusted) << result.Reason;
  EXPECT_EQ(result.Redundancy, 3);
  EXPECT_EQ(result.M0, 0.0);
  EXPECT_EQ(result.WeightedSquareSum, 0.0);
  // A fit better than the sigmas allow: below the interval.
  EXPECT_EQ(result.Verdict, ChiSquareVerdict::TooSmall);
  EXPECT_FALSE(result.Suspect.has_value());
  ASSERT_EQ(result.Points.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const LsqPointResult& point = result.Points[k];
    EXPECT_NEAR(point.X, store.CoordsX[k], 0.0001);
    EXPECT_NEAR(point.Y, store.CoordsY[k], 0.0001);
    EXPECT_EQ(point.Mx, 0.0);
    EXPECT_EQ(point.M, 0.0);
    EXPECT_EQ(point.EllipseA, 0.0);
    EXPECT_TRUE(std::isfinite(point.EllipseAzimuth));
  }
  for (const LsqObservationResult& observation : result.Observations) {
    EXPECT_EQ(observation.Standardised, 0.0);
  }
}

TEST(LeastSquares, BlunderedSideIsTheSuspect) {
  // The sample traverse with each side in turn measured 0.5 m too long.
  for (std::size_t side = 0; side < 5; ++side) {
    SCOPED_TRACE("side " + std::to_string(side));
    TraverseStore store = SampleTraverse();
    store.Distances[side] += 0.5;
    AdjustmentResults classical;
    AdjustTraverse(store, classical);
    const LsqResult result = AdjustLeastSquares(ClosedTraverseNetwork(store));
    ASSERT_TRUE(result.Adjusted) << result.Reason;
    EXPECT_EQ(result.Verdict, ChiSquareVerdict::TooLarge);
    ASSERT_TRUE(result.Suspect.has_value());
    const LsqObservationResult& suspect = result.Observations[*result.Suspect];
    EXPECT_EQ(suspect.Kind, LsqObservationKind::Distance);
    EXPECT_EQ(suspect.Index, side);
    EXPECT_GT(std::fabs(suspect.Standardised), result.CriticalValue);
  }
}

TEST(LeastSquares, SampleTraverseHasThreeRedundantObservations) {
  TraverseStore store = SampleTraverse();
  AdjustmentResults classical;
  AdjustTraverse(store, classical);
  const LsqNetwork network = ClosedTraverseNetwork(store);
  EXPECT_EQ(network.Angles.size(), 6u);  // the tie angle and five measured ones
  EXPECT_EQ(network.Distances.size(), 5u);
  const LsqResult result = AdjustLeastSquares(network);
  ASSERT_TRUE(result.Adjusted) << result.Reason;
  EXPECT_EQ(result.Redundancy, 3);
  EXPECT_GE(result.Iterations, 1);
  // The tie angle alone orients the traverse: nothing checks it, it takes no correction.
  EXPECT_FALSE(result.Observations[0].Checked);
  EXPECT_NEAR(result.Observations[0].Correction, 0, 1e-6);
  for (const LsqPointResult& point : result.Points) {
    EXPECT_GE(point.EllipseA, point.EllipseB);
    EXPECT_NEAR(point.M, std::hypot(point.Mx, point.My), 1e-12);
    EXPECT_NEAR(point.M, std::hypot(point.EllipseA, point.EllipseB), 1e-9);
    EXPECT_GE(point.EllipseAzimuth, 0);
    EXPECT_LT(point.EllipseAzimuth, 180);
  }
}

TEST(LeastSquares, NetworksWithoutAResultSayWhy) {
  TraverseStore store = SampleTraverse();
  AdjustmentResults classical;
  AdjustTraverse(store, classical);
  const LsqNetwork sample = ClosedTraverseNetwork(store);

  // Hanging: from B oriented on A, through the first two vertices, nothing closing.
  LsqNetwork hanging;
  hanging.Points = {sample.Points[0], sample.Points[1], sample.Points[2], sample.Points[3]};
  hanging.Angles = {sample.Angles[0], sample.Angles[1]};
  hanging.Angles[1].Backsight = 3;
  hanging.Distances = {sample.Distances[0], sample.Distances[1]};

  LsqNetwork coincident = sample;
  coincident.Points[3].X = coincident.Points[2].X;
  coincident.Points[3].Y = coincident.Points[2].Y;

  LsqNetwork noSigma = sample;
  noSigma.Angles[2].SigmaSeconds = 0;

  LsqNetwork tooFew = hanging;
  tooFew.Distances.pop_back();

  // A new point on the line of two known ones, seen only by sides along that line:
  // nothing fixes it across the line.
  LsqNetwork line;
  line.Points = {{"A", 0, 0, true}, {"B", 100, 0, true}, {"1", 200, 0, false}};
  line.Distances = {{1, 2, 100, 0.01}, {0, 2, 200, 0.01}, {1, 2, 100.001, 0.01}};

  struct Case {
    const char* name;
    const LsqNetwork& network;
    std::string_view reason;
  } cases[] = {
      {"hanging", hanging, kLsqNoRedundancyText},
      {"fewer observations than unknowns", tooFew, kLsqTooFewObservationsText},
      {"coincident points", coincident, kLsqCoincidentPointsText},
      {"a sigma of zero", noSigma, kLsqBadSigmaText},
      {"unfixed across a line", line, kLsqSingularText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LsqResult result = AdjustLeastSquares(c.network);
    EXPECT_FALSE(result.Adjusted);
    EXPECT_EQ(result.Reason, c.reason);
    EXPECT_TRUE(result.Points.empty());
  }
}

TEST(LeastSquares, LinkedTraverseWithoutNewPoints) {
  // B to C in one side, oriented on A and D: nothing to move, three checks.
  LinkedTraverse traverse;
  traverse.OrientationStart = {0, 0};
  traverse.Start = {100, 0};
  traverse.End = {100, 100};
  traverse.OrientationEnd = {200, 100};
  traverse.Angles = {90, 270};  // right of the travel A->B->C->D
  traverse.Distances = {100.01};
  const LsqResult result = AdjustLeastSquares(LinkedTraverseNetwork(traverse));
  ASSERT_TRUE(result.Adjusted) << result.Reason;
  EXPECT_EQ(result.Redundancy, 3);
  EXPECT_TRUE(result.Points.empty());
  // The side is 1 cm too long against a deviation of 10 mm + 10 mm/km * 0.1 km.
  EXPECT_NEAR(result.Observations[2].Correction, -0.01, 1e-12);
  const double sigma = 0.0110001;
  EXPECT_NEAR(result.M0, std::sqrt(0.01 / sigma * 0.01 / sigma / 3), 1e-12);

  traverse.Distances.push_back(5);
  EXPECT_EQ(ErrorText([&] { LinkedTraverseNetwork(traverse); }), kLsqShapeText);
}

TEST(ChiSquare, QuantilesOfTheTables) {
  // Any table of the chi-square distribution, to the digits it prints.
  struct Case {
    double probability;
    std::int32_t degrees;
    double quantile;
    double tolerance;
  } cases[] = {
      {0.025, 1, 0.000982, 0.000001}, {0.975, 1, 5.024, 0.001},   {0.025, 3, 0.216, 0.001},
      {0.975, 3, 9.348, 0.001},       {0.025, 10, 3.247, 0.001},  {0.975, 10, 20.483, 0.001},
      {0.025, 30, 16.791, 0.001},     {0.975, 30, 46.979, 0.001}, {0.5, 2, 1.386, 0.001},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ChiSquareQuantile(c.probability, c.degrees), c.quantile, c.tolerance)
        << c.probability << " " << c.degrees;
  }
}

}  // namespace
}  // namespace mirvel
