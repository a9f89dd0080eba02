#include "core/data_set_settings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/checked_math.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace mirvel {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The key of a "key=value" line, blanks around it ignored; a line without "=" has none.
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Trimmed(line.substr(0, equals));
}

// "X;Y" of an end point: two numbers (either decimal separator, blanks around them).
GroundPoint EndPointOf(std::string_view key, std::string_view value) {
  const std::size_t semicolon = value.find(';');
  if (semicolon != std::string_view::npos && value.find(';', semicolon + 1) == value.npos) {
    try {
      return GroundPoint{TextToNumber(Trimmed(value.substr(0, semicolon))),
                         TextToNumber(Trimmed(value.substr(semicolon + 1)))};
    } catch (const Error&) {
      // Told below, with the key.
    }
  }
  throw Error("координаты «" + std::string(key) + "=" + std::string(value) +
              "» не читаются: ожидаются два числа X;Y.");
}

std::string EndPointLine(std::string_view key, const GroundPoint& point) {
  std::string line(key);
  line += '=';
  AppendNumberText(line, point.X);
  line += ';';
  AppendNumberText(line, point.Y);
  return line;
}

void ForgetKeptKey(std::vector<std::string>& lines, std::string_view key) {
  std::erase_if(lines, [key](const std::string& line) { return KeyOf(line) == key; });
}

std::optional<double> NumberOf(std::string_view text) {
  try {
    return TextToNumber(Trimmed(text));
  } catch (const Error&) {
    return std::nullopt;
  }
}

// The two parts of "first;second", each trimmed; none without the ';'.
std::optional<std::pair<std::string_view, std::string_view>> PairOf(std::string_view value) {
  const std::size_t semicolon = value.find(';');
  if (semicolon == std::string_view::npos) return std::nullopt;
  return std::pair{Trimmed(value.substr(0, semicolon)), Trimmed(value.substr(semicolon + 1))};
}

// A deviation's line into the sigmas; false when its value does not read or is not
// allowed (the line is then kept as it was).
bool ReadSigmaLine(MeasurementSigmas& sigmas, std::string_view key, std::string_view value) {
  if (key == kSigmaAngleKey) {
    const std::optional<double> seconds = NumberOf(value);
    if (!seconds || !(*seconds > 0)) return false;
    sigmas.AngleSeconds = *seconds;
    return true;
  }
  const auto parts = PairOf(value);
  if (!parts) return false;
  if (key == kSigmaDistanceKey) {
    const std::optional<double> a = NumberOf(parts->first);
    const std::optional<double> b = NumberOf(parts->second);
    if (!a || !b || *a < 0 || *b < 0 || (*a == 0 && *b == 0)) return false;
    sigmas.DistanceMm = *a;
    sigmas.DistanceMmPerKm = *b;
    return true;
  }
  std::int32_t side = 0;
  try {
    side = TextToInteger(parts->first);
  } catch (const Error&) {
    return false;
  }
  const std::optional<double> metres = NumberOf(parts->second);
  if (side < 1 || !metres || !(*metres > 0)) return false;
  std::erase_if(sigmas.Sides, [side](const SideSigma& own) { return own.Side == side; });
  sigmas.Sides.push_back({side, *metres});
  return true;
}

}  // namespace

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

double SideSigmaMetres(const MeasurementSigmas& sigmas, std::int32_t side, double length) {
  for (auto own = sigmas.Sides.rbegin(); own != sigmas.Sides.rend(); ++own) {
    if (own->Side == side) return own->Metres;
  }
  // Millimetres per kilometre times kilometres: b * D / 1000 millimetres.
  constexpr long double kMetresPerKilometre = 1000;
  constexpr long double kMillimetresPerMetre = 1000;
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
  return kKindClosed;
}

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

void DataSetSettings::SetDistribution(LinearMisclosureRule rule) {
  Distribution = rule;
  ForgetKeptKey(KeptLines, kDistributionKey);
}

void ReadSettingsLine(DataSetSettings& settings, std::string_view line) {
  if (Trimmed(line).empty()) return;
  if (KeyOf(line) == kPointKey &&
      settings.Points.size() < static_cast<std::size_t>(kMaxDesignPoints)) {
    try {
      settings.Points.push_back(PointFromFileValue(line.substr(line.find('=') + 1)));
      return;
    } catch (const Error&) {
      // Not a point this program reads: kept below, as any line it does not know.
    }
  }
  const std::optional<std::string_view> key = KeyOf(line);
  if (key == kSigmaAngleKey || key == kSigmaDistanceKey || key == kSigmaSideKey) {
    if (ReadSigmaLine(settings.Sigmas, *key, line.substr(line.find('=') + 1))) return;
    // A deviation that does not read: the default (or the one read before) stays, and
    // the line is given back on saving.
    settings.KeptLines.emplace_back(line);
    return;
  }
  if (key == kKindKey || key == kAnglesKey || key == kEndKey || key == kEndOrientationKey) {
    const std::string_view value = Trimmed(line.substr(line.find('=') + 1));
    if (key == kKindKey) {
      const std::optional<TraverseKind> kind = TraverseKindNamed(value);
      if (!kind) {
        throw Error("вид хода «" + std::string(value) +
                    "» неизвестен: ожидается closed, linked или hanging.");
      }
      settings.Kind = *kind;
    } else if (key == kAnglesKey) {
      const std::optional<AngleSide> side = AngleSideNamed(value);
      if (!side) {
        throw Error("сторона углов «" + std::string(value) +
                    "» неизвестна: ожидается right или left.");
      }
      settings.Angles = *side;
    } else if (key == kEndKey) {
      settings.End = EndPointOf(*key, value);
    } else {
      settings.EndOrientation = EndPointOf(*key, value);
    }
    return;
  }
  if (key == kDistributionKey) {
    const std::string_view value = Trimmed(line.substr(line.find('=') + 1));
    if (const std::optional<LinearMisclosureRule> rule = LinearMisclosureRuleNamed(value)) {
      settings.SetDistribution(*rule);
      return;
    }
    // A rule this program does not know: computed by the default here, and given back
    // on saving unless the user chooses a rule.
    settings.Distribution = kDefaultLinearMisclosureRule;
  }
  settings.KeptLines.emplace_back(line);
}

bool IsKindLine(std::string_view line) { return KeyOf(line) == kKindKey; }

void CheckSettingsComplete(const DataSetSettings& settings) {
  if (settings.Kind != TraverseKind::Linked) return;
  if (!settings.End) {
    throw Error("разомкнутый ход без координат конечного пункта C (строка «end=X;Y»).");
  }
  if (!settings.EndOrientation) {
    throw Error(
        "разомкнутый ход без координат ориентирного пункта D (строка «end_orientation=X;Y»).");
  }
}

std::size_t UnreadPointLines(const DataSetSettings& settings) {
  std::size_t unread = 0;
  for (const std::string& line : settings.KeptLines) {
    if (KeyOf(line) == kPointKey) ++unread;
  }
  return unread;
}

std::vector<std::string> SettingsLines(const DataSetSettings& settings) {
  std::vector<std::string> lines;
  if (settings.Distribution != kDefaultLinearMisclosureRule) {
    lines.push_back(std::string(kDistributionKey) + "=" +
                    std::string(LinearMisclosureRuleName(settings.Distribution)));
  }
  if (settings.Kind != TraverseKind::Closed) {
    lines.push_back(std::string(kKindKey) + "=" + std::string(TraverseKindName(settings.Kind)));
  }
  if (settings.Angles != AngleSide::Right) {
    lines.push_back(std::string(kAnglesKey) + "=" + std::string(AngleSideName(settings.Angles)));
  }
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
  if (sigmas.DistanceMm != kDefaultSigmaDistanceMm ||
      sigmas.DistanceMmPerKm != kDefaultSigmaDistanceMmPerKm) {
    lines.push_back(std::string(kSigmaDistanceKey) + "=" + NumberText(sigmas.DistanceMm) + ";" +
                    NumberText(sigmas.DistanceMmPerKm));
  }
  for (const SideSigma& side : sigmas.Sides) {
    lines.push_back(std::string(kSigmaSideKey) + "=" + std::to_string(side.Side) + ";" +
                    NumberText(side.Metres));
  }
  for (const DesignPoint& point : settings.Points) {
    lines.push_back(std::string(kPointKey) + "=" + PointFileValue(point));
  }
  lines.insert(lines.end(), settings.KeptLines.begin(), settings.KeptLines.end());
  if (!lines.empty()) lines.insert(lines.begin(), std::string(kSettingsSectionLine));
  return lines;
}

}  // namespace mirvel
