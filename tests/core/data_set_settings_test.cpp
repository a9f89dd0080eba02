// The settings of a data set as the tail of its source-data file: one strict grammar
// that reads every key the program writes and refuses anything else naming the line,
// and writing nothing for a data set at its defaults.

#include "core/data_set_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

using Lines = std::vector<std::string>;

// A traverse of five grid rows, as the tails below are read for.
constexpr std::int32_t kRows = 5;

// Reads a tail for a traverse of kRows rows, which is why sides 1 to 5 are the ones accepted
// below. The lines are those after the section line; a refused one comes out as a
// SettingsLineError.
DataSetSettings Read(const Lines& lines) { return ReadSettingsTail(lines, kRows); }

// A linked traverse is refused without both C and D, so End and EndOrientation are set together.
DataSetSettings Linked() {
  DataSetSettings settings;
  settings.Kind = TraverseKind::Linked;
  settings.End = GroundPoint{6010.58, 5627.39};
  settings.EndOrientation = GroundPoint{6298.7, 5901.64};
  return settings;
}

// Every accepted tail gives its settings, and writing them gives the lines the program
// writes, which read back to the same settings.
TEST(DataSetSettings, ReadAndWrittenBack) {
  // Numbers are written with the current decimal separator, so the expected lines hold commas.
  // Reading takes a point as well: 5627.39 in a tail is written back as 5627,39.
  const SeparatorScope comma(",");
  struct Case {
    const char* name;
    Lines tail;  // the lines after "[Mirvel]"
    DataSetSettings settings;
    Lines written;  // the tail written back, "[Mirvel]" included
  };
  // Each of these starts from the defaults and changes just what its case is about, so the
  // comparison also shows that the other settings were left alone.
  DataSetSettings proportional;
  proportional.Distribution = LinearMisclosureRule::Proportional;
  DataSetSettings strict;
  strict.ToleranceClass = 3000;
  DataSetSettings sigmas;
  // In order: seconds for the angle, millimetres, millimetres per kilometre, then the sides with a
  // deviation of their own in metres. Side 3 stands before side 1 on purpose: the order of the
  // lines is kept on writing back.
  sigmas.Sigmas = {5, 2.5, 2, {{3, 0.004}, {1, 0.01}}};
  DataSetSettings perKilometre;
  // 30 is the default for the angle, so no sigma_angle line is written. A zero first part is
  // allowed as long as the second is not zero too.
  perKilometre.Sigmas = {30, 0, 20, {}};
  // The tail gives angles before kind, but kind is written first: the order of these two keys does
  // not follow the file read.
  DataSetSettings hangingLeft;
  hangingLeft.Kind = TraverseKind::Hanging;
  hangingLeft.Angles = AngleSide::Left;
  DataSetSettings points;
  // A name may be empty. Blanks after '=' belong to the name, unlike with the other keys, while
  // those around the numbers are dropped: " Колышек ; 1 ; 2" is written back as " Колышек ;1;2".
  points.Points = {
      {"Угол дома", 9619.14, 9076.78}, {"", 100.5, -2}, {"a;b", 1, 2}, {" Колышек ", 1, 2}};
  const Case cases[] = {
      {"nothing", {}, {}, {}},
      {"blank lines only", {"", " \t"}, {}, {}},
      {"proportional",
       {"distribution=proportional"},
       proportional,
       {"[Mirvel]", "distribution=proportional"}},
      // The defaults are not written: the file is as it was before there were settings.
      {"the defaults written out",
       {"distribution=equal", "class=2000", "kind=closed", "angles=right", "sigma_angle=30",
        "sigma_distance=10;10"},
       {},
       {}},
      {"a class", {"class=3000"}, strict, {"[Mirvel]", "class=3000"}},
      {"blanks around key and value",
       {" distribution = proportional\t"},
       proportional,
       {"[Mirvel]", "distribution=proportional"}},
      {"every deviation",
       {"sigma_angle=5", "sigma_distance = 2.5 ; 2", "sigma_side=3;0,004", "", "sigma_side=1;0.01"},
       sigmas,
       {"[Mirvel]", "sigma_angle=5", "sigma_distance=2,5;2", "sigma_side=3;0,004",
        "sigma_side=1;0,01"}},
      {"a rule of only a part per kilometre",
       {"sigma_distance=0;20"},
       perKilometre,
       {"[Mirvel]", "sigma_distance=0;20"}},
      {"linked",
       {"kind=linked", "end=6010,58;5627.39", " end_orientation = 6298,7 ; 5901,64 "},
       Linked(),
       {"[Mirvel]", "kind=linked", "end=6010,58;5627,39", "end_orientation=6298,7;5901,64"}},
      {"hanging, left angles",
       {"angles=left", "kind=hanging"},
       hangingLeft,
       {"[Mirvel]", "kind=hanging", "angles=left"}},
      // The name is everything before the last two columns, ';' and blanks included.
      {"points in order with their names",
       {"point=Угол дома;9619,14;9076,78", "point=;100.5;-2", "point=a;b;1;2",
        "point= Колышек ; 1 ; 2"},
       points,
       {"[Mirvel]", "point=Угол дома;9619,14;9076,78", "point=;100,5;-2", "point=a;b;1;2",
        "point= Колышек ;1;2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataSetSettings settings = Read(c.tail);
    EXPECT_EQ(settings, c.settings);
    const Lines written = SettingsLines(settings, kRows);
    EXPECT_EQ(written, c.written);
    // Defaults give no lines at all, not even the section line, and begin() + 1 on an empty vector
    // would be undefined. Otherwise the first line is "[Mirvel]", which Read must not be given.
    if (!written.empty()) {
      EXPECT_EQ(Read(Lines(written.begin() + 1, written.end())), settings);
    }
  }
  // A linked traverse turned closed in the window writes neither C nor D.
  DataSetSettings closed = Linked();
  // End and EndOrientation stay filled from Linked(); the kind alone keeps them from being
  // written. Were they written, the tail would be refused on the next reading, since C and D are
  // allowed in a linked traverse only.
  closed.Kind = TraverseKind::Closed;
  EXPECT_EQ(SettingsLines(closed, kRows), Lines{});
}

// What the grammar refuses, each naming its line (from 0 among the tail's lines) and
// saying what is allowed: never a default in place of what the file said.
TEST(DataSetSettings, RefusedLines) {
  const SeparatorScope comma(",");
  struct Case {
    Lines tail;
    // Blank lines count: in {"", "distribution="} the refused line is 1.
    std::size_t line;
    std::string error;
  };
  // The fragments below begin with the closing quote mark because each case supplies the start of
  // the message and the quoted text. A new key changes this list, and with it the end of the
  // unknown-key message.
  const std::string known =
      "допустимы ключи distribution, class, kind, angles, end, end_orientation, sigma_angle, "
      "sigma_distance, sigma_side, point.";
  // Without an '=' the whole line is quoted, as for "kind:linked"; an unknown key is quoted
  // without its value.
  const std::string notKeyValue =
      "» не вида «ключ=значение», как пишет программа в разделе [Mirvel].";
  // A repeat is refused even with the same value, and before the value is looked at:
  // "sigma_angle=1e999" as a second line gives this text, not the one for a bad number.
  const std::string twice =
      "» задан второй раз: каждый ключ, кроме point и sigma_side, задаётся один раз.";
  // nan, inf and the overflowing 1e309 get the same answer as a word that is no number.
  const std::string angle = "» не годится: ожидается число секунд больше 0.";
  const std::string distance =
      "» не годится: ожидаются два числа a;b (мм и мм/км), не отрицательные и не оба равные 0.";
  // A whole number outside 1 to 5, such as 0 or 99, gets an extra clause saying that the traverse
  // has no such side; "x" or "$2" gets this text alone.
  const std::string side =
      "» не годится: ожидаются номер стороны от 1 до 5 и число метров больше 0.";
  // Values are matched with their letter case, so EQUAL is refused, as the key KIND is; the
  // section line is not so strict.
  const std::string rule = "» неизвестно: ожидается equal или proportional.";
  // A long key is cut to its first 40 characters and an ellipsis: of x and a hundred y, x and 39 y
  // remain.
  const std::string unknown =
      "» неизвестен этой версии программы (файл записан более новой "
      "версией или с ошибкой); " +
      known;
  // 1e308 is a readable number, so it is reported as out of bounds, not as unreadable;
  // -100000000,01 oversteps the bound by a centimetre.
  const std::string outside = "» вне пределов: допустимы числа от −100000000 до 100000000 м.";
  // A fault of the tail as a whole is still pinned to one line. A missing C or D is reported at
  // the kind=linked line, 0 in one case and 1 in the other; C and D in a hanging traverse are
  // reported at the end line.
  const Case cases[] = {
      {{"distribution=Proportional"}, 0, "правило распределения «Proportional" + rule},
      {{"distribution=EQUAL"}, 0, "правило распределения «EQUAL" + rule},
      {{"distribution=prop"}, 0, "правило распределения «prop" + rule},
      {{"", "distribution="}, 1, "правило распределения «" + rule},
      {{"distribution=equal", "distribution=equal"}, 1, "ключ «distribution" + twice},
      {{"class=1500"}, 0, "допуск «1500» неизвестен: ожидается 1000, 2000 или 3000."},
      {{"class=1/2000"}, 0, "допуск «1/2000» неизвестен: ожидается 1000, 2000 или 3000."},
      {{"class=3000", "class=3000"}, 1, "ключ «class" + twice},
      {{"kind=spiral"}, 0, "вид хода «spiral» неизвестен: ожидается closed, linked или hanging."},
      {{"KIND=linked"}, 0, "ключ «KIND" + unknown},
      {{"kind:linked"}, 0, "строка «kind:linked" + notKeyValue},
      {{"kind=hanging", "kind=hanging"}, 1, "ключ «kind" + twice},
      {{"angles=up"}, 0, "сторона углов «up» неизвестна: ожидается right или left."},
      {{"angles=left", "angles=right"}, 1, "ключ «angles" + twice},
      {{"kind=linked", "end=1;x", "end_orientation=1;2"},
       1,
       "координаты «end=1;x» не читаются: ожидаются два числа X;Y."},
      {{"end_orientation=5"},
       0,
       "координаты «end_orientation=5» не читаются: ожидаются два числа X;Y."},
      {{"end=1;2;3"}, 0, "координаты «end=1;2;3» не читаются: ожидаются два числа X;Y."},
      {{"end=1e308;1e308"}, 0, "координаты «end=1e308;1e308" + outside},
      {{"end_orientation=0;-100000000,01"},
       0,
       "координаты «end_orientation=0;-100000000,01" + outside},
      {{"kind=linked", "end=1;2", "end=1;2"}, 2, "ключ «end" + twice},
      {{"kind=linked", "end_orientation=1;2"},
       0,
       "разомкнутый ход без координат конечного пункта C (строка «end=X;Y»)."},
      {{"end=1;2", "kind=linked"},
       1,
       "разомкнутый ход без координат ориентирного пункта D (строка «end_orientation=X;Y»)."},
      // C and D belong to a linked traverse: a closed file that names them would lose them
      // on saving.
      {{"kind=hanging", "end=1;2", "end_orientation=3;4"},
       1,
       "координаты C и D (end, end_orientation) задаются только у разомкнутого хода "
       "(kind=linked)."},
      {{"sigma_angle=0"}, 0, "СКО угла «0" + angle},
      {{"sigma_angle=-5"}, 0, "СКО угла «-5" + angle},
      {{"sigma_angle=nan"}, 0, "СКО угла «nan" + angle},
      {{"sigma_angle=inf"}, 0, "СКО угла «inf" + angle},
      {{"sigma_angle=1e309"}, 0, "СКО угла «1e309" + angle},
      {{"sigma_angle=тридцать"}, 0, "СКО угла «тридцать" + angle},
      {{"sigma_angle=10", "sigma_angle=1e999"}, 1, "ключ «sigma_angle" + twice},
      {{"sigma_distance=10"}, 0, "СКО расстояний «10" + distance},
      {{"sigma_distance=0;0"}, 0, "СКО расстояний «0;0" + distance},
      {{"sigma_distance=-1;5"}, 0, "СКО расстояний «-1;5" + distance},
      {{"sigma_distance=1;2;3"}, 0, "СКО расстояний «1;2;3" + distance},
      {{"sigma_side=0;0,01"},
       0,
       "СКО стороны «0;0,01» не годится: стороны 0 в ходе нет; "
       "ожидаются номер стороны от 1 до 5 и число метров больше 0."},
      {{"sigma_side=99;0,05"},
       0,
       "СКО стороны «99;0,05» не годится: стороны 99 в ходе нет; "
       "ожидаются номер стороны от 1 до 5 и число метров больше 0."},
      {{"sigma_side=2;0"}, 0, "СКО стороны «2;0" + side},
      {{"sigma_side=x;1"}, 0, "СКО стороны «x;1" + side},
      {{"sigma_side=$2;1"}, 0, "СКО стороны «$2;1" + side},
      {{"sigma_side=2"}, 0, "СКО стороны «2" + side},
      {{"sigma_side=2;0,004", "sigma_side=2;0,006"},
       1,
       "СКО стороны 2 задано второй раз: у стороны одна строка sigma_side."},
      {{"point=не точка"}, 0, "Точка «не точка» в файле не прочитана: ожидается «имя;X;Y»."},
      {{"point=b;1e400;0"}, 0, "Точка «b;1e400;0» в файле не прочитана: ожидается «имя;X;Y»."},
      {{"point=c;inf;0"}, 0, "Точка «c;inf;0» в файле не прочитана: ожидается «имя;X;Y»."},
      {{"point=" + std::string(kMaxPointNameLength + 1, 'x') + ";1;2"},
       0,
       "имя точки длиннее 200 знаков (в нём 201)."},
      {{"заметка=полевой журнал"}, 0, "ключ «заметка" + unknown},
      {{"station=1;100,5;200"}, 0, "ключ «station" + unknown},
      {{"no equals sign"}, 0, "строка «no equals sign" + notKeyValue},
      // A long text is cut in the message.
      {{"x" + std::string(100, 'y') + "=1"}, 0, "ключ «x" + std::string(39, 'y') + "…" + unknown},
  };
  for (const Case& c : cases) {
    // The cases have no names, so the first and last lines of the tail identify them. front()
    // requires at least one line in each tail.
    SCOPED_TRACE(c.tail.front() + (c.tail.size() > 1 ? " ..." + c.tail.back() : ""));
    try {
      Read(c.tail);
      // Reached when Read accepts the tail. ADD_FAILURE does not leave the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "read";
    } catch (const SettingsLineError& error) {
      EXPECT_EQ(error.Line(), c.line);
      EXPECT_EQ(error.what(), c.error);
    }
  }
}

TEST(DataSetSettings, NoMoreThan300Points) {
  Lines tail;
  // Fills the tail exactly to the limit with unnamed points, which must still be read; the one
  // added afterwards is the first too many.
  for (int p = 1; p <= kMaxDesignPoints; ++p) tail.push_back("point=;" + std::to_string(p) + ";0");
  EXPECT_EQ(Read(tail).Points.size(), static_cast<std::size_t>(kMaxDesignPoints));
  tail.push_back("point=;301;0");
  try {
    Read(tail);
    ADD_FAILURE() << "read";
  } catch (const SettingsLineError& error) {
    EXPECT_EQ(error.Line(), static_cast<std::size_t>(kMaxDesignPoints));
    // Both sides are C strings, so EXPECT_EQ would compare pointers; in RefusedLines the
    // std::string makes it compare text.
    EXPECT_STREQ(error.what(), "точка 301: набор данных держит не больше 300 точек.");
  }
}

TEST(DataSetSettings, TheSectionLine) {
  // Letter case and blanks around the brackets do not matter; a blank inside them or text after
  // them does.
  for (const char* line : {"[Mirvel]", "[mirvel]", "[MIRVEL]", "  [Mirvel]\t", "[mIrVeL] "}) {
    EXPECT_TRUE(IsSettingsSectionLine(line)) << line;
  }
  for (const char* line : {"", "Mirvel", "[Mirvel", "[ Mirvel]", "[Mirvel]x", "[Мирвел]"}) {
    EXPECT_FALSE(IsSettingsSectionLine(line)) << line;
  }
}

TEST(DataSetSettings, SideSigmaByTheRuleOrItsOwn) {
  MeasurementSigmas sigmas;
  // 10 mm + 10 mm/km * 0.25 km.
  EXPECT_DOUBLE_EQ(SideSigmaMetres(sigmas, 1, 250), 0.0125);
  sigmas.Sides = {{2, 0.003}};
  // A side's own deviation is in metres and replaces the rule instead of adding to it: 0.003, not
  // 0.0125.
  EXPECT_DOUBLE_EQ(SideSigmaMetres(sigmas, 2, 250), 0.003);
  // Side 3 has no entry, so the rule holds again although Sides is not empty. At length 0 the part
  // per kilometre vanishes and 10 mm, 0.01 m, remains.
  EXPECT_DOUBLE_EQ(SideSigmaMetres(sigmas, 3, 0), 0.01);
}

}  // namespace
}  // namespace mirvel
