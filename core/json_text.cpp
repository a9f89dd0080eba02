/*
 * Turns strings, numbers, booleans and angles into JSON values, each complete and without a
 * trailing comma, so that a caller can place it in an object or array. JsonAngle builds its object
 * from JsonString and JsonNumber.
 */
#include "core/json_text.h"

#include "core/number_text.h"

namespace mirvel {

std::string JsonString(std::string_view utf8) {
  std::string quoted;
  quoted.reserve(utf8.size() + 2);
  quoted += '"';
  for (const char c : utf8) {
    // Where char is signed, the bytes of Cyrillic letters are negative and would pass for control
    // characters below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 0xF];
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

std::string JsonNumber(double value) { return NumberText(value, "."); }

std::string JsonNumberOrNull(std::optional<double> value) {
  return value ? JsonNumber(*value) : std::string("null");
}

std::string_view JsonBool(bool value) { return value ? "true" : "false"; }

std::string JsonAngle(const DmsAngle& angle, std::string_view text, std::string_view quarter) {
  std::string json = "{";
  if (!quarter.empty()) json += "\"quarter\": " + JsonString(quarter) + ", ";
  json += "\"degrees\": " + JsonNumber(angle.Degrees) +
          ", \"minutes\": " + JsonNumber(angle.Minutes) +
          ", \"seconds\": " + JsonNumber(angle.Seconds) + ", \"text\": " + JsonString(text) + "}";
  return json;
}

}  // namespace mirvel
