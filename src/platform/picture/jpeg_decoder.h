#pragma once

#include <cstddef>

#include "platform/graphics/bitmap.h"
#include "platform/picture/picture_error.h"

namespace plat {

// Decodes a JPEG held in memory into a 32-bit RGB bitmap (grey, colour and CMYK pictures).
// Raises EPictureError with "JPEG error: " and libjpeg's message for data it cannot decode,
// a truncated picture included; the process never exits from inside the library.
Bitmap DecodeJpeg(const void* data, size_t size);

}  // namespace plat
