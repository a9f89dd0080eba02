#include "core/dxf_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace mirvel {
namespace {

// Decimals of the coordinates: 0.1 mm, finer than any survey of this kind.
constexpr int kCoordinateDecimals = 4;
// Names stand this fraction of the drawing's larger side high, and never lower than
// kMinTextHeight metres.
constexpr double kTextHeightShare = 1.0 / 80;
constexpr double kMinTextHeight = 0.1;
// AutoCAD colour numbers of the layers.
constexpr int kGreen = 3;
constexpr int kRed = 1;
constexpr int kBlue = 5;

class DxfWriter {
 public:
  void Pair(int code, std::string_view value) {
    text_ += std::to_string(code);
    text_ += "\r\n";
    text_ += value;
    text_ += "\r\n";
  }
  void Pair(int code, int value) { Pair(code, std::string_view(std::to_string(value))); }
  // A real number in fixed notation with a point: never the user's decimal comma,
  // never an exponent.
  void Real(int code, double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, kCoordinateDecimals);
    Pair(code, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
  }
  // Ground (X north, Y east) as drawing (x, y, 0), with the group codes of the first
  // coordinate (10, or 11 for the second point of a line).
  void Position(int firstCode, const GroundPoint& point) {
    Real(firstCode, point.Y);
    Real(firstCode + 10, point.X);
    Real(firstCode + 20, 0);
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// A name as one value line: a control byte would end the line or upset the reader.
std::string NameValue(const std::string& name) {
  std::string value = name;
  for (char& c : value) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return value;
}

void Layer(DxfWriter& dxf, const char* name, int colour) {
  dxf.Pair(0, "LAYER");
  dxf.Pair(2, name);
  dxf.Pair(70, 0);
  dxf.Pair(62, colour);
  dxf.Pair(6, "CONTINUOUS");
}

double TextHeight(const DxfPlan& plan) {
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  const auto take = [&](const GroundPoint& p) {
    if (!any) {
      minX = maxX = p.X;
      minY = maxY = p.Y;
      any = true;
      return;
    }
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  };
  for (const GroundPoint& p : plan.traverse) take(p);
  for (const DxfNamedPoint& p : plan.points) take(p.position);
  if (plan.hasTieLine) {
    take(plan.tieFrom);
    take(plan.tieTo);
  }
  if (plan.hasEndLine) {
    take(plan.endFrom);
    take(plan.endTo);
  }
  const double side = std::max(maxX - minX, maxY - minY);
  // A side that overflows (points at opposite ends of the range) gives the least height.
  return std::isfinite(side) ? std::max(side * kTextHeightShare, kMinTextHeight) : kMinTextHeight;
}

}  // namespace

std::string DxfDrawing(const DxfPlan& plan) {
  DxfWriter dxf;
  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "HEADER");
  dxf.Pair(9, "$ACADVER");
  dxf.Pair(1, "AC1009");
  dxf.Pair(9, "$DWGCODEPAGE");
  dxf.Pair(3, "ANSI_1251");
  dxf.Pair(0, "ENDSEC");

  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "TABLES");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LTYPE");
  dxf.Pair(70, 1);
  dxf.Pair(0, "LTYPE");
  dxf.Pair(2, "CONTINUOUS");
  dxf.Pair(70, 0);
  dxf.Pair(3, "Solid line");
  dxf.Pair(72, 65);
  dxf.Pair(73, 0);
  dxf.Real(40, 0);
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "LAYER");
  dxf.Pair(70, 4);
  Layer(dxf, "0", 7);
  Layer(dxf, kDxfTraverseLayer, kGreen);
  Layer(dxf, kDxfTieLayer, kRed);
  Layer(dxf, kDxfPointLayer, kBlue);
  dxf.Pair(0, "ENDTAB");
  // The names' text style: a TrueType font with Cyrillic letters. The default style's
  // font (a single-stroke font of Latin letters only in many CAD programs) would show
  // Russian names as question marks or nothing.
  dxf.Pair(0, "TABLE");
  dxf.Pair(2, "STYLE");
  dxf.Pair(70, 1);
  dxf.Pair(0, "STYLE");
  dxf.Pair(2, kDxfTextStyle);
  dxf.Pair(70, 0);
  dxf.Real(40, 0);  // no fixed height: each text has its own
  dxf.Real(41, 1);
  dxf.Real(50, 0);
  dxf.Pair(71, 0);
  dxf.Real(42, 1);
  dxf.Pair(3, kDxfTextFont);
  dxf.Pair(4, "");
  dxf.Pair(0, "ENDTAB");
  dxf.Pair(0, "ENDSEC");

  dxf.Pair(0, "SECTION");
  dxf.Pair(2, "ENTITIES");
  if (!plan.traverse.empty()) {
    dxf.Pair(0, "POLYLINE");
    dxf.Pair(8, kDxfTraverseLayer);
    dxf.Pair(66, 1);
    dxf.Position(10, GroundPoint{});
    dxf.Pair(70, plan.traverseClosed ? 1 : 0);  // 1: closed
    for (const GroundPoint& vertex : plan.traverse) {
      dxf.Pair(0, "VERTEX");
      dxf.Pair(8, kDxfTraverseLayer);
      dxf.Position(10, vertex);
    }
    dxf.Pair(0, "SEQEND");
    dxf.Pair(8, kDxfTraverseLayer);
  }
  if (plan.hasTieLine) {
    dxf.Pair(0, "LINE");
    dxf.Pair(8, kDxfTieLayer);
    dxf.Position(10, plan.tieFrom);
    dxf.Position(11, plan.tieTo);
  }
  if (plan.hasEndLine) {
    dxf.Pair(0, "LINE");
    dxf.Pair(8, kDxfTieLayer);
    dxf.Position(10, plan.endFrom);
    dxf.Position(11, plan.endTo);
  }
  const double height = TextHeight(plan);
  for (const DxfNamedPoint& point : plan.points) {
    dxf.Pair(0, "POINT");
    dxf.Pair(8, kDxfPointLayer);
    dxf.Position(10, point.position);
    dxf.Pair(0, "TEXT");
    dxf.Pair(8, kDxfPointLayer);
    // Beside the point, to the right, as the plan writes its labels.
    dxf.Position(10, GroundPoint{point.position.X, point.position.Y + height / 2});
    dxf.Real(40, height);
    dxf.Pair(1, NameValue(point.name));
    dxf.Pair(7, kDxfTextStyle);
  }
  dxf.Pair(0, "ENDSEC");
  dxf.Pair(0, "EOF");
  return dxf.Take();
}

}  // namespace mirvel
