#pragma once
// Least-squares adjustment of a traverse by the method of indirect observations:
// the unknowns are the coordinates of every new point, the observations every measured
// angle and side, the known points are held fixed. Weights come from the a priori
// standard deviations (MeasurementSigmas). The result gives each point's mean errors
// and error ellipse, the unit-weight standard deviation with its chi-square test, and
// each observation's correction with its standardised value, so that a traverse that
// does not close names its suspect measurement.
//
// The network is generic (any fixed points, new points, angles, sides); the builders
// below make it from a closed traverse of the store and from a linked traverse given
// in plain terms. Coordinates in metres, X north, Y east; angles in decimal degrees.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data_set_settings.h"
#include "core/traverse_store.h"

namespace mirvel {

// A point of the network. A new point's coordinates are its approximate ones, where
// the iterations start (the classical adjustment's, as the builders give them).
struct LsqPoint {
  std::string Name;
  double X = 0;
  double Y = 0;
  bool Fixed = false;
};

// The horizontal angle at Station measured clockwise from the direction to Backsight
// to the direction to Foresight: bearing(Station->Foresight) - bearing(Station->Backsight).
// An angle on the right of the direction of travel P -> S -> Q is the one from Q to P
// (backsight Q, foresight P); an angle on the left the one from P to Q.
struct LsqAngle {
  std::size_t Station = 0;
  std::size_t Backsight = 0;
  std::size_t Foresight = 0;
  double Degrees = 0;
  double SigmaSeconds = kDefaultSigmaAngleSeconds;
};

// A horizontal distance between two points, in metres, with its standard deviation.
struct LsqDistance {
  std::size_t From = 0;
  std::size_t To = 0;
  double Metres = 0;
  double SigmaMetres = 0;
};

struct LsqNetwork {
  std::vector<LsqPoint> Points;
  std::vector<LsqAngle> Angles;
  std::vector<LsqDistance> Distances;
};

// A standardised correction larger than this in magnitude marks its observation as the
// suspect one (Baarda's w-test at about the 0.3 % level).
inline constexpr double kDefaultSuspectCriticalValue = 3;
// The iterations stop once no coordinate moves by this much (metres: 0.01 mm).
inline constexpr double kLsqCoordinateTolerance = 0.00001;

struct LsqPointResult {
  std::size_t Point = 0;  // index in LsqNetwork::Points
  double X = 0;           // adjusted, metres
  double Y = 0;
  double Mx = 0;  // mean errors, metres: m0 * sqrt(Q)
  double My = 0;
  double M = 0;  // sqrt(Mx^2 + My^2)
  // The mean error ellipse: semi-axes in metres, the azimuth of the major axis in
  // degrees clockwise from north, in [0, 180); 0 when the ellipse is a circle.
  double EllipseA = 0;
  double EllipseB = 0;
  double EllipseAzimuth = 0;
  // The approximate (classical) coordinates minus the adjusted ones, metres.
  double DifferenceX = 0;
  double DifferenceY = 0;
};

enum class LsqObservationKind : std::uint8_t { Angle, Distance };

struct LsqObservationResult {
  LsqObservationKind Kind = LsqObservationKind::Angle;
  std::size_t Index = 0;  // in LsqNetwork::Angles or ::Distances
  // v = adjusted - observed, and the a priori sigma: seconds for an angle, metres for
  // a side.
  double Correction = 0;
  double Sigma = 0;
  // The observation's share of the redundancy, in [0, 1]; the standardised correction
  // v / (sigma * sqrt(share)), 0 for an observation no other one checks (share ~ 0).
  double RedundancyShare = 0;
  double Standardised = 0;
  bool Checked = false;  // whether other observations check it (share above ~0)
};

// The verdict of the chi-square test of vTPv against its expectation r at 95 %.
enum class ChiSquareVerdict : std::uint8_t { Passed, TooLarge, TooSmall };

struct LsqResult {
  // False when there is nothing to report: Reason then says why (Russian, as shown).
  bool Adjusted = false;
  std::string Reason;
  std::int32_t Redundancy = 0;   // observations minus unknowns
  std::int32_t Iterations = 0;   // Gauss-Newton steps taken
  double WeightedSquareSum = 0;  // vTPv, dimensionless (weights 1 / sigma^2)
  double M0 = 0;                 // sqrt(vTPv / r)
  double M0Lower = 0;            // the 95 % interval of m0 when the sigmas are right
  double M0Upper = 0;
  ChiSquareVerdict Verdict = ChiSquareVerdict::Passed;
  double CriticalValue = kDefaultSuspectCriticalValue;
  std::optional<std::size_t> Suspect;              // index in Observations
  std::vector<LsqPointResult> Points;              // the new points, in network order
  std::vector<LsqObservationResult> Observations;  // the angles, then the sides
};

// Adjusts the network. Never raises: a network that cannot be adjusted (no redundancy,
// fewer observations than unknowns, coincident points, a geometry that fixes no point,
// a sigma that is not positive, iterations that do not converge, an arithmetic fault)
// gives Adjusted = false and the reason. Every number of an adjusted result is finite.
LsqResult AdjustLeastSquares(const LsqNetwork& network,
                             double criticalValue = kDefaultSuspectCriticalValue);

// The closed traverse of the store, whose classical adjustment has been run (its
// CoordsX, CoordsY are the approximate coordinates). Points: A and B fixed (indexes 0
// and 1), then the vertices 1 ... N-1 named as the windows name them. Angles: the tie
// angle at B (between A and vertex 1), then the N measured angles in slot order, each on
// the side of the travel the data set's angles are (right: from the next station to the
// previous; left: from the previous to the next), interior or exterior alike. Sides:
// 0 ... N-1, side k weighted as side k+1 of the sigmas.
LsqNetwork ClosedTraverseNetwork(const TraverseStore& adjusted);

// A network and its adjustment, kept together: the texts name the points and the
// observations from the network.
struct LeastSquaresAdjustment {
  LsqNetwork Network;
  LsqResult Result;
};

// ClosedTraverseNetwork adjusted; never raises (a store it cannot build a network of
// gives no result and the reason).
LeastSquaresAdjustment AdjustClosedTraverseByLeastSquares(const TraverseStore& adjusted);

// A traverse linked at both ends: from B, oriented on A, through the new points to C,
// oriented on D. Angles: m = n + 2 (at B between A and point 1, at each new point, at C
// between the last new point and D); sides: n + 1 (B->1, ..., n->C). With n = 0 the
// one side runs B->C.
struct LinkedTraverse {
  GroundPoint OrientationStart;        // A
  GroundPoint Start;                   // B
  std::vector<GroundPoint> NewPoints;  // approximate coordinates, in the order of travel
  GroundPoint End;                     // C
  GroundPoint OrientationEnd;          // D
  std::vector<double> Angles;          // degrees, n + 2 of them
  std::vector<double> Distances;       // metres, n + 1 of them
  bool RightAngles = true;             // on the right of the direction of travel, else the left
  MeasurementSigmas Sigmas;
};

// The network of a linked traverse: A, B, C, D fixed (indexes 0 ... 3), then the new
// points "1" ... "n". Raises kLsqShapeText when the counts of angles and sides do not
// fit the number of new points.
LsqNetwork LinkedTraverseNetwork(const LinkedTraverse& traverse);

// The traverse of the store by its kind, whose classical adjustment has run: a closed
// one as AdjustClosedTraverseByLeastSquares; a linked one as LinkedTraverseNetwork of
// its known points, its new points as computed (slots 0 ... N-2), its N + 1 angles and
// N sides; a hanging one, which nothing checks, gives no result and
// kLsqNoRedundancyText. Never raises.
LeastSquaresAdjustment AdjustTraverseByLeastSquares(const TraverseStore& adjusted);

// The quantile of the chi-square distribution with the given degrees of freedom
// (at least 1) at the probability p in (0, 1).
double ChiSquareQuantile(double probability, std::int32_t degrees);

}  // namespace mirvel
