#include "vexa/res/resource_name.h"

#include "platform/fs/file_system.h"

namespace vx {

bool IsSafeResourceName(std::string_view name) { return plat::IsContainedPath(name); }

}  // namespace vx
