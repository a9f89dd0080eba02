// Any text offered as a point list (a file or the clipboard) either gives points the
// plan can hold or raises an error with a text for the user. Every point read is
// written as the data set's file keeps it and read back to the same name and number
// texts, and a file value of any bytes either reads or raises.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/design_points.h"
#include "core/errors.h"
#include "core/number_text.h"
#include "fuzz/fuzz_checks.h"

namespace {

bool HasControlByte(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// The outcome as one comparable text.
std::string Outcome(std::string_view text, std::size_t room) {
  try {
    const std::vector<mirvel::DesignPoint> points = mirvel::ParsePointList(text, room);
    Check(points.size() <= room);
    std::string read = "points:";
    for (const mirvel::DesignPoint& point : points) {
      Check(std::isfinite(point.X) && std::isfinite(point.Y));
      Check(!HasControlByte(point.Name));
      Check(point.Name.size() <= mirvel::kMaxPointLineLength);
      const mirvel::DesignPoint back = mirvel::PointFromFileValue(mirvel::PointFileValue(point));
      Check(back.Name == point.Name);
      Check(mirvel::NumberText(back.X) == mirvel::NumberText(point.X));
      Check(mirvel::NumberText(back.Y) == mirvel::NumberText(point.Y));
      read +=
          point.Name + ';' + mirvel::NumberText(point.X) + ';' + mirvel::NumberText(point.Y) + '\n';
    }
    return read;
  } catch (const mirvel::Error& error) {
    Check(error.what()[0] != '\0');
    return std::string("error:") + error.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* separator : {",", "."}) {
    mirvel::SetDecimalSeparator(separator);
    const std::string whole = Outcome(text, mirvel::kMaxDesignPoints);
    // The same list read with exactly the room it needs gives the same points; with
    // less room it is refused.
    if (whole.starts_with("points:")) {
      const auto count = static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '\n'));
      Check(Outcome(text, count) == whole);
      if (count > 0) {
        Check(Outcome(text, count - 1) == "error:" + std::string(mirvel::kTooManyPointsText));
      }
    }
    try {
      const mirvel::DesignPoint point = mirvel::PointFromFileValue(text);
      Check(std::isfinite(point.X) && std::isfinite(point.Y));
      Check(!HasControlByte(point.Name));
    } catch (const mirvel::Error& error) {
      Check(error.what()[0] != '\0');
    }
  }
  return 0;
}
