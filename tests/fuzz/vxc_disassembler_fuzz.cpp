// Disassembles arbitrary files, alone and with a map parsed from a second part of the input:
// any crash or sanitizer report is a finding, since the disassembler must read any file.
//
// Input: the file, then optionally a NUL byte and the text of a map.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "disassembler.h"
#include "image_map.h"
#include "vexa/vm/vxbc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0', vx::kVxbcHeaderSize);
  const std::string_view file = input.substr(0, split);
  vxc::Disassemble(file);
  if (split != std::string_view::npos) {
    const std::optional<vxc::ImageMap> map = vxc::ImageMap::Parse(input.substr(split + 1));
    if (map) vxc::Disassemble(file, vxc::DisassemblyNotes{&*map, nullptr});
  }
  return 0;
}
