// The verdicts on the angular and the relative linear misclosure: the sample, traverses
// a second on either side of 1'sqrt(N), and relative misclosures at the edge of each
// tolerance class.

#include "core/tolerances.h"

#include <gtest/gtest.h>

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

// N = 5: the limit 1'sqrt(5) = 2'14.16", written 0°2'14". The misclosure is judged as
// written, its seconds truncated: 2'14.9" is written 2'14" and so lies within the
// limit, 2'15.2" is written 2'15" and lies beyond it. (The misclosure of 1'30" + 46"
// is written 2'16": the sum of the angles lies a hair below 2'16".)
const AngularCase kAngularCases[] = {
    {"the sample", 0, true, "Угловая невязка 0°1’30” допустима (предельная 0°2’14”)"},
    {"at the limit as written", 44, true, "Угловая невязка 0°2’14” допустима (предельная 0°2’14”)"},
    {"just under the next second", 44.9, true,
     "Угловая невязка 0°2’14” допустима (предельная 0°2’14”)"},
    {"just over", 45.2, false, "Угловая невязка 0°2’15” превышает допустимую (предельная 0°2’14”)"},
    {"over", 46, false, "Угловая невязка 0°2’16” превышает допустимую (предельная 0°2’14”)"},
    {"negative, just under", -224.9, true,
     "Угловая невязка 0°-2’-14” допустима (предельная 0°2’14”)"},
    {"negative, just over", -225.2, false,
     "Угловая невязка 0°-2’-15” превышает допустимую (предельная 0°2’14”)"},
    {"far over", 3600, false, "Угловая невязка 1°1’30” превышает допустимую (предельная 0°2’14”)"},
};

TEST(AngularVerdict, JudgesTheMisclosureAsTheSummaryWritesIt) {
  SeparatorScope comma(",");
  for (const AngularCase& c : kAngularCases) {
    SCOPED_TRACE(c.name);
    const Verdict verdict = AngularMisclosureVerdict(SampleResults(c.secondsAdded));
    EXPECT_EQ(verdict.Permissible, c.permissible);
    EXPECT_EQ(verdict.Text, c.text);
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
            "Floating point overflow");
}

TEST(ToleranceClasses, OnlyTheThreeClasses) {
  EXPECT_TRUE(IsToleranceClass(kDefaultToleranceClass));
  for (int denominator : {1000, 2000, 3000}) EXPECT_TRUE(IsToleranceClass(denominator));
  for (int denominator : {0, -2000, 1500, 5000}) EXPECT_FALSE(IsToleranceClass(denominator));
}

}  // namespace
}  // namespace mirvel
