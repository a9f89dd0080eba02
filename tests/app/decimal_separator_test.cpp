// The decimal separator is the user's: read from the locale at start-up, not fixed by
// the program. CTest runs this once under a comma locale and once under a dot locale,
// naming in MIRVEL_TEST_SEPARATOR the separator the locale gives.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>

#include "app/application.h"
#include "core/number_text.h"
#include "dataset/number_strings.h"

namespace mirvel {
namespace {

TEST(DecimalSeparator, ReadFromTheLocaleAtStartUp) {
  const QByteArray expected = qgetenv("MIRVEL_TEST_SEPARATOR");
  if (expected.isEmpty()) GTEST_SKIP() << "run through CTest, which pins the locale";
  const std::string saved = DecimalSeparator();
  SetDecimalSeparator("?");
  SetUpApplication(*qApp);
  EXPECT_EQ(DecimalSeparator(), expected.toStdString());
  // What the windows write and read.
  EXPECT_EQ(NumberString(9593.15), "9593" + QString(expected) + "15");
  EXPECT_EQ(NumberOf("51" + QString(expected) + "04"), 51.04);
  SetDecimalSeparator(saved);
}

}  // namespace
}  // namespace mirvel
