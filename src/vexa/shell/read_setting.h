#pragma once

// Settings of the course's configuration file "vexa.cfg": lines made of a key, one blank and one
// value. The last line for a key wins; the key is compared with regard to case, at the very
// start of the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr std::string_view kConfigFileName = "vexa.cfg";

// The unit that the assertion failure of a malformed line names.
inline constexpr std::string_view kConfigUnit = "VxConfig";

// The error box of a line whose value is not exactly one token; the line number counts from 1.
std::string OnlyOneParameterText(int lineNumber);

// A value that is no decimal integer.
std::string InvalidIntegerText(std::string_view text);

// The value of the last line that begins with the key and a blank, split by SplitParams; the
// default when no line does. A value of no token or of several shows the error box above and
// raises ka::EAssertionFailure; an unclosed quote raises EQuotationMismatch.
std::string ReadSetting(const std::vector<std::string>& lines, std::string_view key,
                        std::string_view defaultValue);

// Typed settings: a Boolean is exactly "true" or "false" (ka::TextToBool), an integer a decimal
// number with an optional sign that fits 32 bits; anything else raises ka::EConvertError.
bool ReadBoolSetting(const std::vector<std::string>& lines, std::string_view key,
                     bool defaultValue);
int32_t ReadIntSetting(const std::vector<std::string>& lines, std::string_view key,
                       int32_t defaultValue);

}  // namespace vx
