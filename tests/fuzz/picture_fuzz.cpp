// Decodes arbitrary bytes as a JPEG and as a Windows bitmap. Each decoder must either give a
// picture or raise its picture error: no crash, no exit from inside libjpeg, no read outside
// the data. The first byte selects: when even, the rest is decoded as it is; random bytes rarely
// get past a header, so when odd, the rest patches a valid picture instead: the selector picks
// the picture, the next two bytes the offset of the patch.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/picture/bmp_decoder.h"
#include "platform/picture/jpeg_decoder.h"
#include "support/picture_writer.h"

namespace {

std::string gJpeg;
std::string gRunLengthBmp;

std::string SeedJpeg() {
  std::string pixels;
  for (int i = 0; i < 16 * 16 * 3; ++i) pixels += static_cast<char>(i * 7);
  return vexa_test::EncodeJpeg(16, 16, vexa_test::JpegPixels::Rgb, pixels, 75);
}

std::string SeedRunLengthBmp() {
  vexa_test::BmpSpec spec;
  spec.width = 3;
  spec.height = 2;
  spec.bits = 8;
  spec.compression = 1;
  spec.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  spec.pixels = std::string("\x01\x00\x00\x02\x01\x00\x01\x01\x00\x00\x00\x03\x01\x02\x03\x00\x00\x01", 18);
  return vexa_test::WriteBmp(spec);
}

void DecodeBoth(const std::string& bytes) {
  try {
    plat::DecodeJpeg(bytes.data(), bytes.size());
  } catch (const plat::EPictureError&) {
  }
  try {
    plat::DecodeBmp(bytes.data(), bytes.size());
  } catch (const plat::EPictureError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gJpeg = SeedJpeg();
  gRunLengthBmp = SeedRunLengthBmp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  if (size < 3 || data[0] % 2 == 0) {
    DecodeBoth(input.substr(std::min<size_t>(size, 1)));
    return 0;
  }
  std::string picture = data[0] % 4 == 1 ? gJpeg : gRunLengthBmp;
  size_t offset = (data[1] | data[2] << 8) % picture.size();
  picture.replace(offset, std::min(size - 3, picture.size() - offset), input.substr(3));
  DecodeBoth(picture);
  return 0;
}
