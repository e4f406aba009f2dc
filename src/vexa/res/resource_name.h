#pragma once

#include <string_view>

namespace vx {

// Whether a resource name stays inside the directory it is looked up in: not absolute (no
// leading "\" or "/", no drive such as "C:") and without a ".." component. Names from scripts
// and bytecode that fail this are never found, so they cannot reach outside the archive
// directories or the media directory.
bool IsSafeResourceName(std::string_view name);

}  // namespace vx
