// The degree converter: decimal degrees in converterDegreesEdit, degrees, minutes and whole seconds
// written into converterDmsEdit.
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
    TypeInto(Windows().dataEntry->converterDegreesEdit, QString::fromUtf8(c.input));
    Click(Windows().dataEntry->convertButton);
    EXPECT_EQ(Windows().dataEntry->converterDmsEdit->Text(), QString::fromUtf8(c.output))
        << c.input;
  }
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ConverterTest, EmptyInputLeavesTheOutputAlone) {
  Windows().dataEntry->converterDmsEdit->SetText("earlier");
  TypeInto(Windows().dataEntry->converterDegreesEdit, "");
  Click(Windows().dataEntry->convertButton);
  EXPECT_EQ(Windows().dataEntry->converterDmsEdit->Text(), "earlier");
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ConverterTest, BadInputIsReportedAndTheOutputKept) {
  TypeInto(Windows().dataEntry->converterDegreesEdit, "12,5");
  Click(Windows().dataEntry->convertButton);
  const QString before = Windows().dataEntry->converterDmsEdit->Text();
  for (const char* bad : {"12,5.5", "abc", " "}) {
    Messages().Clear();
    TypeInto(Windows().dataEntry->converterDegreesEdit, bad);
    Click(Windows().dataEntry->convertButton);
    const QString what = QString(bad).trimmed().isEmpty() ? QString("нет числа")
                                                          : QString("не число: «%1»").arg(bad);
    EXPECT_EQ(Messages().Texts(), QStringList({"В поле «Конвертер, градусы» " + what +
                                               ". Введите число, например 9590,70."}));
    EXPECT_EQ(Windows().dataEntry->converterDmsEdit->Text(), before) << bad;
  }
}

TEST_F(ConverterTest, TouchesNothingButItsOutput) {
  Windows().dataEntry->sampleButton->click();  // the sample fills the rest of the window
  const QString count = Windows().dataEntry->vertexCountEdit->Text();
  TypeInto(Windows().dataEntry->converterDegreesEdit, "1,25");
  Click(Windows().dataEntry->convertButton);
  EXPECT_EQ(Windows().dataEntry->converterDmsEdit->Text(), "1°15’0”");
  EXPECT_EQ(Windows().dataEntry->vertexCountEdit->Text(), count);
  EXPECT_EQ(Windows().dataEntry->pointAXEdit->Text(), "9593,15");
  EXPECT_EQ(Grid()->Cell(1, 1), "85");
}

}  // namespace
}  // namespace mirvel
