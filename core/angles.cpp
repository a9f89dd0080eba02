#include "core/angles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/checked_math.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

// Microseconds of arc: the unit in which DegreesToDms rounds before it truncates.
constexpr long double kMicrosecondsPerSecond = 1e6L;
constexpr std::int64_t kWholeMicroseconds = 1'000'000;
constexpr std::int64_t kMicrosecondsPerMinute = 60 * kWholeMicroseconds;
constexpr std::int64_t kMicrosecondsPerDegree = 3600 * kWholeMicroseconds;

// Truncates toward zero a value whose magnitude is known to be below 60.
double TruncatedSmall(long double value) {
  return static_cast<double>(static_cast<std::int32_t>(value));
}

// An angle of more than about 2.5e9 degrees (its microseconds of arc beyond a 64-bit
// integer), NaN or infinity: each part truncated from the value itself. Every step is
// exact in extended precision: the fraction of a double has at most 53 significant bits
// and each product by 60 adds at most 4, well inside the 64-bit mantissa. Raises
// an invalid operation (ArithmeticError) when the whole degrees do not fit 64 bits.
DmsAngle TruncatedDms(double value) {
  const std::int64_t wholeDegrees = CheckedTruncToInt64(value);
  const long double fraction =
      static_cast<long double>(value) - static_cast<long double>(wholeDegrees);
  const long double minutesExact = fraction * kMinutesPerDegree;
  const double minutes = TruncatedSmall(minutesExact);
  const double seconds = TruncatedSmall((minutesExact - minutes) * kSecondsPerMinute);
  return DmsAngle{static_cast<double>(wholeDegrees), minutes, seconds};
}

}  // namespace

double DmsToDegrees(const DmsAngle& angle) {
  // Minutes first, then degrees, then seconds: the order fixes the rounding of the
  // sum, and so the last bit of every stored angle.
  long double degrees = static_cast<long double>(angle.Minutes) / kMinutesPerDegree;
  degrees = Checked(degrees + static_cast<long double>(angle.Degrees));
  const long double seconds = static_cast<long double>(angle.Seconds) / kSecondsPerDegree;
  return StoreDouble(Checked(degrees + seconds));
}

DmsAngle DegreesToDms(double value) {
  // The magnitude in whole microseconds of arc, rounded once (a tie to the even one):
  // a double nearest a whole second lies within a few 1e-10" of it, usually below, and
  // must come back as that second. Truncation then works on whole numbers only.
  const long double seconds = std::fabs(static_cast<long double>(value)) * kSecondsPerDegree;
  const long double microseconds = std::nearbyint(seconds * kMicrosecondsPerSecond);
  if (!FitsInt64(microseconds)) return TruncatedDms(value);
  const auto total = static_cast<std::int64_t>(microseconds);
  const std::int64_t degrees = total / kMicrosecondsPerDegree;
  const std::int64_t minutes = (total - degrees * kMicrosecondsPerDegree) / kMicrosecondsPerMinute;
  const std::int64_t wholeSeconds =
      (total - degrees * kMicrosecondsPerDegree - minutes * kMicrosecondsPerMinute) /
      kWholeMicroseconds;
  // Every part carries the sign of the angle; a zero part is +0, never -0.
  const auto signedPart = [value](std::int64_t part) {
    return static_cast<double>(value < 0 ? -part : part);
  };
  return DmsAngle{signedPart(degrees), signedPart(minutes), signedPart(wholeSeconds)};
}

DmsAngle FullCircleLess(const DmsAngle& angle) {
  constexpr std::int64_t kSecondsPerCircle = 360 * 3600;
  // Whole parts below 2^53 are exact as doubles and as 64-bit integers.
  const auto seconds = static_cast<std::int64_t>(angle.Degrees) * 3600 +
                       static_cast<std::int64_t>(angle.Minutes) * 60 +
                       static_cast<std::int64_t>(angle.Seconds);
  const std::int64_t rest = kSecondsPerCircle - seconds;
  return DmsAngle{static_cast<double>(rest / 3600), static_cast<double>(rest % 3600 / 60),
                  static_cast<double>(rest % 60)};
}

std::string DegreesToDmsText(double value) { return DmsToText(DegreesToDms(value)); }

std::string DmsToText(const DmsAngle& angle) {
  std::string text;
  AppendDmsText(text, angle);
  return text;
}

void AppendDmsText(std::string& text, const DmsAngle& angle) {
  // Laid out in one buffer and appended at once: a whole part (every part DegreesToDms
  // gives) as AppendNumberText writes a whole number, the text of its 64-bit integer;
  // any other part by AppendNumberText itself.
  const double parts[] = {angle.Degrees, angle.Minutes, angle.Seconds};
  const std::string_view signs[] = {kDegreeSign, kMinuteSign, kSecondSign};
  char buffer[3 * (20 + 3)];
  char* out = buffer;
  for (int i = 0; i < 3; ++i) {
    const double part = parts[i];
    if (std::fabs(part) < kWholeNumbersBelow && part == std::trunc(part)) {
      out = std::to_chars(out, buffer + sizeof buffer, static_cast<std::int64_t>(part)).ptr;
    } else {
      text.append(buffer, static_cast<std::size_t>(out - buffer));
      out = buffer;
      AppendNumberText(text, part);
    }
    out = std::copy(signs[i].begin(), signs[i].end(), out);
  }
  text.append(buffer, static_cast<std::size_t>(out - buffer));
}

std::optional<DmsAngle> TextToDms(std::string_view text) {
  static constexpr std::string_view kSigns[3] = {kDegreeSign, kMinuteSign, kSecondSign};
  double parts[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t sign = text.find(kSigns[i]);
    if (sign == std::string_view::npos) return std::nullopt;
    try {
      parts[i] = TextToNumber(text.substr(0, sign));
    } catch (const Error&) {
      return std::nullopt;
    }
    text.remove_prefix(sign + kSigns[i].size());
  }
  if (!text.empty()) return std::nullopt;
  return DmsAngle{parts[0], parts[1], parts[2]};
}

std::string RhumbText(Quarter quarter, double degrees) {
  std::string text(QuarterText(quarter));
  text += ':';
  AppendDmsText(text, DegreesToDms(degrees));
  return text;
}

std::optional<RhumbAngle> TextToRhumb(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = text.substr(0, colon);
  for (const Quarter quarter :
       {Quarter::NorthEast, Quarter::SouthEast, Quarter::SouthWest, Quarter::NorthWest}) {
    if (name != QuarterText(quarter)) continue;
    const std::optional<DmsAngle> angle = TextToDms(text.substr(colon + 1));
    if (!angle) return std::nullopt;
    return RhumbAngle{quarter, *angle};
  }
  return std::nullopt;
}

std::string_view QuarterText(Quarter quarter) {
  switch (quarter) {
    case Quarter::NorthEast:
      return "СВ";
    case Quarter::SouthEast:
      return "ЮВ";
    case Quarter::SouthWest:
      return "ЮЗ";
    case Quarter::NorthWest:
      return "СЗ";
  }
  return {};
}

double NormalizeDirection(long double degrees) {
  Checked(degrees);
  // fmod is exact; adding a full circle to a negative remainder may round, up to 360
  // itself for a remainder a hair below 0.
  long double reduced = std::fmod(degrees, kFullCircle);
  if (reduced < 0) reduced += kFullCircle;
  const double stored = static_cast<double>(reduced);
  // A value a hair below 360 rounds to 360.0 as a double: that direction is 0.
  if (stored >= 360.0 || stored == 0) return 0.0;
  return stored;
}

}  // namespace mirvel
