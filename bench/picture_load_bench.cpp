// Loading a 640 x 480 ".jpg" item, enciphered with method 3, through the resource manager into
// a bitmap, against libjpeg-turbo alone decoding the same bytes from memory into a buffer of
// 32-bit pixels allocated once. The platform decoder on its own sits between the two and shows
// where any difference comes from.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/graphics/bitmap.h"
#include "platform/picture/bitmap_picture.h"
#include "platform/picture/jpeg_decoder.h"
#include "support/ark_writer.h"
#include "support/picture_writer.h"
#include "vexa/res/multi_vxa.h"
#include "vexa/res/file_vxa.h"
#include "vexa/res/res_manager.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A photograph-like picture: smooth gradients with some grain, at a usual quality.
const std::string& PhotoJpeg() {
  // Encoded once, on the first call, and shared by the benchmarks here; each of them calls this
  // before its timed loop, so the encoding is never timed.
  static const std::string jpeg = [] {
    std::string pixels;
    pixels.reserve(kWidth * kHeight * 3);
    uint32_t grain = 12345;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        grain = grain * 1103515245 + 12345;
        // The top four bits of the generator give 0 to 15, so noise runs from -8 to 7. The clamps
        // below matter at the edges: x = 639 gives 254, and with noise 7 that is 261, cut to 255.
        int noise = static_cast<int>(grain >> 28) - 8;
        pixels += static_cast<char>(std::clamp(x * 255 / kWidth + noise, 0, 255));
        pixels += static_cast<char>(std::clamp(y * 255 / kHeight + noise, 0, 255));
        pixels += static_cast<char>(std::clamp((x + y) * 255 / (kWidth + kHeight) - noise, 0, 255));
      }
    }
    return vexa_test::EncodeJpeg(kWidth, kHeight, vexa_test::JpegPixels::Rgb, pixels, 85);
  }();
  return jpeg;
}

std::string ArchivePath() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa_bench_picture.vxa";
}

void BM_LoadImageResource(benchmark::State& state) {
  vexa_test::ArkWriter(3).Add("photo.jpg", PhotoJpeg()).WriteFile(ArchivePath());
  vx::TVxResServices services;
  services.createArchiveSet = [] {
    auto set = std::make_unique<vx::TVxMultiVxa>();
    set->AddPart(std::make_unique<vx::TVxFileVxa>(ArchivePath()));
    return set;
  };
  services.findMediaFile = [](std::string_view) { return std::string(); };
  vx::TVxResManager manager(services);
  plat::Bitmap bitmap;
  plat::BitmapPicture picture(bitmap);
  for (auto _ : state) {
    manager.LoadImageResource(picture, "photo.img");
    benchmark::DoNotOptimize(bitmap.Width());
  }
  state.counters["jpeg_bytes"] = static_cast<double>(PhotoJpeg().size());
}

// base must stay the first member: the error handler gets a pointer to it and casts that back to
// the whole struct to reach escape.
struct JumpingErrors {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

void BM_LibjpegAlone(benchmark::State& state) {
  const std::string& jpeg = PhotoJpeg();
  std::vector<unsigned char> pixels(kWidth * kHeight * 4);
  for (auto _ : state) {
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    info.err = jpeg_std_error(&errors.base);
    // libjpeg does not expect error_exit to return, and its default ends the process; the jump
    // leaves the failed call instead.
    errors.base.error_exit = [](j_common_ptr common) {
      std::longjmp(reinterpret_cast<JumpingErrors*>(common->err)->escape, 1);
    };
    // Set before jpeg_create_decompress, which can itself raise an error; the zeroed info can be
    // destroyed even then.
    if (setjmp(errors.escape)) {
      jpeg_destroy_decompress(&info);
      state.SkipWithError("libjpeg failed");
      break;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&info, TRUE);
    // Must stand between the two calls around it: reading the header sets a default colour space,
    // and starting the decoder fixes the output format. BGRX takes four bytes a pixel, as the
    // buffer assumes.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      // output_scanline advances with each row read, so row 479 starts at byte 1,226,240 and ends
      // exactly at the buffer's 1,228,800.
      JSAMPROW row = pixels.data() + static_cast<size_t>(info.output_scanline) * kWidth * 4;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.data());
  }
}

void BM_DecodeJpegOnly(benchmark::State& state) {
  const std::string& jpeg = PhotoJpeg();
  plat::Bitmap bitmap;
  for (auto _ : state) {
    // Each pass assigns a newly returned bitmap, whereas the libjpeg loop reuses one buffer.
    bitmap = plat::DecodeJpeg(jpeg.data(), jpeg.size());
    benchmark::DoNotOptimize(bitmap.Width());
  }
}
BENCHMARK(BM_DecodeJpegOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_LibjpegAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadImageResource)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
