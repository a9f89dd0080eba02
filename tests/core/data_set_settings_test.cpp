// The settings of a data set as the tail of its source-data file: reading lines,
// keeping what is unknown, and writing nothing for a data set at its defaults.

#include "core/data_set_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirvel {
namespace {

using Lines = std::vector<std::string>;

DataSetSettings Read(const Lines& lines) {
  DataSetSettings settings;
  for (const std::string& line : lines) ReadSettingsLine(settings, line);
  return settings;
}

struct ReadCase {
  const char* name;
  Lines tail;  // the lines after "[Mirvel]"
  LinearMisclosureRule rule;
  Lines kept;
  Lines written;  // the tail written back, "[Mirvel]" included
};

const ReadCase kReadCases[] = {
    {"nothing", {}, LinearMisclosureRule::Equal, {}, {}},
    {"proportional",
     {"distribution=proportional"},
     LinearMisclosureRule::Proportional,
     {},
     {"[Mirvel]", "distribution=proportional"}},
    // The default is not written: the file is as it was before there were settings.
    {"equal written out", {"distribution=equal"}, LinearMisclosureRule::Equal, {}, {}},
    {"blanks around key and value",
     {" distribution = proportional\t"},
     LinearMisclosureRule::Proportional,
     {},
     {"[Mirvel]", "distribution=proportional"}},
    {"the last one wins",
     {"distribution=proportional", "distribution=equal"},
     LinearMisclosureRule::Equal,
     {},
     {}},
    {"unknown keys kept in order, empty lines dropped",
     {"station=1;100,5;200", "", "  ", "distribution=proportional", "заметка=полевой журнал",
      "no equals sign"},
     LinearMisclosureRule::Proportional,
     {"station=1;100,5;200", "заметка=полевой журнал", "no equals sign"},
     {"[Mirvel]", "distribution=proportional", "station=1;100,5;200", "заметка=полевой журнал",
      "no equals sign"}},
    // A rule of a newer program: computed by the default, given back when saved.
    {"unknown rule",
     {"distribution=proportional", "distribution=weighted"},
     LinearMisclosureRule::Equal,
     {"distribution=weighted"},
     {"[Mirvel]", "distribution=weighted"}},
    {"known rule after an unknown one",
     {"distribution=weighted", "distribution=proportional"},
     LinearMisclosureRule::Proportional,
     {},
     {"[Mirvel]", "distribution=proportional"}},
    {"case matters",
     {"Distribution=Proportional"},
     LinearMisclosureRule::Equal,
     {"Distribution=Proportional"},
     {"[Mirvel]", "Distribution=Proportional"}},
};

TEST(DataSetSettings, ReadKeepAndWriteBack) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const DataSetSettings settings = Read(c.tail);
    EXPECT_EQ(settings.Distribution, c.rule);
    EXPECT_EQ(settings.KeptLines, c.kept);
    const Lines written = SettingsLines(settings);
    EXPECT_EQ(written, c.written);
    // What is written reads back as the same settings.
    if (!written.empty()) {
      EXPECT_EQ(written.front(), "[Mirvel]");
      EXPECT_EQ(Read(Lines(written.begin() + 1, written.end())), settings);
    }
  }
}

TEST(DataSetSettings, PointsInOrderWithTheirNames) {
  const DataSetSettings settings =
      Read({"point=Угол дома;9619,14;9076,78", "заметка=журнал", "point=;100.5;-2", "point=a;b;1;2",
            "point=не точка", "point = Колышек ; 1 ; 2", "point=b;1e400;0", "point=c;inf;0",
            "point=d;1;nan", "point=e;1;"});
  ASSERT_EQ(settings.Points.size(), 4u);
  EXPECT_EQ(settings.Points[0], (DesignPoint{"Угол дома", 9619.14, 9076.78}));
  EXPECT_EQ(settings.Points[1], (DesignPoint{"", 100.5, -2}));
  // The name is everything before the last two columns, ';' and blanks included.
  EXPECT_EQ(settings.Points[2], (DesignPoint{"a;b", 1, 2}));
  EXPECT_EQ(settings.Points[3], (DesignPoint{" Колышек ", 1, 2}));
  // A point line that does not read (no inf or NaN, nothing beyond a double) is kept and
  // given back.
  EXPECT_EQ(settings.KeptLines, (Lines{"заметка=журнал", "point=не точка", "point=b;1e400;0",
                                       "point=c;inf;0", "point=d;1;nan", "point=e;1;"}));
  const Lines written = SettingsLines(settings);
  EXPECT_EQ(written,
            (Lines{"[Mirvel]", "point=Угол дома;9619,14;9076,78", "point=;100,5;-2",
                   "point=a;b;1;2", "point= Колышек ;1;2", "заметка=журнал", "point=не точка",
                   "point=b;1e400;0", "point=c;inf;0", "point=d;1;nan", "point=e;1;"}));
  EXPECT_EQ(Read(Lines(written.begin() + 1, written.end())), settings);
}

TEST(DataSetSettings, NoMoreThan300PointsTheRestKept) {
  Lines tail;
  for (int p = 1; p <= kMaxDesignPoints + 2; ++p) {
    tail.push_back("point=;" + std::to_string(p) + ";0");
  }
  const DataSetSettings settings = Read(tail);
  EXPECT_EQ(settings.Points.size(), static_cast<std::size_t>(kMaxDesignPoints));
  EXPECT_EQ(settings.KeptLines, (Lines{"point=;301;0", "point=;302;0"}));
  // Saved again, every line is there, in order.
  const Lines written = SettingsLines(settings);
  EXPECT_EQ(Lines(written.begin() + 1, written.end()), tail);
}

TEST(DataSetSettings, ChoosingARuleReplacesAKeptOne) {
  DataSetSettings settings = Read({"distribution=weighted", "point=1;0;0"});
  settings.SetDistribution(LinearMisclosureRule::Proportional);
  EXPECT_EQ(SettingsLines(settings),
            (Lines{"[Mirvel]", "distribution=proportional", "point=1;0;0"}));
  settings.SetDistribution(LinearMisclosureRule::Equal);
  EXPECT_EQ(SettingsLines(settings), (Lines{"[Mirvel]", "point=1;0;0"}));
  EXPECT_EQ(SettingsLines(DataSetSettings{}), Lines{});
}

}  // namespace
}  // namespace mirvel
