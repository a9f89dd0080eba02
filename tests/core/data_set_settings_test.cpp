// The settings of a data set as the tail of its source-data file: reading lines,
// keeping what is unknown, and writing nothing for a data set at its defaults.

#include "core/data_set_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/core_test_support.h"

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

// The a priori deviations of the least squares: read, checked, written only when not the
// defaults, given back as they were when they do not read.
TEST(DataSetSettings, MeasurementSigmas) {
  const SeparatorScope comma(",");
  struct Case {
    const char* name;
    Lines tail;
    MeasurementSigmas sigmas;
    Lines kept;
    Lines written;
  } cases[] = {
      {"the defaults written out", {"sigma_angle=30", "sigma_distance=10;10"}, {}, {}, {}},
      {"every key",
       {"sigma_angle=5", "sigma_distance = 2.5 ; 2", "sigma_side=3;0,004", "sigma_side=1;0.01"},
       {5, 2.5, 2, {{3, 0.004}, {1, 0.01}}},
       {},
       {"[Mirvel]", "sigma_angle=5", "sigma_distance=2,5;2", "sigma_side=3;0,004",
        "sigma_side=1;0,01"}},
      {"a side given twice: the last one",
       {"sigma_side=2;0,004", "sigma_side=2;0,006"},
       {30, 10, 10, {{2, 0.006}}},
       {},
       {"[Mirvel]", "sigma_side=2;0,006"}},
      {"a rule of only a part per kilometre",
       {"sigma_distance=0;20"},
       {30, 0, 20, {}},
       {},
       {"[Mirvel]", "sigma_distance=0;20"}},
      {"values that do not read are kept",
       {"sigma_angle=0", "sigma_angle=-5", "sigma_angle=тридцать", "sigma_distance=10",
        "sigma_distance=0;0", "sigma_distance=-1;5", "sigma_side=0;0,01", "sigma_side=2;0",
        "sigma_side=x;1", "sigma_side=2"},
       {},
       {"sigma_angle=0", "sigma_angle=-5", "sigma_angle=тридцать", "sigma_distance=10",
        "sigma_distance=0;0", "sigma_distance=-1;5", "sigma_side=0;0,01", "sigma_side=2;0",
        "sigma_side=x;1", "sigma_side=2"},
       {"[Mirvel]", "sigma_angle=0", "sigma_angle=-5", "sigma_angle=тридцать", "sigma_distance=10",
        "sigma_distance=0;0", "sigma_distance=-1;5", "sigma_side=0;0,01", "sigma_side=2;0",
        "sigma_side=x;1", "sigma_side=2"}},
      // A value that does not read leaves the one read before.
      {"a good value then a bad one",
       {"sigma_angle=10", "sigma_angle=1e999"},
       {10, 10, 10, {}},
       {"sigma_angle=1e999"},
       {"[Mirvel]", "sigma_angle=10", "sigma_angle=1e999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataSetSettings settings = Read(c.tail);
    EXPECT_EQ(settings.Sigmas, c.sigmas);
    EXPECT_EQ(settings.KeptLines, c.kept);
    const Lines written = SettingsLines(settings);
    EXPECT_EQ(written, c.written);
    if (!written.empty()) {
      EXPECT_EQ(Read(Lines(written.begin() + 1, written.end())), settings);
    }
  }
}

TEST(DataSetSettings, SideSigmaByTheRuleOrItsOwn) {
  MeasurementSigmas sigmas;
  // 10 mm + 10 mm/km * 0.25 km.
  EXPECT_DOUBLE_EQ(SideSigmaMetres(sigmas, 1, 250), 0.0125);
  sigmas.Sides = {{2, 0.003}};
  EXPECT_DOUBLE_EQ(SideSigmaMetres(sigmas, 2, 250), 0.003);
  EXPECT_DOUBLE_EQ(SideSigmaMetres(sigmas, 3, 0), 0.01);
}

// The kind of traverse, its angle side and the known points C and D of a linked one.
TEST(DataSetSettings, KindAnglesAndEndPoints) {
  const SeparatorScope comma(",");
  const DataSetSettings linked = Read({"kind=linked", "angles=left", "end=6010,58;5627.39",
                                       " end_orientation = 6298,7 ; 5901,64 "});
  EXPECT_EQ(linked.Kind, TraverseKind::Linked);
  EXPECT_EQ(linked.Angles, AngleSide::Left);
  EXPECT_EQ(linked.End, (GroundPoint{6010.58, 5627.39}));
  EXPECT_EQ(linked.EndOrientation, (GroundPoint{6298.7, 5901.64}));
  EXPECT_TRUE(linked.KeptLines.empty());
  EXPECT_NO_THROW(CheckSettingsComplete(linked));
  EXPECT_EQ(SettingsLines(linked),
            (Lines{"[Mirvel]", "kind=linked", "angles=left", "end=6010,58;5627,39",
                   "end_orientation=6298,7;5901,64"}));
  // A closed traverse with right angles writes neither key, nor C and D.
  DataSetSettings closed = linked;
  closed.Kind = TraverseKind::Closed;
  closed.Angles = AngleSide::Right;
  EXPECT_EQ(SettingsLines(closed), Lines{});
  EXPECT_EQ(SettingsLines(Read({"kind=hanging"})), (Lines{"[Mirvel]", "kind=hanging"}));

  struct Case {
    const char* name;
    Lines tail;
    const char* error;
  };
  const Case faults[] = {
      {"unknown kind",
       {"kind=spiral"},
       "вид хода «spiral» неизвестен: ожидается closed, linked или hanging."},
      {"unknown side", {"angles=up"}, "сторона углов «up» неизвестна: ожидается right или left."},
      {"end not a number",
       {"end=1;x"},
       "координаты «end=1;x» не читаются: ожидаются два числа X;Y."},
      {"end of one number",
       {"end_orientation=5"},
       "координаты «end_orientation=5» не читаются: ожидаются два числа X;Y."},
      {"end of three numbers",
       {"end=1;2;3"},
       "координаты «end=1;2;3» не читаются: ожидаются два числа X;Y."},
      {"linked without C",
       {"kind=linked", "end_orientation=1;2"},
       "разомкнутый ход без координат конечного пункта C (строка «end=X;Y»)."},
      {"linked without D",
       {"end=1;2", "kind=linked"},
       "разомкнутый ход без координат ориентирного пункта D (строка «end_orientation=X;Y»)."},
  };
  for (const Case& c : faults) {
    EXPECT_EQ(ErrorText([&] { CheckSettingsComplete(Read(c.tail)); }), c.error) << c.name;
  }
  EXPECT_TRUE(IsKindLine(" kind =linked"));
  EXPECT_FALSE(IsKindLine("kinds=linked"));
}

}  // namespace
}  // namespace mirvel
