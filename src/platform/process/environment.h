#pragma once

// The process's environment settings (UTF-8 names and values, as the system keeps them).

#include <optional>
#include <string>

namespace plat {

// The value of a setting; nothing when it is not set.
std::optional<std::string> EnvironmentSetting(const std::string& name);

// Sets the setting, or removes it for nothing. Not thread-safe, as the system's environment is
// not: the program changes it only on the GUI thread before anything reads it on another.
void SetEnvironmentSetting(const std::string& name, const std::optional<std::string>& value);

}  // namespace plat
