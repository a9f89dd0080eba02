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
    TypeInto(gDataEntryWindow->converterDegreesEdit, QString::fromUtf8(c.input));
    Click(gDataEntryWindow->convertButton);
    EXPECT_EQ(gDataEntryWindow->converterDmsEdit->Text(), QString::fromUtf8(c.output)) << c.input;
  }
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ConverterTest, EmptyInputLeavesTheOutputAlone) {
  gDataEntryWindow->converterDmsEdit->SetText("earlier");
  TypeInto(gDataEntryWindow->converterDegreesEdit, "");
  Click(gDataEntryWindow->convertButton);
  EXPECT_EQ(gDataEntryWindow->converterDmsEdit->Text(), "earlier");
  EXPECT_TRUE(Messages().Messages().empty());
}

TEST_F(ConverterTest, BadInputIsReportedAndTheOutputKept) {
  TypeInto(gDataEntryWindow->converterDegreesEdit, "12,5");
  Click(gDataEntryWindow->convertButton);
  const QString before = gDataEntryWindow->converterDmsEdit->Text();
  for (const char* bad : {"12,5.5", "abc", " "}) {
    Messages().Clear();
    TypeInto(gDataEntryWindow->converterDegreesEdit, bad);
    Click(gDataEntryWindow->convertButton);
    const QString what = QString(bad).trimmed().isEmpty() ? QString("нет числа")
                                                          : QString("не число: «%1»").arg(bad);
    EXPECT_EQ(Messages().Texts(), QStringList({"В поле «Конвертер, градусы» " + what +
                                               ". Введите число, например 9590,70."}));
    EXPECT_EQ(gDataEntryWindow->converterDmsEdit->Text(), before) << bad;
  }
}

TEST_F(ConverterTest, TouchesNothingButItsOutput) {
  gDataEntryWindow->sampleButton->click();  // the sample fills the rest of the window
  const QString count = gDataEntryWindow->vertexCountEdit->Text();
  TypeInto(gDataEntryWindow->converterDegreesEdit, "1,25");
  Click(gDataEntryWindow->convertButton);
  EXPECT_EQ(gDataEntryWindow->converterDmsEdit->Text(), "1°15’0”");
  EXPECT_EQ(gDataEntryWindow->vertexCountEdit->Text(), count);
  EXPECT_EQ(gDataEntryWindow->pointAXEdit->Text(), "9593,15");
  EXPECT_EQ(Grid()->Cell(1, 1), "85");
}

}  // namespace
}  // namespace mirvel
