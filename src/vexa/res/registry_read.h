#pragma once

// The one registry read the scene scripts have: a string value by key path and value name.

#include <string>
#include <string_view>

#include "platform/registry/registry.h"

namespace vx {

// The value name that stands for a key's unnamed default value (compared without regard to case).
inline constexpr std::string_view kDefaultValueName = "(default)";

// The key path is a root key ("HKEY_CLASSES_ROOT", "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER" or
// "HKEY_USERS", in any case), "\" and the sub-key. A path without "\", another root, a missing key
// or value, or any error gives the default.
std::string ReadRegistryString(std::string_view keyPath, std::string_view valueName,
                               std::string_view defaultValue,
                               const plat::Registry& registry = plat::SystemRegistry());

}  // namespace vx
