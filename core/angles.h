#pragma once
// Angles: their units, degrees and radians, degrees, minutes and seconds and their
// text: degrees "°", minutes "’", seconds "”" (U+00B0, U+2019, U+201D). Conversions to
// DMS truncate toward zero to whole seconds, but an angle within a microsecond of arc
// below a whole second is that second. The quarters of the horizon.

#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace mirvel {

// Units of angle, in extended precision so that products and quotients with them stay
// in 80-bit arithmetic.
inline constexpr long double kMinutesPerDegree = 60;
inline constexpr long double kSecondsPerMinute = 60;
inline constexpr long double kSecondsPerDegree = 3600;
inline constexpr long double kRightAngle = 90;           // degrees: east of north
inline constexpr long double kHalfCircle = 180;          // degrees: south
inline constexpr long double kThreeQuarterCircle = 270;  // degrees: west
inline constexpr long double kFullCircle = 360;          // degrees
inline constexpr long double kPi = std::numbers::pi_v<long double>;

// Degrees to radians and back. The order of the two operations is part of the result:
// x / 180 * pi and x * pi / 180 can differ in the last bit, and a last bit of an
// increment or a stake-out angle can show as another centimetre or second. Degrees to
// radians divides by 180 first; radians to degrees multiplies by 180 first. Every
// stored figure and every picture was computed in these orders.
constexpr long double DegreesToRadians(long double degrees) { return degrees / kHalfCircle * kPi; }
constexpr long double RadiansToDegrees(long double radians) { return radians * kHalfCircle / kPi; }

// The quarter of the horizon a direction points into, named as the sheet names it
// ("СВ", "ЮВ", "ЮЗ", "СЗ"). X is positive to the north, Y to the east.
enum class Quarter : std::uint8_t { NorthEast, SouthEast, SouthWest, NorthWest };
std::string_view QuarterText(Quarter quarter);
constexpr bool PointsNorth(Quarter quarter) {
  return quarter == Quarter::NorthEast || quarter == Quarter::NorthWest;
}
constexpr bool PointsEast(Quarter quarter) {
  return quarter == Quarter::NorthEast || quarter == Quarter::SouthEast;
}

// The signs after degrees, minutes and seconds in every angle text (U+00B0, U+2019,
// U+201D), UTF-8.
inline constexpr std::string_view kDegreeSign = "\u00B0";
inline constexpr std::string_view kMinuteSign = "\u2019";
inline constexpr std::string_view kSecondSign = "\u201D";

// Unconstrained when typed by the user (fractions, signs, minutes above 59); whole
// numbers of one sign when made by DegreesToDms.
struct DmsAngle {
  double Degrees = 0;
  double Minutes = 0;
  double Seconds = 0;

  bool operator==(const DmsAngle&) const = default;
};

// Minutes / 60 + Degrees, then + Seconds / 3600, in extended precision, rounded once.
double DmsToDegrees(const DmsAngle& angle);
// Degrees, minutes and whole seconds, each carrying the sign of value (a zero part is
// +0). The magnitude in seconds, |value| * 3600 in extended precision, is rounded to
// whole microseconds of arc (a tie to the even one) and then split by truncation in
// 64-bit integers: 30°41'59.9" gives 30°41'59", while the double nearest 147°53'0",
// a hair below it, gives 147°53'0". Beyond about 2.5e9 degrees (microseconds past a
// 64-bit integer) each part is truncated from the value itself; raises an
// invalid operation (ArithmeticError) when the whole degrees do not fit a 64-bit integer either,
// and for NaN.
DmsAngle DegreesToDms(double value);
// 360° less an angle of whole seconds as DegreesToDms gives it for 0 ... 360°, split
// again into degrees, minutes and whole seconds: the same direction reached the other
// way round, so that the two texts add up to exactly 360°0'0" (a zero angle gives
// 360°0'0").
DmsAngle FullCircleLess(const DmsAngle& angle);
// The angle text of DegreesToDms(value).
std::string DegreesToDmsText(double value);
// The angle text of the three stored components as they are.
std::string DmsToText(const DmsAngle& angle);
// The same text appended to text, for callers that build a longer one.
void AppendDmsText(std::string& text, const DmsAngle& angle);
// An angle text read back: three numbers in the grammar of TextToNumber (either
// decimal separator), each followed by its sign, nothing after the seconds' sign.
// Nothing for any other text. For every text DmsToText writes, the parts come back as
// they were written, so that DmsToText gives the same text again.
std::optional<DmsAngle> TextToDms(std::string_view text);

// A rhumb as the sheet shows it: the quarter, a colon, the angle text of the degrees
// ("ЮВ:61°29’28”"); and that text read back, nothing for any other.
struct RhumbAngle {
  Quarter HorizonQuarter;
  DmsAngle Angle;
};
std::string RhumbText(Quarter quarter, double degrees);
std::optional<RhumbAngle> TextToRhumb(std::string_view text);

// A direction angle brought into [0, 360), as a double: a value a hair below 360 in
// extended precision that would round to 360.0 gives 0.
double NormalizeDirection(long double degrees);

}  // namespace mirvel
