#include "core/errors.h"

namespace mirvel {

void RaiseNotAFloat(std::string_view text) {
  throw Error("'" + std::string(text) + "' is not a valid floating point value");
}

void RaiseNotAnInteger(std::string_view text) {
  throw Error("'" + std::string(text) + "' is not a valid integer value");
}

void RaiseDivisionByZero() { throw Error("Floating point division by zero"); }

void RaiseOverflow() { throw Error("Floating point overflow"); }

void RaiseInvalidOperation() { throw Error("Invalid floating point operation"); }

}  // namespace mirvel
