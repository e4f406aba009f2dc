#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/picture/picture.h"

namespace plat {

// Decodes into the bitmap with the decoder of the format (jpeg_decoder.h, bmp_decoder.h); the
// bitmap stays unchanged when decoding fails.
class BitmapPicture final : public Picture {
 public:
  // The bitmap must outlive the picture.
  explicit BitmapPicture(Bitmap& bitmap) : bitmap_(bitmap) {}

  void Decode(PictureFormat format, const void* data, size_t size) override;

 private:
  Bitmap& bitmap_;
};

}  // namespace plat
