#pragma once
// The settings that belong to one data set and travel with it in its source-data
// file: the rule by which the linear misclosure is shared out over the sides, the
// design points to be set out from the traverse, and whatever entries a newer program
// wrote that this one does not know (kept as they were, so saving gives them back).
//
// In the file they follow the data lines as a tail: a line "[Mirvel]", then one line
// "key=value" per setting. A data set whose settings are all at their defaults and
// that has no point and kept nothing has no tail, so its file is what it always was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_points.h"

namespace mirvel {

// How the corrections of the coordinate increments share out the linear misclosure:
// Equal gives every side -f / N; Proportional gives side i -f * d_i / P, the rule of
// the Russian textbooks (d_i its length, P the perimeter).
enum class LinearMisclosureRule { Equal, Proportional };

inline constexpr LinearMisclosureRule kDefaultLinearMisclosureRule = LinearMisclosureRule::Equal;

// The line that opens the tail, and the key of the rule with its two values.
inline constexpr std::string_view kSettingsSectionLine = "[Mirvel]";
inline constexpr std::string_view kDistributionKey = "distribution";
inline constexpr std::string_view kDistributionEqual = "equal";
inline constexpr std::string_view kDistributionProportional = "proportional";
// The key of a design point, one line a point in their order: "point=name;X;Y".
inline constexpr std::string_view kPointKey = "point";

// The rule's name in files and on the command line ("equal", "proportional"), and back.
std::string_view LinearMisclosureRuleName(LinearMisclosureRule rule);
std::optional<LinearMisclosureRule> LinearMisclosureRuleNamed(std::string_view name);
// The rule as the surveyor reads it (UTF-8): "поровну", "пропорционально длинам сторон".
std::string_view LinearMisclosureRuleTitle(LinearMisclosureRule rule);

struct DataSetSettings {
  LinearMisclosureRule Distribution = kDefaultLinearMisclosureRule;
  // The design points set out from the traverse (the plan's user points), in order, at
  // most kMaxDesignPoints.
  std::vector<DesignPoint> Points;
  // Lines of the tail this program does not understand, in file order, as read (UTF-8):
  // unknown keys, and known keys with a value it does not know.
  std::vector<std::string> KeptLines;

  // Chosen by the user: replaces any kept line of the same key, which would otherwise
  // contradict the choice in the saved file.
  void SetDistribution(LinearMisclosureRule rule);

  bool operator==(const DataSetSettings&) const = default;
};

// One line of the tail after "[Mirvel]" (without its line end) into the settings. A
// known key with a known value sets it, the last one read winning; a point line adds its
// point while there is room; any other line that is not empty is kept, a point line that
// does not read or finds no room too (so that saving gives it back). Never fails: a file
// from a newer program still loads.
void ReadSettingsLine(DataSetSettings& settings, std::string_view line);

// The point lines of the tail that were not read into Points (no room left, or not a
// point this program reads): they are among KeptLines.
std::size_t UnreadPointLines(const DataSetSettings& settings);

// The tail to be written after the data lines: empty when every setting is at its
// default, there is no point and nothing was kept; otherwise "[Mirvel]", the settings
// that differ from their defaults, the points in order, then the kept lines.
std::vector<std::string> SettingsLines(const DataSetSettings& settings);

}  // namespace mirvel
