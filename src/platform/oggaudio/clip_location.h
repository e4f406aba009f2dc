#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Where an Ogg clip lies: a whole file, or a window of size bytes from offset within one.
struct ClipLocation {
  std::string path;
  bool isWindow = false;
  uint64_t offset = 0;
  uint64_t size = 0;
};

// An archive window is written "path@offset,size": after the last "@" come decimal digits, ","
// and decimal digits, and nothing else. Every other text (file names may hold "@" and "," too,
// and numbers too large to hold count as other text) is a plain path.
ClipLocation ParseClipLocation(std::string_view location);

}  // namespace plat
