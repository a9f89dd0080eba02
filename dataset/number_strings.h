#pragma once
// The windows' numbers as Qt strings: every text a window, a list or a file field turns
// into a number, and every number a window writes, goes through here to the core's
// number text (core/number_text.h) with the user's decimal separator. Errors are the
// core's NumberTextError, said of the field or cell the text was typed into when the
// caller names it.

#include <cstdint>
#include <string_view>

#include <QString>

namespace mirvel {

// TextToNumber of the text.
double NumberOf(const QString& text);
// TextToInteger of the text.
std::int32_t IntegerOf(const QString& text);
// The same for a text typed at a place (FieldPlace("X точки"), CellPlace(...)): a text
// that is not a number is said of that place.
double NumberOf(const QString& text, std::string_view place);
std::int32_t IntegerOf(const QString& text, std::string_view place);

// VertexCountFromText of the text: a whole number 1 ... kMaxVertexCount.
std::int32_t VertexCountOf(const QString& text);

// NumberText of the value.
QString NumberString(double value);

}  // namespace mirvel
