#pragma once

// Lays out the image and writes the VXBC file: the code of all routines first, then module by
// module the module's global cells and tables followed by its literals (each text once per
// module). Every relocation is resolved here, since every address operand is a 4-byte loadcon.
// The file around the image is vexa/vm/vxbc_file.h's.

#include <cstdint>
#include <string>
#include <vector>

#include "checker.h"
#include "code_generator.h"
#include "image_map.h"

namespace vxc {

struct LinkedImage {
  std::string file;  // header and image
  ImageMap map;
};

LinkedImage Link(const CheckedProgram& program, const GeneratedCode& code);

}  // namespace vxc
