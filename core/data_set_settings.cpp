#include "core/data_set_settings.h"

#include <algorithm>

#include "core/errors.h"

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
  if (KeyOf(line) == kDistributionKey) {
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
  for (const DesignPoint& point : settings.Points) {
    lines.push_back(std::string(kPointKey) + "=" + PointFileValue(point));
  }
  lines.insert(lines.end(), settings.KeptLines.begin(), settings.KeptLines.end());
  if (!lines.empty()) lines.insert(lines.begin(), std::string(kSettingsSectionLine));
  return lines;
}

}  // namespace mirvel
