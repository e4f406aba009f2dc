#pragma once

// Where an item of an archive file lies: the archive's path, "@", the item's absolute offset
// and its size, both in decimal ("/opt/kolt/kolt.x01@1234,567"). Callers get such strings for
// audio and real file names; a location without that ending is a plain file path.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

struct ArchiveLocation {
  std::string path;
  int64_t offset = 0;
  int64_t size = 0;
};

std::string FormatArchiveLocation(std::string_view path, int64_t offset, int64_t size);

// The parts of an archive location, found from its last "@" when digits, "," and digits follow
// it to the end; nothing for any other text, so a file path holding "@" stays a path.
std::optional<ArchiveLocation> ParseArchiveLocation(std::string_view location);

}  // namespace vx
