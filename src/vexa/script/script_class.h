#pragma once

// A named set of commands, built from usage lines: "name spec", the command name before the
// first blank and its parameter words after it (none when there is no blank), each
// line with the bytecode address of its handler.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexa/script/dict.h"
#include "vexa/script/method.h"

namespace vx {

// The unit that the assertion failures of the command tables name.
inline constexpr std::string_view kCommandTablesUnit = "VxScrUti";

struct TVxUsageLine {
  std::string text;
  int32_t handler = 0;
};

class TVxClass {
 public:
  // A command name that appears twice is an assertion failure (a fault of the registering
  // program).
  TVxClass(std::string name, const std::vector<TVxUsageLine>& usageLines);

  const std::string& Name() const { return name_; }

  // Exact, case-sensitive lookup; nullptr when the class has no such command.
  TVxMethod* FindMethod(std::string_view name) { return methods_.Find(name); }
  int32_t MethodCount() const { return methods_.Count(); }
  // The usage lines the class was built from, in their order.
  const std::vector<std::string>& UsageLines() const { return usageLines_; }

 private:
  std::string name_;
  std::vector<std::string> usageLines_;
  TVxDict<TVxMethod> methods_;
};

}  // namespace vx
