#pragma once

// The VXBC file, the only place that knows its layout: a header of five 32-bit little-endian
// fields (magic "VXBC", version 0, init routine, final routine, image size) and then the image,
// whose first byte is bytecode address 0.
//
// The loader checks none of the fields: magic, version and image size are read and ignored, and
// the image is whatever follows the header up to the end of the file. The readers below do the
// same, so a file that is not a VXBC file loads all the same and fails only when its code runs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ka/base/stream.h"

namespace vx {

inline constexpr std::string_view kVxbcMagic = "VXBC";
inline constexpr int32_t kVxbcVersion = 0;
inline constexpr size_t kVxbcHeaderSize = 20;

struct VxbcHeader {
  std::string magic;  // the first four bytes as they stand
  int32_t version = 0;
  int32_t initRoutine = 0;
  int32_t finalRoutine = 0;
  int32_t imageSize = 0;  // as written, whether or not the file holds that many image bytes

  bool operator==(const VxbcHeader&) const = default;
};

struct VxbcFile {
  VxbcHeader header;
  std::string_view image;  // everything behind the header
};

// The file of an image: magic, version, the two routines and the image's own size, then the
// image.
std::string WriteVxbcFile(int32_t initRoutine, int32_t finalRoutine, std::string_view image);

// The header from the stream's position, which it leaves at the first image byte. Raises the
// stream's read error when fewer bytes than the header's are left.
VxbcHeader ReadVxbcHeader(ka::Stream& stream);

// Header and image of a file in memory; nothing when the file is shorter than the header.
std::optional<VxbcFile> SplitVxbcFile(std::string_view file);

}  // namespace vx
