// Any text typed into a whole-number field (the vertex count, the grid step) either
// converts to a 32-bit integer or raises the conversion error that names it; the
// vertex count is either 1 ... 24 or refused.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/traverse_store.h"
#include "fuzz/fuzz_checks.h"

namespace {

// A second reading of the same grammar: the prefix is recognised here, the digits
// are read by the standard library.
std::optional<std::int32_t> Reference(std::string_view text) {
  std::size_t pos = text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;
  text.remove_prefix(pos);
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (ec == std::errc::invalid_argument || end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return std::nullopt;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> expected = Reference(text);
  try {
    const std::int32_t value = mirvel::TextToInteger(text);
    Check(expected.has_value() && *expected == value);
  } catch (const mirvel::Error& error) {
    Check(!expected.has_value());
    CheckNamesText(error, text, mirvel::NumberKind::Integer);
  }

  try {
    const std::int32_t count = mirvel::VertexCountFromText(text);
    Check(count >= 1 && count <= mirvel::kMaxVertexCount);
  } catch (const mirvel::Error& error) {
    // Refused only when it is no whole number or out of range, and then said so of
    // the text as typed.
    const bool outOfRange =
        expected.has_value() && (*expected < 1 || *expected > mirvel::kMaxVertexCount);
    Check(outOfRange || !expected.has_value());
    // Compared as the message box gets it, a C string (a typed NUL ends it).
    Check(std::string_view(error.what()) ==
          std::string_view(mirvel::VertexCountRangeText(text).c_str()));
  }
  return 0;
}
