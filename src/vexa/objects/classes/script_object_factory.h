#pragma once

// The class factory: which script class belongs to which class index.

#include <cstdint>
#include <memory>

#include "vexa/vm/context.h"
#include "vexa/vm/object.h"
#include "vexa/vm/object_manager_interface.h"

namespace vx {

// A new object of the class for the index, or nullptr when no class has it (anything outside 0
// to 26, and the indexes whose classes the engine does not have yet).
std::unique_ptr<TVxObject> NewScriptObject(int32_t classIndex);

// The object manager of the course program, with this factory: what the director creates.
std::unique_ptr<ObjectManagerInterface> NewScriptObjectManager(const TVxContext& context);

}  // namespace vx
