#include "platform/picture/jpeg_decoder.h"

#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <string>

// libjpeg's header needs the declarations of stdio before it.
#include <jerror.h>
#include <jpeglib.h>

namespace plat {
namespace {

constexpr const char* kJpegErrorPrefix = "JPEG error: ";

// libjpeg reports errors through this manager: instead of exiting, it jumps back to the decoder
// with the message kept, and the decoder raises it after libjpeg's frames are gone.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

void ExitWithError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->base.format_message(info, manager->message);
  std::longjmp(manager->escape, 1);
}

// A picture that ends early is only a warning to libjpeg, which pads it with grey; here it is
// an error like any other damage. Other warnings (stray bytes between markers) keep the picture.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) ExitWithError(info);
}

// Inverted CMYK as Adobe writes it, or plain CMYK, to 32-bit RGB in place.
void CmykToRgb(uchar* row, int width, bool inverted) {
  for (int x = 0; x < width; ++x) {
    uchar* pixel = row + 4 * x;
    // How much light each ink lets through, 255 for none of it.
    auto lightThrough = [&](int channel) {
      return inverted ? pixel[channel] : 255 - pixel[channel];
    };
    int red = lightThrough(0);
    int green = lightThrough(1);
    int blue = lightThrough(2);
    int black = lightThrough(3);
    pixel[0] = static_cast<uchar>(blue * black / 255);
    pixel[1] = static_cast<uchar>(green * black / 255);
    pixel[2] = static_cast<uchar>(red * black / 255);
    pixel[3] = 0xFF;
  }
}

// Decodes into image; returns false with the message in manager when libjpeg failed. Nothing
// here may own resources across a jump but the decompressor, which the caller destroys.
bool Decode(jpeg_decompress_struct& info, ErrorManager& manager, const void* data, size_t size,
            QImage& image, std::string& failure) {
  if (setjmp(manager.escape)) return false;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  jpeg_calc_output_dimensions(&info);
  if (static_cast<int64_t>(info.output_width) * info.output_height > kMaxPicturePixels) {
    failure = "the picture is too large";
    return false;
  }
  image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB32);
  if (image.isNull()) {
    failure = "not enough memory for the picture";
    return false;
  }
  jpeg_start_decompress(&info);
  uchar* const pixels = image.bits();
  const size_t stride = static_cast<size_t>(image.bytesPerLine());
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk) CmykToRgb(row, image.width(), info.saw_Adobe_marker);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

Bitmap DecodeJpeg(const void* data, size_t size) {
  if (size == 0) throw EPictureError(std::string(kJpegErrorPrefix) + "the picture is empty");
  jpeg_decompress_struct info{};
  ErrorManager manager{};
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = ExitWithError;
  manager.base.emit_message = EmitMessage;
  QImage image;
  std::string failure;
  bool decoded = Decode(info, manager, data, size, image, failure);
  jpeg_destroy_decompress(&info);
  if (!decoded)
    throw EPictureError(std::string(kJpegErrorPrefix) +
                        (failure.empty() ? manager.message : failure));
  return Bitmap(image);
}

}  // namespace plat
