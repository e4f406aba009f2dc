#pragma once

// The program's own command-line answer: exactly one argument "/version" (compared with regard
// to case) shows the version box and ends the program.

#include <string>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr std::string_view kVersionArgument = "/version";
inline constexpr std::string_view kVersionText = "exe 14.9.04 R8";

// The arguments after the program's name.
bool IsVersionRequest(const std::vector<std::string>& arguments);

}  // namespace vx
