/*
 * Synthesises the chime as a WAV image in memory and keeps it in a temporary file. AppendTone adds
 * the samples of one tone after the other, ErrorBeepWav puts the header before them, and the
 * static in ErrorBeepFile writes the file once and removes it when it is destroyed.
 */
#include "vexa/objects/error_beep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "ka/file_utils.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"

namespace vx {
namespace {

constexpr double kFirstToneHz = 880;
constexpr double kSecondToneHz = 660;
constexpr int kToneMs = 90;
constexpr double kAmplitude = 0.4 * 32767;
// Each tone fades in and out over this long, so it starts and ends without a click.
constexpr int kFadeMs = 8;

// Writes the low byte first whatever the machine's byte order, as WAV requires.
void PutU16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

void AppendTone(std::string& samples, double hertz) {
  // Integer division gives 22050 * 90 / 1000 = 1984 samples, and a fade of 176.
  const int count = kErrorBeepRate * kToneMs / 1000;
  const int fade = kErrorBeepRate * kFadeMs / 1000;
  for (int i = 0; i < count; ++i) {
    // The smallest of the three wins: 0 at the first and last sample, 1 from sample 176 until the
    // fade out.
    const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
    const double value = kAmplitude * envelope * std::sin(2 * std::numbers::pi * hertz * i / kErrorBeepRate);
    PutU16(samples, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value))));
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
      // A file that could not be filled is removed, and the cleared path tells the destructor and
      // callers that there is none.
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
  std::string samples;
  AppendTone(samples, kFirstToneHz);
  AppendTone(samples, kSecondToneHz);
  std::string wav = "RIFF";
  // The size leaves out the first 8 bytes: 7936 bytes of samples give 7972.
  PutU32(wav, static_cast<uint32_t>(36 + samples.size()));
  wav += "WAVEfmt ";
  PutU32(wav, 16);
  PutU16(wav, 1);  // PCM
  PutU16(wav, 1);  // mono
  PutU32(wav, kErrorBeepRate);
  PutU32(wav, kErrorBeepRate * 2);  // bytes per second
  PutU16(wav, 2);                   // bytes per frame
  PutU16(wav, 16);
  wav += "data";
  PutU32(wav, static_cast<uint32_t>(samples.size()));
  return wav + samples;
}

std::string ErrorBeepFile() {
  static const BeepFile file;
  return file.Path();
}

}  // namespace vx
