// Point lists as files and the clipboard give them, and the points as the data set's
// file keeps them.

#include "core/design_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

// Puts one point on each line, so a single string comparison checks the count, the order, the
// names and both coordinates. NumberText writes with the separator in force, so an expected list
// has to be put through WithSeparator first.
std::string Listed(const std::vector<DesignPoint>& points) {
  std::string text;
  for (const DesignPoint& point : points) {
    text += point.Name + "|" + NumberText(point.X) + "|" + NumberText(point.Y) + "\n";
  }
  return text;
}

// One list that must be read; an empty `points` means that the text gives no points and raises no
// error.
struct ListCase {
  const char* name;
  const char* text;
  const char* points;  // name|X|Y per line, numbers written with ','
};

// Numbers in the texts mix both decimal signs on purpose: "У2;9620.5;9080" must give 9620,5
// whichever separator is set. A first line without numbers is passed over as a heading, even after
// blank lines.
const ListCase kListCases[] = {
    {"named, semicolons", "У1; 9619,14; 9076,78\nУ2;9620.5;9080\n",
     "У1|9619,14|9076,78\nУ2|9620,5|9080\n"},
    {"unnamed, semicolons", "100;200\r\n101,5;-2e2\r\n", "|100|200\n|101,5|-200\n"},
    {"empty name column", ";100;200\n", "|100|200\n"},
    {"tabs keep spaces in names", "Угол дома\t1,5\t2,5\n", "Угол дома|1,5|2,5\n"},
    {"runs of spaces", "  P7   10.25    20,75  \n8 9\n", "P7|10,25|20,75\n|8|9\n"},
    {"heading skipped", "Имя;X;Y\nA;1;2\n", "A|1|2\n"},
    {"heading after blank lines", "\n  \nX Y\n1 2\n", "|1|2\n"},
    {"spreadsheet's trailing columns", "A;1;2;;\n", "A|1|2\n"},
    {"byte-order mark, CR line ends",
     "\xEF\xBB\xBF"
     "1;2\r3;4",
     "|1|2\n|3|4\n"},
    {"only a heading", "Имя;X;Y\n", ""},
    {"nothing", "", ""},
};

TEST(ParsePointList, ReadsEveryLayout) {
  for (const ListCase& c : kListCases) {
    for (const std::string_view separator : kSeparators) {
      const SeparatorScope scope(separator);
      // The text goes in unchanged under both separators, and only the expected list is rewritten.
      // Reading must therefore not depend on the setting, while Listed does.
      EXPECT_EQ(Listed(ParsePointList(c.text, kMaxDesignPoints)),
                WithSeparator(c.points, separator))
          << c.name << " under '" << separator << "'";
    }
  }
}

struct BadCase {
  const char* name;
  // nullptr marks the row whose text the test builds itself.
  const char* text;
  const char* error;
};

// Line numbers in the messages count blank lines too: in "1 2\n\n3\n" the bad line is the third.
// "A;1;Y" is held to be a point because its X is a number, so the fault reported is its Y.
const BadCase kBadCases[] = {
    {"four columns", "1;2\n3;4\n5;6;7;8\n",
     "Строка 3: ожидается «имя; X; Y» или «X; Y». Точки не импортированы."},
    {"one column after the first line", "1 2\n\n3\n",
     "Строка 3: ожидается «имя; X; Y» или «X; Y». Точки не импортированы."},
    {"a number in the first line is no heading", "A;1;Y\n",
     "Строка 1: Y «Y» не число. Точки не импортированы."},
    {"a second heading", "Имя;X;Y\nИмя;X;Y\n", "Строка 2: X «X» не число. Точки не импортированы."},
    {"both separators in one number", "1;2,5.1\n",
     "Строка 1: Y «2,5.1» не число. Точки не импортированы."},
    {"control character in a name", "A\x01;1;2\n",
     "Строка 1: имя точки содержит недопустимый знак. Точки не импортированы."},
    {"broken UTF-8 in a name", "\xD0;1;2\n",
     "Строка 1: имя точки содержит недопустимый знак. Точки не импортированы."},
    {"broken UTF-8 in a number is not shown", "1;\xD0\n",
     "Строка 1: Y не число. Точки не импортированы."},
    {"too long a line", nullptr, "Строка 2: длиннее 1000 знаков. Точки не импортированы."},
};

TEST(ParsePointList, RefusesTheWholeListAtABadLine) {
  for (const BadCase& c : kBadCases) {
    // The built second line has 999 spaces and "1;2", 1002 characters in all, so it passes the
    // limit of 1000 by its blanks alone. The valid line before it makes the expected number 2.
    const std::string text =
        c.text != nullptr ? std::string(c.text) : "1;2\n" + std::string(999, ' ') + "1;2\n";
    EXPECT_EQ(ErrorText([&] { ParsePointList(text, kMaxDesignPoints); }), c.error) << c.name;
  }
}

TEST(ParsePointList, RefusesMoreThanTheRoomLeft) {
  std::string list = "X;Y\n";
  // Adds the points 0;0 to 300;300, 301 in all, as the heading takes no room. The refusal expected
  // below holds only while kMaxDesignPoints is under 301, so the two must change together.
  for (int i = 0; i < 301; ++i) list += std::to_string(i) + ";" + std::to_string(i) + "\n";
  EXPECT_EQ(ErrorText([&] { ParsePointList(list, kMaxDesignPoints); }), kTooManyPointsText);
  // A list that fills the room exactly is still accepted.
  EXPECT_EQ(ParsePointList("1;2\n3;4\n", 2).size(), 2u);
  EXPECT_EQ(ErrorText([&] { ParsePointList("1;2\n3;4\n", 1); }), kTooManyPointsText);
  // The limit is met before a bad line further on.
  EXPECT_EQ(ErrorText([&] { ParsePointList("1;2\n3;4\nbad\n", 1); }), kTooManyPointsText);
}

TEST(PointFileValue, RoundTrip) {
  for (const std::string_view separator : kSeparators) {
    const SeparatorScope scope(separator);
    // The name "a;b" contains the sign that divides the fields and must still come back whole.
    for (const DesignPoint& point : {DesignPoint{"Угол 1", 9619.14, 9076.78},
                                     DesignPoint{"", -0.5, 1e20}, DesignPoint{"a;b", 1, 2}}) {
      const std::string value = PointFileValue(point);
      const DesignPoint back = PointFromFileValue(value);
      EXPECT_EQ(back.Name, point.Name) << value;
      // Compared exactly, without a tolerance, so the text must keep enough digits to give back
      // the same double.
      EXPECT_EQ(back.X, point.X) << value;
      EXPECT_EQ(back.Y, point.Y) << value;
    }
  }
  const SeparatorScope comma(",");
  EXPECT_EQ(PointFileValue({"У1", 9619.14, 9076.78}), "У1;9619,14;9076,78");
  // A file written under the other separator reads all the same.
  EXPECT_EQ(PointFromFileValue("У1;9619.14;9076.78").X, 9619.14);
  // Unlike a line of a list, "1;2" is refused here: a stored point needs its name field even when
  // the name is empty. Only the start of each message is checked, since rfind with position 0 can
  // match nowhere else.
  for (const char* bad : {"", "1;2", "a;1;x", "a\x01;1;2", ";;"}) {
    EXPECT_EQ(ErrorText([&] { PointFromFileValue(bad); }).rfind("Точка «", 0), 0u) << bad;
  }
}

}  // namespace
}  // namespace mirvel
