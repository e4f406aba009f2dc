// Arbitrary bytes as an Ogg clip, decoded as the Ogg library plays it: once as a file of its
// own, once as the window "archive@offset,size" of a larger file that holds other bytes before
// and after it, as an Ogg item lies in an archive. Both must open alike and give the same
// samples, so the decoder reads nothing outside its window; an opened clip has a layout the
// audio service takes, and a read never gives more than asked. At most kMaxPcmBytes of samples
// are decoded per input.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/oggaudio/clip_location.h"
#include "platform/oggaudio/ogg_clip_source.h"
#include "support/scratch_directory.h"

namespace {

constexpr size_t kMaxPcmBytes = 1 << 20;
constexpr size_t kReadSize = 4096;
// Other items of the archive, with the capture pattern that starts every Ogg page.
constexpr std::string_view kAround = "OggS: the bytes of other items around the clip";

const vexa_test::ScratchDirectory* folder = nullptr;

struct Decoded {
  plat::OggAudioError error = plat::kOggAudioOk;
  std::string pcm;
};

Decoded Decode(std::string_view location) {
  Decoded decoded;
  std::unique_ptr<plat::OggClipSource> clip = plat::OggClipSource::Open(plat::ParseClipLocation(location), decoded.error);
  if (!clip) return decoded;
  const plat::PcmFormat format = clip->Format();
  if (format.channels < 1 || format.channels > 8 || format.rate < 1) __builtin_trap();
  uint8_t buffer[kReadSize];
  while (decoded.pcm.size() < kMaxPcmBytes) {
    const size_t got = clip->Read(buffer, sizeof buffer);
    if (got > sizeof buffer) __builtin_trap();
    decoded.pcm.append(reinterpret_cast<const char*>(buffer), got);
    if (got < sizeof buffer) break;
  }
  return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = new vexa_test::ScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view clip(reinterpret_cast<const char*>(data), size);
  const std::string file = folder->Write("clip.ogg", clip);
  const std::string archive = folder->Write("kolt.vxa", std::string(kAround) + std::string(clip) + std::string(kAround));
  const Decoded whole = Decode(file);
  const Decoded window =
      Decode(archive + "@" + std::to_string(kAround.size()) + "," + std::to_string(size));
  if (whole.error != window.error || whole.pcm != window.pcm) __builtin_trap();
  return 0;
}
