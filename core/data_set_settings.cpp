/*
 * Converts the settings of one data set to and from the key=value tail of its file, and works out
 * a side's deviation from them. ReadSettingsTail splits each line at its first '=' and hands the
 * value to a helper that returns a checked value or throws Error; the loop rethrows that as a
 * SettingsLineError with the line's index. Rules that span several keys are checked after the
 * loop, since keys may come in any order. SettingsLines goes the other way, leaving out defaults,
 * sides beyond the vertex count, and C and D unless the traverse is linked.
 */
#include "core/data_set_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/checked_math.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

// Only space and tab count as blank; a CR left at the end of a line would stay part of the value.
constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone gives an empty view. Past this point a non-blank character exists, so the
  // search for the last one must succeed.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A text shown in a message, cut to a length a message can hold.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShownLength = 40;
  if (Utf16Length(text) <= kShownLength) return std::string(text);
  std::size_t cut = kShownLength;
  // Not inside a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return std::string(text.substr(0, cut)) + "…";
}

// Turns the Error of a failed conversion into an empty result, so that each caller can word its
// own message around the whole value. Exceptions of other types pass through.
std::optional<double> NumberOf(std::string_view text) {
  try {
    return TextToNumber(Trimmed(text));
  } catch (const Error&) {
    return std::nullopt;
  }
}

// The two parts of "first;second", each trimmed; none without exactly one ';'.
std::optional<std::pair<std::string_view, std::string_view>> PairOf(std::string_view value) {
  // The parts are views into value and must not outlive its text. "1,5; 2" gives "1,5" and "2",
  // while "1;2;3" gives nothing. A part may be empty, as in ";2"; the callers refuse it only when
  // it fails to convert.
  const std::size_t semicolon = value.find(';');
  if (semicolon == std::string_view::npos || value.find(';', semicolon + 1) != value.npos) {
    return std::nullopt;
  }
  return std::pair{Trimmed(value.substr(0, semicolon)), Trimmed(value.substr(semicolon + 1))};
}

// Writes the "key=X;Y" form that EndPointOf reads. The ';' between the numbers leaves the comma
// free to be a decimal separator.
std::string EndPointLine(std::string_view key, const GroundPoint& point) {
  std::string line(key);
  line += '=';
  AppendNumberText(line, point.X);
  line += ';';
  AppendNumberText(line, point.Y);
  return line;
}

// States the limit kMaxKnownCoordinate in words for two messages; the two must be changed
// together.
constexpr std::string_view kKnownCoordinateRangeText =
    "допустимы числа от −100000000 до 100000000 м.";

// The keys given at most once (point and sigma_side take a line per point or side).
constexpr std::string_view kSingleKeys[] = {kClassKey,      kDistributionKey, kKindKey,
                                            kAnglesKey,     kEndKey,          kEndOrientationKey,
                                            kSigmaAngleKey, kSigmaDistanceKey};
// Shown when a key is unknown. The list is kept by hand, so a new key needs an entry here as well
// as a branch in ReadSettingsTail, and a place in kSingleKeys if it may appear only once.
constexpr char kKnownKeysText[] =
    "distribution, class, kind, angles, end, end_orientation, sigma_angle, sigma_distance, "
    "sigma_side, point";

// "X;Y" of C or D: two numbers (either decimal separator, blanks around them) within
// ±kMaxKnownCoordinate.
GroundPoint EndPointOf(std::string_view key, std::string_view value) {
  // The message quotes the key too, because end and end_orientation share this function.
  const std::string said = "«" + std::string(key) + "=" + Shown(value) + "»";
  const auto parts = PairOf(value);
  std::optional<double> x;
  std::optional<double> y;
  if (parts) {
    x = NumberOf(parts->first);
    y = NumberOf(parts->second);
  }
  // A missing ';' and an unreadable number both leave a coordinate empty, so one check covers
  // both. The limit itself is inclusive: exactly 100000000 passes the test below.
  if (!x.has_value() || !y.has_value()) {
    throw Error("координаты " + said + " не читаются: ожидаются два числа X;Y.");
  }
  const GroundPoint point{x.value(), y.value()};
  if (std::fabs(point.X) > kMaxKnownCoordinate || std::fabs(point.Y) > kMaxKnownCoordinate) {
    throw Error("координаты " + said + " вне пределов: " + std::string(kKnownCoordinateRangeText));
  }
  return point;
}

double AngleSigmaOf(std::string_view value) {
  const std::optional<double> seconds = NumberOf(value);
  // Negating "greater than 0" refuses zero, negative numbers and also a NaN, for which every
  // ordered comparison is false.
  if (!seconds || !(*seconds > 0)) {
    throw Error("СКО угла «" + Shown(value) + "» не годится: ожидается число секунд больше 0.");
  }
  return *seconds;
}

// Both numbers are checked before either is stored, so a refused value leaves sigmas unchanged.
// One zero is allowed: "5;0" means a constant 5 mm whatever the length, but "0;0" would give every
// side a deviation of zero.
void ReadDistanceSigmas(MeasurementSigmas& sigmas, std::string_view value) {
  const auto parts = PairOf(value);
  const std::optional<double> a = parts ? NumberOf(parts->first) : std::nullopt;
  const std::optional<double> b = parts ? NumberOf(parts->second) : std::nullopt;
  if (!a || !b || *a < 0 || *b < 0 || (*a == 0 && *b == 0)) {
    throw Error("СКО расстояний «" + Shown(value) +
                "» не годится: ожидаются два числа a;b (мм и мм/км), не отрицательные и не "
                "оба равные 0.");
  }
  sigmas.DistanceMm = *a;
  sigmas.DistanceMmPerKm = *b;
}

// A whole number of at most four decimal digits and nothing else (no sign, no "$" or
// "0x" as the window's whole numbers take): a side's number, a class's denominator.
std::optional<int> SmallWholeNumber(std::string_view text) {
  // Four digits cap the result at 9999, so the sum below cannot overflow an int. Leading zeros
  // count towards the four: "0012" reads as 12, "00012" is refused.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != text.npos) {
    return std::nullopt;
  }
  int number = 0;
  for (const char digit : text) number = number * 10 + (digit - '0');
  return number;
}

// "k;metres" of a side's own deviation, for a traverse of vertexCount sides.
SideSigma SideSigmaOf(std::string_view value, std::int32_t vertexCount) {
  const auto parts = PairOf(value);
  const std::string allowed = "ожидаются номер стороны от 1 до " + std::to_string(vertexCount) +
                              " и число метров больше 0.";
  const std::string said = "СКО стороны «" + Shown(value) + "» не годится: ";
  // A malformed pair gets the general message. A well-formed one whose side is outside the
  // traverse gets a message naming that side: with 5 vertices, "6;0.01" reads fine and fails only
  // at the range check.
  const std::optional<int> number = parts ? SmallWholeNumber(parts->first) : std::nullopt;
  const std::optional<double> metres = parts ? NumberOf(parts->second) : std::nullopt;
  if (!number || !metres || !(*metres > 0)) throw Error(said + allowed);
  const std::int32_t side = *number;
  if (side < 1 || side > vertexCount) {
    throw Error(said + "стороны " + std::to_string(side) + " в ходе нет; " + allowed);
  }
  return {side, *metres};
}

}  // namespace

// Together with LinearMisclosureRuleNamed this fixes the spelling in both directions; both use the
// same constants, so a written name is read back as the same rule.
std::string_view LinearMisclosureRuleName(LinearMisclosureRule rule) {
  return rule == LinearMisclosureRule::Equal ? kDistributionEqual : kDistributionProportional;
}

std::optional<LinearMisclosureRule> LinearMisclosureRuleNamed(std::string_view name) {
  if (name == kDistributionEqual) return LinearMisclosureRule::Equal;
  if (name == kDistributionProportional) return LinearMisclosureRule::Proportional;
  return std::nullopt;
}

std::string_view LinearMisclosureRuleTitle(LinearMisclosureRule rule) {
  return rule == LinearMisclosureRule::Equal ? "поровну" : "пропорционально длинам сторон";
}

// An own deviation replaces the a + b rule entirely, and the length is then ignored. The search
// runs from the back, so if a side were listed twice the later entry would win.
double SideSigmaMetres(const MeasurementSigmas& sigmas, std::int32_t side, double length) {
  for (auto own = sigmas.Sides.rbegin(); own != sigmas.Sides.rend(); ++own) {
    if (own->Side == side) return own->Metres;
  }
  // Millimetres per kilometre times kilometres: b * D / 1000 millimetres.
  constexpr long double kMetresPerKilometre = 1000;
  constexpr long double kMillimetresPerMetre = 1000;
  // The sign of the length does not matter. With a = 10, b = 10 and a side of 250 m this is 0.25
  // km, then 10 + 10 * 0.25 = 12.5 mm, and the result is 0.0125 m.
  const long double kilometres = std::fabs(static_cast<long double>(length)) / kMetresPerKilometre;
  const long double millimetres = sigmas.DistanceMm + sigmas.DistanceMmPerKm * kilometres;
  return StoreDouble(Checked(millimetres / kMillimetresPerMetre));
}

std::string_view TraverseKindName(TraverseKind kind) {
  switch (kind) {
    case TraverseKind::Closed:
      return kKindClosed;
    case TraverseKind::Linked:
      return kKindLinked;
    case TraverseKind::Hanging:
      return kKindHanging;
  }
  // Reached only by a value outside the three enumerators. The switch has no default, so a
  // compiler can warn when a new kind is not handled.
  return kKindClosed;
}

// Names match exactly, case included. An unknown name gives an empty result rather than a default,
// which lets ReadSettingsTail refuse the line.
std::optional<TraverseKind> TraverseKindNamed(std::string_view name) {
  if (name == kKindClosed) return TraverseKind::Closed;
  if (name == kKindLinked) return TraverseKind::Linked;
  if (name == kKindHanging) return TraverseKind::Hanging;
  return std::nullopt;
}

std::string_view AngleSideName(AngleSide side) {
  return side == AngleSide::Right ? kAnglesRight : kAnglesLeft;
}

std::optional<AngleSide> AngleSideNamed(std::string_view name) {
  if (name == kAnglesRight) return AngleSide::Right;
  if (name == kAnglesLeft) return AngleSide::Left;
  return std::nullopt;
}

// Membership is exact, with no rounding to the nearest class: 2000 passes, 1500 does not.
bool IsToleranceClass(int denominator) {
  return std::find(kToleranceClasses.begin(), kToleranceClasses.end(), denominator) !=
         kToleranceClasses.end();
}

// Hands the value back unchanged, so it can wrap an expression. The test is written so that a NaN
// fails it and reaches the throw.
double KnownCoordinate(double value, std::string_view field) {
  if (std::fabs(value) <= kMaxKnownCoordinate) return value;
  throw Error("Координата в поле «" + std::string(field) +
              "» вне пределов: " + std::string(kKnownCoordinateRangeText));
}

bool IsSettingsSectionLine(std::string_view line) {
  const std::string_view trimmed = Trimmed(line);
  // Equal lengths keep the indexing of both strings in the loop within bounds.
  if (trimmed.size() != kSettingsSectionLine.size()) return false;
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    // Folds ASCII letters only and so does not depend on the locale; other bytes must match
    // exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(trimmed[i]) != lower(kSettingsSectionLine[i])) return false;
  }
  return true;
}

DataSetSettings ReadSettingsTail(const std::vector<std::string>& lines, std::int32_t vertexCount) {
  DataSetSettings settings;
  // The line of each single key read.
  std::vector<std::pair<std::string_view, std::size_t>> given;
  const auto lineOf = [&given](std::string_view key) -> std::optional<std::size_t> {
    for (const auto& [name, line] : given) {
      if (name == key) return line;
    }
    return std::nullopt;
  };
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    // A blank line is skipped but still counted, so index stays the position in lines that
    // SettingsLineError reports.
    if (Trimmed(line).empty()) continue;
    try {
      // Only the first '=' separates, so a value may hold more of them: "point=a=b;1;2" gives a
      // point named "a=b".
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos) {
        throw Error("строка «" + Shown(Trimmed(line)) +
                    "» не вида «ключ=значение», как пишет программа в разделе [Mirvel].");
      }
      const std::string_view key = Trimmed(line.substr(0, equals));
      const std::string_view value = Trimmed(line.substr(equals + 1));
      const auto single = std::find(std::begin(kSingleKeys), std::end(kSingleKeys), key);
      if (single != std::end(kSingleKeys)) {
        if (lineOf(key)) {
          throw Error("ключ «" + std::string(key) +
                      "» задан второй раз: каждый ключ, кроме point и sigma_side, задаётся "
                      "один раз.");
        }
        // Recorded for keys in kSingleKeys alone; point and sigma_side may repeat and have their
        // own limits in their branches.
        given.emplace_back(*single, index);
      }
      if (key == kDistributionKey) {
        const std::optional<LinearMisclosureRule> rule = LinearMisclosureRuleNamed(value);
        if (!rule) {
          throw Error("правило распределения «" + Shown(value) +
                      "» неизвестно: ожидается equal или proportional.");
        }
        settings.Distribution = *rule;
      } else if (key == kClassKey) {
        const std::optional<int> denominator = SmallWholeNumber(value);
        if (!denominator || !IsToleranceClass(*denominator)) {
          throw Error("допуск «" + Shown(value) + "» неизвестен: ожидается 1000, 2000 или 3000.");
        }
        settings.ToleranceClass = *denominator;
      } else if (key == kKindKey) {
        const std::optional<TraverseKind> kind = TraverseKindNamed(value);
        if (!kind) {
          throw Error("вид хода «" + Shown(value) +
                      "» неизвестен: ожидается closed, linked или hanging.");
        }
        settings.Kind = *kind;
      } else if (key == kAnglesKey) {
        const std::optional<AngleSide> side = AngleSideNamed(value);
        if (!side) {
          throw Error("сторона углов «" + Shown(value) + "» неизвестна: ожидается right или left.");
        }
        settings.Angles = *side;
      } else if (key == kEndKey) {
        settings.End = EndPointOf(key, value);
      } else if (key == kEndOrientationKey) {
        settings.EndOrientation = EndPointOf(key, value);
      } else if (key == kSigmaAngleKey) {
        settings.Sigmas.AngleSeconds = AngleSigmaOf(value);
      } else if (key == kSigmaDistanceKey) {
        ReadDistanceSigmas(settings.Sigmas, value);
      } else if (key == kSigmaSideKey) {
        const SideSigma own = SideSigmaOf(value, vertexCount);
        // Compared by number, not by text, so "3;0.01" and "03;0.02" clash as the same side.
        for (const SideSigma& before : settings.Sigmas.Sides) {
          if (before.Side == own.Side) {
            throw Error("СКО стороны " + std::to_string(own.Side) +
                        " задано второй раз: у стороны одна строка sigma_side.");
          }
        }
        settings.Sigmas.Sides.push_back(own);
      } else if (key == kPointKey) {
        // Tested before the value is parsed, so a line over the limit is refused for the count
        // even if it is malformed too.
        if (settings.Points.size() >= static_cast<std::size_t>(kMaxDesignPoints)) {
          throw Error("точка " + std::to_string(kMaxDesignPoints + 1) +
                      ": набор данных держит не больше " + std::to_string(kMaxDesignPoints) +
                      " точек.");
        }
        // Takes the untrimmed text, unlike the other keys: PointFromFileValue trims the numbers
        // but keeps blanks around the name, which would otherwise change on being read back.
        settings.Points.push_back(PointFromFileValue(line.substr(equals + 1)));
      } else {
        throw Error("ключ «" + Shown(key) +
                    "» неизвестен этой версии программы (файл записан более новой версией или "
                    "с ошибкой); допустимы ключи " +
                    kKnownKeysText + ".");
      }
    } catch (const SettingsLineError&) {
      // SettingsLineError derives from Error, so this handler has to come first; in the other
      // order the next one would replace the line it already carries.
      throw;
    } catch (const Error& error) {
      // The helpers do not know which line they are reading; the index is added here.
      throw SettingsLineError(index, error.what());
    }
  }
  // What only the whole tail tells.
  if (settings.Kind == TraverseKind::Linked) {
    // The dereference relies on Closed being the default: Kind can be Linked only if a kind line
    // was read, and that line was recorded.
    const std::size_t kindLine = *lineOf(kKindKey);
    if (!settings.End) {
      throw SettingsLineError(
          kindLine, "разомкнутый ход без координат конечного пункта C (строка «end=X;Y»).");
    }
    if (!settings.EndOrientation) {
      throw SettingsLineError(kindLine,
                              "разомкнутый ход без координат ориентирного пункта D (строка "
                              "«end_orientation=X;Y»).");
    }
  } else {
    for (const std::string_view key : {kEndKey, kEndOrientationKey}) {
      // Looks at the lines given rather than at settings, since the position is needed for the
      // error. With both keys present the end line is the one blamed.
      if (const std::optional<std::size_t> line = lineOf(key)) {
        throw SettingsLineError(*line,
                                "координаты C и D (end, end_orientation) задаются только у "
                                "разомкнутого хода (kind=linked).");
      }
    }
  }
  return settings;
}

// The order of the lines is fixed, so equal settings give the same text while the decimal
// separator stays the same. Each value is written in the form its helper in ReadSettingsTail
// accepts.
std::vector<std::string> SettingsLines(const DataSetSettings& settings, std::int32_t vertexCount) {
  std::vector<std::string> lines;
  if (settings.Distribution != kDefaultLinearMisclosureRule) {
    lines.push_back(std::string(kDistributionKey) + "=" +
                    std::string(LinearMisclosureRuleName(settings.Distribution)));
  }
  if (settings.ToleranceClass != kDefaultToleranceClass) {
    lines.push_back(std::string(kClassKey) + "=" + std::to_string(settings.ToleranceClass));
  }
  if (settings.Kind != TraverseKind::Closed) {
    lines.push_back(std::string(kKindKey) + "=" + std::string(TraverseKindName(settings.Kind)));
  }
  if (settings.Angles != AngleSide::Right) {
    lines.push_back(std::string(kAnglesKey) + "=" + std::string(AngleSideName(settings.Angles)));
  }
  // The reader refuses these keys for any other kind, so points kept in memory for a closed or
  // hanging traverse must not be written.
  if (settings.Kind == TraverseKind::Linked) {
    if (settings.End) lines.push_back(EndPointLine(kEndKey, *settings.End));
    if (settings.EndOrientation) {
      lines.push_back(EndPointLine(kEndOrientationKey, *settings.EndOrientation));
    }
  }
  const MeasurementSigmas& sigmas = settings.Sigmas;
  if (sigmas.AngleSeconds != kDefaultSigmaAngleSeconds) {
    lines.push_back(std::string(kSigmaAngleKey) + "=" + NumberText(sigmas.AngleSeconds));
  }
  // One line carries both numbers, so a change in either writes both: a = 5 with b at its default
  // of 10 gives "sigma_distance=5;10".
  if (sigmas.DistanceMm != kDefaultSigmaDistanceMm ||
      sigmas.DistanceMmPerKm != kDefaultSigmaDistanceMmPerKm) {
    lines.push_back(std::string(kSigmaDistanceKey) + "=" + NumberText(sigmas.DistanceMm) + ";" +
                    NumberText(sigmas.DistanceMmPerKm));
  }
  for (const SideSigma& side : sigmas.Sides) {
    // With 10 vertices an entry for side 12 is passed over; written out, it would make
    // ReadSettingsTail refuse the file.
    if (side.Side > vertexCount) continue;
    lines.push_back(std::string(kSigmaSideKey) + "=" + std::to_string(side.Side) + ";" +
                    NumberText(side.Metres));
  }
  for (const DesignPoint& point : settings.Points) {
    lines.push_back(std::string(kPointKey) + "=" + PointFileValue(point));
  }
  // The section line goes in last, once it is known that something follows it. If the only
  // departure from the defaults was a skipped side, the result stays empty and no tail is written.
  if (!lines.empty()) lines.insert(lines.begin(), std::string(kSettingsSectionLine));
  return lines;
}

}  // namespace mirvel
