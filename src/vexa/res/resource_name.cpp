/*
 * Checks how a name starts, then walks its components at either kind of slash, refusing one that
 * is exactly ".."; "a..b" passes.
 */
#include "vexa/res/resource_name.h"

namespace vx {

bool IsSafeResourceName(std::string_view name) {
  if (!name.empty() && (name.front() == '\\' || name.front() == '/')) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  while (!name.empty()) {
    size_t separator = name.find_first_of("\\/");
    if (name.substr(0, separator) == "..") return false;
    name.remove_prefix(separator == std::string_view::npos ? name.size() : separator + 1);
  }
  return true;
}

}  // namespace vx
