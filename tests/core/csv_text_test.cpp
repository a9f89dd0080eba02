// The one CSV dialect: which fields are quoted and how, the record's end, the column
// separator after the decimal separator, the byte-order mark in front of a file.

#include "core/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/core_test_support.h"

namespace mirvel {
namespace {

// Compares whole records byte for byte with what CsvRecord makes of a table of field lists, the
// closing CR LF included. The table passes the column separator itself, so its cases do not depend
// on the decimal separator; the next test leaves it out and sets the decimal separator through
// SeparatorScope, which puts the former one back at the end of each block. CsvFile is checked
// apart, on text that is already joined.
struct RecordCase {
  const char* name;
  std::vector<std::string> fields;
  char separator;
  const char* expected;
};

const RecordCase kRecordCases[] = {
    {"plain fields stand as they are",
     {"1", "9590,7", "ЮВ:61°29’28”"},
     ';',
     "1;9590,7;ЮВ:61°29’28”\r\n"},
    {"the separator quotes a field",
     {"квадрат; 2.thv", "25,99"},
     ';',
     "\"квадрат; 2.thv\";25,99\r\n"},
    {"the other separator does not",
     {"квадрат; 2.thv", "25,99"},
     ',',
     "квадрат; 2.thv,\"25,99\"\r\n"},
    {"a quote is doubled inside quotes", {"пункт \"Г\""}, ';', "\"пункт \"\"Г\"\"\"\r\n"},
    {"a line break stays inside quotes", {"a\nb", "c\rd"}, ';', "\"a\nb\";\"c\rd\"\r\n"},
    {"blanks at either end are kept", {" 1", "2 ", "3 4"}, ';', "\" 1\";\"2 \";3 4\r\n"},
    {"empty fields stay empty", {"", "x", ""}, ';', ";x;\r\n"},
    {"no fields make the blank record", {}, ';', "\r\n"},
};

TEST(CsvText, QuotesOnlyWhatAReaderWouldMisread) {
  for (const RecordCase& c : kRecordCases) {
    EXPECT_EQ(CsvRecord(c.fields, c.separator), c.expected) << c.name;
  }
}

TEST(CsvText, SeparatorFollowsTheDecimalSeparator) {
  {
    // With a decimal comma the columns part at ';', so 1,5 needs no quotes; with a point the comma
    // is free to part them.
    const SeparatorScope comma(",");
    EXPECT_EQ(CsvColumnSeparator(), ';');
    EXPECT_EQ(CsvRecord({"1,5", "2"}), "1,5;2\r\n");
  }
  {
    const SeparatorScope point(".");
    EXPECT_EQ(CsvColumnSeparator(), ',');
    EXPECT_EQ(CsvRecord({"1.5", "2"}), "1.5,2\r\n");
  }
}

TEST(CsvText, FileStartsWithTheByteOrderMark) {
  EXPECT_EQ(CsvFile("X;Y\r\n"), "\xEF\xBB\xBFX;Y\r\n");
  // Empty text still gets the three bytes of the mark.
  EXPECT_EQ(CsvFile(""), "\xEF\xBB\xBF");
}

}  // namespace
}  // namespace mirvel
