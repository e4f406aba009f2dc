#include "ka/assertion.h"

namespace ka {

std::string AssertionFailureText(std::string_view unit, int line) {
  return "Assertion failure (" + std::string(unit) + ", line " + std::to_string(line) + ")";
}

EAssertionFailure::EAssertionFailure(std::string_view unit, int line)
    : Exception(AssertionFailureText(unit, line)) {}

}  // namespace ka
