#pragma once

// A picture as the code that finds and reads pictures sees it, without the toolkit: it is handed
// the encoded file held in memory and decodes it into itself. BitmapPicture (bitmap_picture.h)
// decodes into a bitmap.

#include <cstddef>
#include <cstdint>

namespace plat {

enum class PictureFormat : uint8_t { Jpeg, Bmp };

class Picture {
 public:
  virtual ~Picture() = default;

  // Raises EPictureError (picture_error.h) for data it cannot decode, and then stays as it was.
  virtual void Decode(PictureFormat format, const void* data, size_t size) = 0;
};

}  // namespace plat
