#include "vexa/objects/error_beep/error_beep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "ka/base/wav_file.h"
#include "ka/file_utils.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"

namespace vx {
namespace {

constexpr int kMono = 1;
constexpr double kFirstToneHz = 880;
constexpr double kSecondToneHz = 660;
constexpr int kToneMs = 90;
constexpr double kAmplitude = 0.4 * 32767;
// Each tone fades in and out over this long, so it starts and ends without a click.
constexpr int kFadeMs = 8;

void AppendTone(std::vector<int16_t>& samples, double hertz) {
  const int count = kErrorBeepRate * kToneMs / 1000;
  const int fade = kErrorBeepRate * kFadeMs / 1000;
  for (int i = 0; i < count; ++i) {
    const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
    const double value =
        kAmplitude * envelope * std::sin(2 * std::numbers::pi * hertz * i / kErrorBeepRate);
    samples.push_back(static_cast<int16_t>(std::lround(value)));
  }
}

class BeepFile {
 public:
  BeepFile() : path_(ka::CreateTempFile(".wav")) {
    if (path_.empty()) return;
    try {
      const std::string bytes = ErrorBeepWav();
      plat::FileStream file(path_, plat::FileStream::Mode::OpenReadWrite);
      file.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    } catch (...) {
      plat::RemoveFile(path_);
      path_.clear();
    }
  }
  ~BeepFile() {
    if (!path_.empty()) plat::RemoveFile(path_);
  }
  BeepFile(const BeepFile&) = delete;
  BeepFile& operator=(const BeepFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string ErrorBeepWav() {
  std::vector<int16_t> samples;
  AppendTone(samples, kFirstToneHz);
  AppendTone(samples, kSecondToneHz);
  return ka::WritePcmWav(samples, kMono, kErrorBeepRate);
}

std::string ErrorBeepFile() {
  static const BeepFile file;
  return file.Path();
}

}  // namespace vx
