#pragma once

// Disassembles any VXBC file, whatever produced it. Nothing in an image marks code from data, so
// without a map every byte is read as code (bytes that are no opcode show as data); with a map
// the code part is read as code, routines and data are named, and loadcon operands that hold a
// known address say what they point at. The disassembler never reads outside the file.

#include <map>
#include <string>
#include <string_view>

#include "image_map.h"

namespace vxc {

struct DisassemblyNotes {
  const ImageMap* map = nullptr;
  // Text shown before the instruction at an address (the listing's source lines).
  const std::map<int32_t, std::string>* lines = nullptr;
};

// The whole listing; a file shorter than the header gives one line saying so.
std::string Disassemble(std::string_view file, const DisassemblyNotes& notes = {});

}  // namespace vxc
