#pragma once

// One command of a script class: its name, the parameter words of its usage line and
// the bytecode address of its handler, with the parameter checks that the interpreter runs
// before it hands a line to the handler.
//
// Parameter grammar: parameters are words separated by single blanks. Every "?" lowers the
// minimum count by one (optional parameters come last); "..." anywhere makes the count unlimited
// and switches the value check off; a word name=v1/v2/... allows only the listed values, compared
// exactly, at its position. A word ending in "==" allows both "=" and "==" (relations are written
// either way in stored scripts).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr int32_t kUnlimitedParams = 2147483647;

inline constexpr std::string_view kInvalidParameterText = "Parameter number ";
inline constexpr std::string_view kCorrectUsageText = " is invalid. Correct usage: ";

// The count check on its own: true when min <= found <= max; otherwise false with the message
// ("Too few parameters; 0 found, total of 1..3 required" and the like, without a final ".").
bool CheckParamCount(int64_t found, int32_t min, int32_t max, std::string& message);

class TVxMethod {
 public:
  TVxMethod(std::string name, std::string spec, int32_t data);

  const std::string& Name() const { return name_; }
  const std::string& Spec() const { return spec_; }
  // The bytecode address of the handler routine.
  int32_t Data() const { return data_; }

  // The count check, then the value check of every restricted position. The parameter list is
  // read at the first check; a quote in it that never closes raises the tokenizer's error.
  bool CheckParams(const std::vector<std::string>& params, std::string& message);

  int32_t MinParams() { return Parsed().min; }
  int32_t MaxParams() { return Parsed().max; }
  // Per position: the allowed values framed and separated by "/", or empty for any value.
  const std::vector<std::string>& AllowedValues() { return Parsed().allowedValues; }

 private:
  struct Derived {
    int32_t min = 0;
    int32_t max = 0;
    std::vector<std::string> allowedValues;
  };
  const Derived& Parsed();

  std::string name_;
  std::string spec_;
  int32_t data_;
  bool parsed_ = false;
  Derived derived_;
};

}  // namespace vx
