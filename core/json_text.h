#pragma once
// JSON text as the program writes it (mirvel report --format json). Strings are UTF-8,
// only the double quote, the backslash and the control characters escaped. Numbers are
// the number text with a decimal point whatever the user's separator: 15 significant
// digits, fixed notation for 0.0001 <= |x| < 1e15, "1.5E-7" beyond, all of them JSON
// numbers. No inf or NaN is ever written: they raise, as they do everywhere else.

#include <optional>
#include <string>
#include <string_view>

#include "core/angles.h"

namespace mirvel {

// The text in double quotes: '"' and '\' after a backslash, a control character
// (below U+0020, and U+007F) as \u00XX; every other byte as it is.
std::string JsonString(std::string_view utf8);

// NumberText(value, "."); raises the invalid-operation error for NaN and the overflow
// error for an infinity (core/errors.h), as every stored figure does.
std::string JsonNumber(double value);
// The number, or null when there is none.
std::string JsonNumberOrNull(std::optional<double> value);

std::string_view JsonBool(bool value);

// An angle as its parts, each a number, beside its text, after the quarter of a rhumb
// when there is one: {"quarter": "ЮВ", "degrees": 61, "minutes": 29, "seconds": 28,
// "text": "ЮВ:61°29’28”"}.
std::string JsonAngle(const DmsAngle& angle, std::string_view text, std::string_view quarter = {});

}  // namespace mirvel
