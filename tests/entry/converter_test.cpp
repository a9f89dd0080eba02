// The degree converter: decimal degrees in Edit9, degrees, minutes and whole seconds
// written into Edit10.
#include <gtest/gtest.h>

#include "tests/entry/entry_test_support.h"

namespace mirvel {
namespace {

using ConverterTest = EntryTest;

TEST_F(ConverterTest, ConvertsToWholeSecondsAsTyped) {
  struct Case {
    const char* input;
    const char* output;
  };
  // 30,7° = 30° 42' on paper, and the double just below 30.7 too: a hair below a whole
  // second is that second. Below it by more, the seconds are cut off: 30,69999° is
  // 30°41'59,964". -0,5° has no whole degrees, so the sign shows on the minutes.
  const Case cases[] = {
      {"30,7", "30°42’0”"},    {"-0,5", "0°-30’0”"}, {"10,5", "10°30’0”"},
      {"-10,5", "-10°-30’0”"}, {"147", "147°0’0”"},  {"30,69999", "30°41’59”"},
      {"30.7", "30°42’0”"},  // a point reads as the separator too
  };
  for (const Case& c : cases) {
    TypeInto(Form2->Edit9, QString::fromUtf8(c.input));
    Click(Form2->Button3);
    EXPECT_EQ(Form2->Edit10->Text(), QString::fromUtf8(c.output)) << c.input;
  }
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ConverterTest, EmptyInputLeavesTheOutputAlone) {
  Form2->Edit10->SetText("earlier");
  TypeInto(Form2->Edit9, "");
  Click(Form2->Button3);
  EXPECT_EQ(Form2->Edit10->Text(), "earlier");
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ConverterTest, BadInputIsReportedAndTheOutputKept) {
  TypeInto(Form2->Edit9, "12,5");
  Click(Form2->Button3);
  const QString before = Form2->Edit10->Text();
  for (const char* bad : {"12,5.5", "abc", " "}) {
    Messages().Clear();
    TypeInto(Form2->Edit9, bad);
    Click(Form2->Button3);
    EXPECT_EQ(Messages().Texts(),
              QStringList({QString("'%1' is not a valid floating point value").arg(bad)}));
    EXPECT_EQ(Form2->Edit10->Text(), before) << bad;
  }
}

TEST_F(ConverterTest, TouchesNothingButItsOutput) {
  Form2->Button2->click();  // the sample fills the rest of the window
  const QString count = Form2->Edit8->Text();
  TypeInto(Form2->Edit9, "1,25");
  Click(Form2->Button3);
  EXPECT_EQ(Form2->Edit10->Text(), "1°15’0”");
  EXPECT_EQ(Form2->Edit8->Text(), count);
  EXPECT_EQ(Form2->Edit1->Text(), "9593,15");
  EXPECT_EQ(Grid()->Cell(1, 1), "85");
}

}  // namespace
}  // namespace mirvel
