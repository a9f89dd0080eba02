#include "dataset/number_strings.h"

#include <string>
#include <string_view>

#include <QStringView>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/traverse_store.h"

namespace mirvel {
namespace {

// Calls read with the text as UTF-8, which the core reads. Numbers are short ASCII
// texts: narrowed on the stack, with no string in between; any other text is
// converted whole.
template <class Read>
auto WithUtf8(const QString& text, Read read) {
  char ascii[64];
  const qsizetype size = text.size();
  if (size <= static_cast<qsizetype>(sizeof ascii)) {
    const char16_t* units = QStringView(text).utf16();
    bool narrow = true;
    for (qsizetype i = 0; i < size; ++i) {
      if (units[i] >= 0x80) {
        narrow = false;
        break;
      }
      ascii[i] = static_cast<char>(units[i]);
    }
    if (narrow) return read(std::string_view(ascii, static_cast<std::size_t>(size)));
  }
  const std::string utf8 = text.toStdString();
  return read(std::string_view(utf8));
}

}  // namespace

double NumberOf(const QString& text) { return WithUtf8(text, TextToNumber); }

std::int32_t IntegerOf(const QString& text) { return WithUtf8(text, TextToInteger); }

double NumberOf(const QString& text, std::string_view place) {
  try {
    return NumberOf(text);
  } catch (const NumberTextError& error) {
    throw error.InPlace(place);
  }
}

std::int32_t IntegerOf(const QString& text, std::string_view place) {
  try {
    return IntegerOf(text);
  } catch (const NumberTextError& error) {
    throw error.InPlace(place);
  }
}

std::int32_t VertexCountOf(const QString& text) { return WithUtf8(text, VertexCountFromText); }

QString NumberString(double value) { return QString::fromStdString(NumberText(value)); }

}  // namespace mirvel
