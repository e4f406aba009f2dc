#include "support/picture_writer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace vexa_test {
namespace {

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

std::string EncodeJpeg(int width, int height, JpegPixels kind, const std::string& pixels, int quality) {
  const int components = kind == JpegPixels::Rgb ? 3 : kind == JpegPixels::Grey ? 1 : 4;
  // A short string would make the row loop read past its end; a 2 x 2 Rgb picture needs exactly 12
  // bytes.
  if (pixels.size() != static_cast<size_t>(width * height * components)) throw std::invalid_argument("pixel count");
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // Set before the create call, which already reports its errors through it.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // With a null buffer and size 0, libjpeg allocates the memory itself and leaves freeing it to
  // the caller.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = kind == JpegPixels::Rgb ? JCS_RGB : kind == JpegPixels::Grey ? JCS_GRAYSCALE : JCS_CMYK;
  // The defaults depend on the input colour space set above and include a quality, so the wanted
  // quality is set afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    auto* row = reinterpret_cast<JSAMPROW>(const_cast<char*>(pixels.data())) +
                static_cast<size_t>(info.next_scanline) * width * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Finishing flushes the last data and sets the final buffer and size, so the copy is taken only
  // after it.
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

std::string WriteBmp(const BmpSpec& spec) {
  std::string info;
  if (spec.coreHeader) {
    Put32(info, 12);
    // This older header holds 16-bit sizes, so larger values lose their upper bits.
    Put16(info, static_cast<uint32_t>(spec.width));
    Put16(info, static_cast<uint32_t>(spec.height));
    Put16(info, 1);
    Put16(info, spec.bits);
  } else {
    Put32(info, 40);
    Put32(info, static_cast<uint32_t>(spec.width));
    // A negative height tells readers that the first stored row is the top one; the pixels are not
    // reordered here.
    Put32(info, static_cast<uint32_t>(spec.topDown ? -spec.height : spec.height));
    Put16(info, 1);
    Put16(info, spec.bits);
    Put32(info, spec.compression);
    Put32(info, static_cast<uint32_t>(spec.pixels.size()));
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, static_cast<uint32_t>(spec.palette.size()));
    Put32(info, 0);
    if (spec.compression == 3) {
      for (uint32_t mask : spec.masks) Put32(info, mask);
    }
  }
  // Entries are stored blue first: $00112233 becomes 33 22 11, followed by a zero byte except with
  // the core header.
  for (uint32_t color : spec.palette) {
    info += static_cast<char>(color & 0xFF);
    info += static_cast<char>(color >> 8 & 0xFF);
    info += static_cast<char>(color >> 16 & 0xFF);
    if (!spec.coreHeader) info += '\0';
  }
  std::string file = "BM";
  // 14 is the size of the file header, so without a palette or masks the pixels start at 54, or at
  // 26 with the core header.
  const uint32_t pixelOffset = static_cast<uint32_t>(14 + info.size());
  Put32(file, static_cast<uint32_t>(pixelOffset + spec.pixels.size()));
  Put32(file, 0);
  Put32(file, pixelOffset);
  return file + info + spec.pixels;
}

std::string WriteFrameStripBmp(const std::vector<uint32_t>& frameColours, int frameWidth, int height) {
  const int width = frameWidth * static_cast<int>(frameColours.size());
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string pixels;
  for (int row = 0; row < height; ++row) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = frameColours[static_cast<size_t>(x / frameWidth)];
      line += static_cast<char>(colour >> 16 & 0xFF);
      line += static_cast<char>(colour >> 8 & 0xFF);
      line += static_cast<char>(colour & 0xFF);
    }
    line.resize(static_cast<size_t>(rowBytes), '\0');
    pixels += line;
  }
  BmpSpec spec;
  spec.width = width;
  spec.height = height;
  spec.pixels = pixels;
  return WriteBmp(spec);
}

}  // namespace vexa_test
