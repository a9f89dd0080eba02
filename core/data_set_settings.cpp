#include "core/data_set_settings.h"

#include <algorithm>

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
  for (const DesignPoint& point : settings.Points) {
    lines.push_back(std::string(kPointKey) + "=" + PointFileValue(point));
  }
  lines.insert(lines.end(), settings.KeptLines.begin(), settings.KeptLines.end());
  if (!lines.empty()) lines.insert(lines.begin(), std::string(kSettingsSectionLine));
  return lines;
}

}  // namespace mirvel
