#pragma once

// Writes a compiled image as a C++ source file, so that the build links it into the player as
// the built-in program: it defines vx::BuiltinBytecode() of vexa/vm/builtin_bytecode.h.

#include <string>
#include <string_view>

namespace vxc {

std::string WriteEmbeddedImage(std::string_view file);

}  // namespace vxc
