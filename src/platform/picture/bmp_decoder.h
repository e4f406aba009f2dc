#pragma once

#include <cstddef>

#include "platform/graphics/bitmap.h"
#include "platform/picture/picture_error.h"

namespace plat {

inline constexpr const char* kInvalidBitmapText = "Bitmap image is not valid";

// Decodes a Windows bitmap file held in memory: 1, 4 and 8 bits with a palette (also RLE4 and
// RLE8), 16 and 32 bits (plain or with bit fields) and 24 bits; core and info headers of every
// version, bottom-up and top-down rows. Pictures of up to 8 bits keep their palette (256 entries,
// missing ones black); the others become 32-bit RGB. Damaged or truncated data raises
// EPictureError with kInvalidBitmapText and the reason.
Bitmap DecodeBmp(const void* data, size_t size);

}  // namespace plat
