#include "platform/number_strings.h"

#include <QLocale>

#include "core/number_text.h"
#include "core/traverse_store.h"

namespace mirvel {

// The core reads UTF-8.
double NumberOf(const QString& text) { return TextToNumber(text.toStdString()); }

std::int32_t IntegerOf(const QString& text) { return TextToInteger(text.toStdString()); }

std::int32_t VertexCountOf(const QString& text) { return VertexCountFromText(text.toStdString()); }

QString NumberString(double value) { return QString::fromStdString(NumberText(value)); }

void UseLocaleDecimalSeparator() {
  SetDecimalSeparator(QLocale::system().decimalPoint().toStdString());
}

}  // namespace mirvel
