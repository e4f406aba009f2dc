// Arbitrary bytes as a WAV clip, decoded as the WAV layer plays it: either no clip, or one with a
// layout the audio service takes whose samples read out in pieces, none larger than asked,
// until a short read ends them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/sound/wav_sound.h"

namespace {

constexpr size_t kReadSize = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<plat::PcmSource> clip = plat::DecodeWav({reinterpret_cast<const char*>(data), size});
  if (!clip) return 0;
  const plat::PcmFormat format = clip->Format();
  if (format.channels < 1 || format.rate < 1 || format.sampleFormat == 0) __builtin_trap();
  uint8_t buffer[kReadSize];
  size_t got;
  do {
    got = clip->Read(buffer, sizeof buffer);
    if (got > sizeof buffer) __builtin_trap();
  } while (got == sizeof buffer);
  if (clip->Read(buffer, sizeof buffer) != 0) __builtin_trap();
  return 0;
}
