#include "platform/picture/bitmap_picture.h"

#include "platform/picture/bmp_decoder.h"
#include "platform/picture/jpeg_decoder.h"

namespace plat {

void BitmapPicture::Decode(PictureFormat format, const void* data, size_t size) {
  bitmap_ = format == PictureFormat::Jpeg ? DecodeJpeg(data, size) : DecodeBmp(data, size);
}

}  // namespace plat
