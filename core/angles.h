#pragma once
// Angles as degrees, minutes and seconds, and their text: degrees "°", minutes "’",
// seconds "”" (U+00B0, U+2019, U+201D). Conversions to DMS truncate toward zero,
// never round.

#include <string>

namespace mirvel {

// Unconstrained when typed by the user (fractions, signs, minutes above 59); whole
// numbers of one sign when made by DegreesToDms.
struct DmsAngle {
  double Degrees = 0;
  double Minutes = 0;
  double Seconds = 0;
};

// Minutes / 60 + Degrees, then + Seconds / 3600, in extended precision, rounded once.
double DmsToDegrees(const DmsAngle& angle);
// Truncated degrees, minutes, seconds; raises "Invalid floating point operation" when
// the whole part does not fit a 64-bit integer.
DmsAngle DegreesToDms(double value);
// The angle text of DegreesToDms(value).
std::string DegreesToDmsText(double value);
// The angle text of the three stored components as they are.
std::string DmsToText(const DmsAngle& angle);

// A direction angle brought into [0, 360), as a double: a value a hair below 360 in
// extended precision that would round to 360.0 gives 0.
double NormalizeDirection(long double degrees);

}  // namespace mirvel
