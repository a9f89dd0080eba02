#pragma once
// The settings that belong to one data set and travel with it in its source-data
// file: the rule by which the linear misclosure is shared out over the sides, the kind
// of traverse and its angle side, the known points C and D, the a priori deviations
// and the design points to be set out from the traverse.
//
// In the file they follow the data lines as a tail: a line "[Mirvel]", then one line
// "key=value" per setting. A data set whose settings are all at their defaults and
// that has no point has no tail, so its file is what it always was.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_points.h"
#include "core/errors.h"

namespace mirvel {

// How the corrections of the coordinate increments share out the linear misclosure:
// Equal gives every side -f / N; Proportional gives side i -f * d_i / P, the rule of
// the Russian textbooks (d_i its length, P the perimeter).
enum class LinearMisclosureRule { Equal, Proportional };

// The kind of traverse: closed (leaves B and returns to it), linked (разомкнутый:
// from B oriented on A to the known point C oriented on D) or hanging (висячий: from B
// oriented on A, with no closing point and so no check).
enum class TraverseKind { Closed, Linked, Hanging };
// The side of the direction of travel on which the angles were measured: right
// (правые, α_next = α_prev + 180° − β) or left (левые, α_next = α_prev + β − 180°).
enum class AngleSide { Right, Left };

// A known point given by its ground coordinates in metres, X north, Y east.
struct GroundPoint {
  double X = 0;
  double Y = 0;

  bool operator==(const GroundPoint&) const = default;
};

inline constexpr LinearMisclosureRule kDefaultLinearMisclosureRule = LinearMisclosureRule::Equal;

// The classes of the relative linear misclosure, as the denominators M of 1/M: the
// classes of the instruction for topographic surveys at 1:5000 ... 1:500 (ГКИНП-02-033-82).
// A data set is judged by its own class.
inline constexpr std::array<int, 3> kToleranceClasses = {1000, 2000, 3000};
inline constexpr int kDefaultToleranceClass = 2000;

// Whether denominator is one of kToleranceClasses.
bool IsToleranceClass(int denominator);

// The line that opens the tail, and the key of the rule with its two values.
inline constexpr std::string_view kSettingsSectionLine = "[Mirvel]";
inline constexpr std::string_view kDistributionKey = "distribution";
inline constexpr std::string_view kDistributionEqual = "equal";
inline constexpr std::string_view kDistributionProportional = "proportional";
// The tolerance class, "class=1000|2000|3000"; absent means the default class.
inline constexpr std::string_view kClassKey = "class";
// The kind of traverse and the angle side, with their values; absent means closed and
// right, and a data set with those writes neither, so its file stays as it was.
inline constexpr std::string_view kKindKey = "kind";
inline constexpr std::string_view kKindClosed = "closed";
inline constexpr std::string_view kKindLinked = "linked";
inline constexpr std::string_view kKindHanging = "hanging";
inline constexpr std::string_view kAnglesKey = "angles";
inline constexpr std::string_view kAnglesRight = "right";
inline constexpr std::string_view kAnglesLeft = "left";
// The closing point C and its orientation point D of a linked traverse: "end=X;Y",
// "end_orientation=X;Y", the numbers with the user's decimal separator.
inline constexpr std::string_view kEndKey = "end";
inline constexpr std::string_view kEndOrientationKey = "end_orientation";
// The key of a design point, one line a point in their order: "point=name;X;Y".
inline constexpr std::string_view kPointKey = "point";
// The keys of the a priori deviations: "sigma_angle=<seconds>",
// "sigma_distance=<a mm>;<b mm/km>", and one line "sigma_side=<k>;<metres>" for each
// side given on its own. Numbers with either decimal separator; written with the user's.
inline constexpr std::string_view kSigmaAngleKey = "sigma_angle";
inline constexpr std::string_view kSigmaDistanceKey = "sigma_distance";
inline constexpr std::string_view kSigmaSideKey = "sigma_side";

// The rule's name in files and on the command line ("equal", "proportional"), and back.
std::string_view LinearMisclosureRuleName(LinearMisclosureRule rule);
std::optional<LinearMisclosureRule> LinearMisclosureRuleNamed(std::string_view name);
// The rule as the surveyor reads it (UTF-8): "поровну", "пропорционально длинам сторон".
std::string_view LinearMisclosureRuleTitle(LinearMisclosureRule rule);
// The kind's and the side's names in files and JSON ("closed", "linked", "hanging";
// "right", "left"), and back.
std::string_view TraverseKindName(TraverseKind kind);
std::optional<TraverseKind> TraverseKindNamed(std::string_view name);
std::string_view AngleSideName(AngleSide side);
std::optional<AngleSide> AngleSideNamed(std::string_view name);

// A priori standard deviations of the measurements, the weights of the least-squares
// adjustment: angles in seconds of arc (the 30" theodolite of the textbook exercises),
// sides by the rule a + b * D (a in millimetres, b in millimetres per kilometre of the
// side's length), or for a side given on its own, its own deviation in metres.
inline constexpr double kDefaultSigmaAngleSeconds = 30;
inline constexpr double kDefaultSigmaDistanceMm = 10;
inline constexpr double kDefaultSigmaDistanceMmPerKm = 10;

// A side's own deviation: side k counted from 1 in the order of the grid (B->1 first).
struct SideSigma {
  std::int32_t Side = 1;
  double Metres = 0;
  bool operator==(const SideSigma&) const = default;
};

struct MeasurementSigmas {
  double AngleSeconds = kDefaultSigmaAngleSeconds;
  double DistanceMm = kDefaultSigmaDistanceMm;
  double DistanceMmPerKm = kDefaultSigmaDistanceMmPerKm;
  std::vector<SideSigma> Sides;  // at most one a side
  bool operator==(const MeasurementSigmas&) const = default;
};

// The deviation of side k (from 1) of the given length in metres, in metres: its own,
// else (a + b * D / 1000) / 1000.
double SideSigmaMetres(const MeasurementSigmas& sigmas, std::int32_t side, double length);

struct DataSetSettings {
  LinearMisclosureRule Distribution = kDefaultLinearMisclosureRule;
  // The class the relative misclosure is judged by, one of kToleranceClasses.
  int ToleranceClass = kDefaultToleranceClass;
  MeasurementSigmas Sigmas;
  TraverseKind Kind = TraverseKind::Closed;
  AngleSide Angles = AngleSide::Right;
  // C and D of a linked traverse; kept for the other kinds too (so that switching the
  // kind back and forth in the window loses nothing), but written only for a linked one.
  std::optional<GroundPoint> End;
  std::optional<GroundPoint> EndOrientation;
  // The design points set out from the traverse (the plan's user points), in order, at
  // most kMaxDesignPoints.
  std::vector<DesignPoint> Points;

  void SetDistribution(LinearMisclosureRule rule) { Distribution = rule; }

  bool operator==(const DataSetSettings&) const = default;
};

// The tail's grammar, one rule for every reader of it (the data set's file, the
// recovery copy, the command line):
// - the section line opens it: "[Mirvel]" in any case, blanks around it allowed;
// - then one "key=value" line per setting, blanks around the key and the value
//   allowed, blank lines allowed; the keys exactly as the program writes them;
// - distribution, class, kind, angles, end, end_orientation, sigma_angle and
//   sigma_distance at most once each; point one line a point, at most kMaxDesignPoints; sigma_side
//   one line a side, for a side the traverse has (1 ... the vertex count);
// - end and end_orientation only with kind=linked, which needs both;
// - a deviation a finite number, σ > 0 (the rule's a and b not negative and not both
//   0), the coordinates of C and D within ±kMaxKnownCoordinate metres.
// Anything else refuses the file: an unknown key (a newer program's too, so that this
// one never saves its file without it), a value that does not read or is out of
// range, a key given twice, a line that is no "key=value". Nothing is set by default
// in place of what the file said wrongly.
class SettingsLineError : public Error {
 public:
  // line: the index of the refused line among those read (from 0); text: what is
  // wrong with it, a sentence ending in a full stop (UTF-8).
  SettingsLineError(std::size_t line, const std::string& text) : Error(text), line_(line) {}
  std::size_t Line() const { return line_; }

 private:
  std::size_t line_;
};

// The largest magnitude of a known point's coordinate, metres: far beyond any
// coordinate system's plane, and small enough that every difference and square of
// such coordinates stays exact to a millimetre's meaning and finite.
inline constexpr double kMaxKnownCoordinate = 1e8;

// The coordinate of C or D typed into the field (its label's text), or an error naming
// the field when it is beyond ±kMaxKnownCoordinate: the file would not take it back.
double KnownCoordinate(double value, std::string_view field);

// Whether a line opens the tail: "[Mirvel]" in any case, blanks around it.
bool IsSettingsSectionLine(std::string_view line);

// The tail's lines after its section line (UTF-8, without line ends) into settings,
// for a data set of vertexCount grid rows. Raises SettingsLineError for the first line
// the grammar above refuses; a linked traverse without C or D is blamed on its kind
// line.
DataSetSettings ReadSettingsTail(const std::vector<std::string>& lines, std::int32_t vertexCount);

// The tail to be written after the data lines of vertexCount grid rows: empty when every
// setting is at its default and there is no point; otherwise "[Mirvel]", the settings
// that differ from their defaults, then the points in order. A side's own deviation is
// written only for a side the traverse has (one beyond a count lowered since is left
// out, as the rows beyond it are), so that ReadSettingsTail gives the same settings back.
std::vector<std::string> SettingsLines(const DataSetSettings& settings, std::int32_t vertexCount);

}  // namespace mirvel
