#pragma once

// Checks of rules that the code relies on, raised as exceptions rather than halts: the run that
// broke the rule is abandoned and its report names the unit and the line of the check.

#include <source_location>
#include <string>
#include <string_view>

#include "ka/exception.h"

namespace ka {

class EAssertionFailure : public Exception {
 public:
  EAssertionFailure(std::string_view unit, int line);
};

// "Assertion failure (unit, line n)".
std::string AssertionFailureText(std::string_view unit, int line);

// Raises EAssertionFailure, naming the unit and the caller's line, when the condition fails.
inline void Assert(bool condition, std::string_view unit,
                   std::source_location where = std::source_location::current()) {
  if (!condition) throw EAssertionFailure(unit, static_cast<int>(where.line()));
}

}  // namespace ka
