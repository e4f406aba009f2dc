#pragma once

// Checks of rules that the code relies on, raised as exceptions rather than halts: the run that
// broke the rule is abandoned and its report names the unit and the line of the check.

#include <string>
#include <string_view>

#include "ka/base/exception.h"

namespace ka {

class EAssertionFailure : public Exception {
 public:
  EAssertionFailure(std::string_view unit, int line);
};

// "Assertion failure (unit, line n)".
std::string AssertionFailureText(std::string_view unit, int line);

// Raises EAssertionFailure, naming the unit and the caller's line, when the condition fails.
// (__builtin_LINE stands in for std::source_location, which clang 14 lacks.)
inline void Assert(bool condition, std::string_view unit, int line = __builtin_LINE()) {
  if (!condition) throw EAssertionFailure(unit, line);
}

}  // namespace ka
