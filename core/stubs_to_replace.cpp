// Temporary: lets the program link until the core lands.
#include "core/adjustment.h"
#include "core/angles.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace mirvel {
namespace {
// Fixed or pass-through bodies for the number, angle and adjustment functions, sharing only the
// separator string below. They can't be linked together with core/number_text.cpp, which defines
// several of the same functions.
std::string separator = ",";
}
void SetDecimalSeparator(std::string_view s) { separator = std::string(s); }
// Returns a reference to the shared string, so a later SetDecimalSeparator changes what a holder
// sees.
const std::string& DecimalSeparator() { return separator; }
std::string NumberText(double) { return "0"; }
double TextToNumber(std::string_view t) { RaiseNotAFloat(t); }
std::int32_t TextToInteger(std::string_view t) { RaiseNotAnInteger(t); }
std::int32_t VertexCountFromText(std::string_view t) { return TextToInteger(t); }
double RoundToDecimals(std::int32_t, double v) { return v; }
double DmsToDegrees(const DmsAngle& a) { return a.Degrees; }
// The value is not split: 12.5 gives {12.5, 0, 0}.
DmsAngle DegreesToDms(double v) { return {v, 0, 0}; }
std::string DegreesToDmsText(double) { return {}; }
std::string DmsToText(const DmsAngle&) { return {}; }
double NormalizeDirection(long double d) { return static_cast<double>(d); }
void ResetResults(AdjustmentResults&) {}
void AdjustTraverse(TraverseStore&, AdjustmentResults&) {}
}  // namespace mirvel
