#pragma once

// The built-in course program, the resource "BYTECODE_BIN": the VXBC file that the build
// compiles from bytecode/ (library vexa_builtin_bytecode). A course's "bytecode.bin" replaces it.

#include <cstdint>
#include <span>

namespace vx {

std::span<const uint8_t> BuiltinBytecode();

}  // namespace vx
