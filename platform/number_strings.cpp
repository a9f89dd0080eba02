#include "platform/number_strings.h"

#include <string>

#include "core/number_text.h"
#include "core/traverse_store.h"

namespace mirvel {
namespace {

// The text as UTF-8, which the core reads. Numbers are short ASCII texts: they are
// copied as they are and stay off the heap.
std::string Utf8Of(const QString& text) {
  std::string utf8;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return text.toStdString();
    utf8 += static_cast<char>(c.unicode());
  }
  return utf8;
}

}  // namespace

double NumberOf(const QString& text) { return TextToNumber(Utf8Of(text)); }

std::int32_t IntegerOf(const QString& text) { return TextToInteger(Utf8Of(text)); }

std::int32_t VertexCountOf(const QString& text) { return VertexCountFromText(Utf8Of(text)); }

QString NumberString(double value) { return QString::fromStdString(NumberText(value)); }

}  // namespace mirvel
