// The verdicts on the angular and the relative linear misclosure: the sample, traverses
// at and a second past 1'sqrt(N), and relative misclosures at the edge of each
// tolerance class.

#include "core/tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/adjustment.h"
#include "core/traverse_store.h"
#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

// The sample with the angle at vertex 1 changed by a number of seconds: its angular
// misclosure, +1'30" as entered, moves by as much.
AdjustmentResults SampleResults(double secondsAdded) {
  TraverseStore store = SampleStore();
  store.MeasuredAngles[0] = DmsToDegrees({85, 32, 30 + secondsAdded});
  AdjustmentResults results;
  AdjustTraverse(store, results);
  return results;
}

struct AngularCase {
  const char* name;
  double secondsAdded;
  bool permissible;
  const char* text;
};

// N = 5: the limit 1'sqrt(5) = 134.16", written 0°2'14". The verdict is taken on the
// misclosure itself, the text writes it in whole seconds: 134.9" is written 2'14" and
// lies beyond the limit all the same.
const AngularCase kAngularCases[] = {
    {"the sample", 0, true, "Угловая невязка 0°1’30” допустима (предельная 0°2’14”)"},
    {"134 seconds, within", 44, true, "Угловая невязка 0°2’14” допустима (предельная 0°2’14”)"},
    {"134.1 seconds, within", 44.1, true, "Угловая невязка 0°2’14” допустима (предельная 0°2’14”)"},
    {"134.9 seconds, written 2'14\" but over", 44.9, false,
     "Угловая невязка 0°2’14” превышает допустимую (предельная 0°2’14”)"},
    {"135 seconds, over", 45, false,
     "Угловая невязка 0°2’15” превышает допустимую (предельная 0°2’14”)"},
    {"136 seconds, written as typed", 46, false,
     "Угловая невязка 0°2’16” превышает допустимую (предельная 0°2’14”)"},
    {"negative, within", -224, true, "Угловая невязка 0°-2’-14” допустима (предельная 0°2’14”)"},
    {"negative, over", -225, false,
     "Угловая невязка 0°-2’-15” превышает допустимую (предельная 0°2’14”)"},
    {"far over", 3600, false, "Угловая невязка 1°1’30” превышает допустимую (предельная 0°2’14”)"},
};

TEST(AngularVerdict, JudgesTheMisclosureItself) {
  SeparatorScope comma(",");
  for (const AngularCase& c : kAngularCases) {
    SCOPED_TRACE(c.name);
    const Verdict verdict = AngularMisclosureVerdict(SampleResults(c.secondsAdded));
    EXPECT_EQ(verdict.Permissible, c.permissible);
    EXPECT_EQ(verdict.Text, c.text);
  }
}

struct EvenCase {
  const char* name;
  int vertexCount;
  int misclosureSeconds;
  bool permissible;
  const char* text;
};

// The textbook rule |fβ| <= 1'sqrt(N) at the limit, where the limit is a whole number
// of seconds or where its text is cut short.
const EvenCase kEvenCases[] = {
    {"exactly 2' with N = 4", 4, 120, true, "Угловая невязка 0°2’0” допустима (предельная 0°2’0”)"},
    {"2'1\" with N = 4", 4, 121, false,
     "Угловая невязка 0°2’1” превышает допустимую (предельная 0°2’0”)"},
    {"minus 2' with N = 4", 4, -120, true, "Угловая невязка 0°-2’0” допустима (предельная 0°2’0”)"},
    {"135\" with N = 5", 5, 135, false,
     "Угловая невязка 0°2’15” превышает допустимую (предельная 0°2’14”)"},
    {"exactly 3' with N = 9", 9, 180, true, "Угловая невязка 0°3’0” допустима (предельная 0°3’0”)"},
    {"181\" with N = 9", 9, 181, false,
     "Угловая невязка 0°3’1” превышает допустимую (предельная 0°3’0”)"},
    {"exactly 4' with N = 16", 16, 240, true,
     "Угловая невязка 0°4’0” допустима (предельная 0°4’0”)"},
    {"minus 1\"", 6, -1, true, "Угловая невязка 0°0’-1” допустима (предельная 0°2’26”)"},
};

TEST(AngularVerdict, AtTheLimitOfTheTextbookRule) {
  SeparatorScope comma(",");
  for (const EvenCase& c : kEvenCases) {
    SCOPED_TRACE(c.name);
    TraverseStore store = EvenTraverse(c.vertexCount, c.misclosureSeconds);
    AdjustmentResults results;
    AdjustTraverse(store, results);
    const Verdict verdict = AngularMisclosureVerdict(results);
    EXPECT_EQ(verdict.Permissible, c.permissible);
    EXPECT_EQ(verdict.Text, c.text);
  }
}

// Every N, at the largest whole second within 1'sqrt(N) and one second past it, of
// either sign.
TEST(AngularVerdict, EveryVertexCountAtAndPastTheLimit) {
  for (int n = 3; n <= kMaxVertexCount; ++n) {
    const int within = static_cast<int>(std::floor(60 * std::sqrt(static_cast<double>(n))));
    for (const int sign : {1, -1}) {
      for (const int seconds : {within, within + 1}) {
        TraverseStore store = EvenTraverse(n, sign * seconds);
        AdjustmentResults results;
        AdjustTraverse(store, results);
        EXPECT_EQ(AngularMisclosureVerdict(results).Permissible, seconds == within)
            << "N = " << n << ", " << sign * seconds << "\"";
      }
    }
  }
}

struct RelativeCase {
  const char* name;
  double perimeter;
  double absoluteMisclosure;
  int toleranceClass;
  bool permissible;
  const char* text;
};

// The relative misclosure 1/M, M = perimeter / misclosure rounded to a whole number
// with a tie to the even one, against 1/class.
const RelativeCase kRelativeCases[] = {
    {"1/1999 against 1/2000", 1999, 1, 2000, false,
     "Относительная невязка 1/1999 превышает допустимую (допуск 1/2000)"},
    {"1/2000 exactly", 2000, 1, 2000, true,
     "Относительная невязка 1/2000 допустима (допуск 1/2000)"},
    {"1999.5 is written 1/2000", 1999.5, 1, 2000, true,
     "Относительная невязка 1/2000 допустима (допуск 1/2000)"},
    {"2000.5 is written 1/2000", 2000.5, 1, 2000, true,
     "Относительная невязка 1/2000 допустима (допуск 1/2000)"},
    {"1/999 against 1/1000", 999, 1, 1000, false,
     "Относительная невязка 1/999 превышает допустимую (допуск 1/1000)"},
    {"1/1000 against 1/1000", 100, 0.1, 1000, true,
     "Относительная невязка 1/1000 допустима (допуск 1/1000)"},
    {"1/2999 against 1/3000", 2999, 1, 3000, false,
     "Относительная невязка 1/2999 превышает допустимую (допуск 1/3000)"},
    {"1/3000 against 1/3000", 3000, 1, 3000, true,
     "Относительная невязка 1/3000 допустима (допуск 1/3000)"},
    {"practically absent, within any class", 1000, 0, 3000, true,
     "Относительная невязка практически отсутствует (допуск 1/3000)"},
    {"just below the negligible misclosure", 1000, 0.0000999, 1000, true,
     "Относительная невязка практически отсутствует (допуск 1/1000)"},
};

TEST(RelativeVerdict, AgainstEachToleranceClass) {
  SeparatorScope comma(",");
  for (const RelativeCase& c : kRelativeCases) {
    SCOPED_TRACE(c.name);
    AdjustmentResults results;
    results.Perimeter = c.perimeter;
    results.AbsoluteMisclosure = c.absoluteMisclosure;
    const Verdict verdict = RelativeMisclosureVerdict(results, c.toleranceClass);
    EXPECT_EQ(verdict.Permissible, c.permissible);
    EXPECT_EQ(verdict.Text, c.text);
  }
}

TEST(RelativeVerdict, TheSampleIsWithinEveryClass) {
  SeparatorScope comma(",");
  const AdjustmentResults results = SampleResults(0);
  ASSERT_EQ(RelativeMisclosureDenominator(results), 10357.0);
  EXPECT_EQ(RelativeMisclosureVerdict(results, kDefaultToleranceClass).Text,
            "Относительная невязка 1/10357 допустима (допуск 1/2000)");
  for (int toleranceClass : kToleranceClasses) {
    EXPECT_TRUE(RelativeMisclosureVerdict(results, toleranceClass).Permissible) << toleranceClass;
  }
}

TEST(RelativeVerdict, DivisionFaultsAreRaised) {
  AdjustmentResults results;
  results.Perimeter = 1e308;
  results.AbsoluteMisclosure = 1e-4;
  EXPECT_EQ(ErrorText([&] { RelativeMisclosureVerdict(results, 2000); }),
            "Слишком большое число при вычислении. Проверьте введённые числа.");
}

TEST(ToleranceClasses, OnlyTheThreeClasses) {
  EXPECT_TRUE(IsToleranceClass(kDefaultToleranceClass));
  for (int denominator : {1000, 2000, 3000}) EXPECT_TRUE(IsToleranceClass(denominator));
  for (int denominator : {0, -2000, 1500, 5000}) EXPECT_FALSE(IsToleranceClass(denominator));
}

}  // namespace
}  // namespace mirvel
