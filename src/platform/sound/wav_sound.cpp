#include "platform/sound/wav_sound.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/fs/file_stream.h"
#include "platform/sound/clip_output.h"

namespace plat {
namespace {

// The samples of a WAV file as SDL's loader decoded them.
class WavSource : public PcmSource {
 public:
  WavSource(const SDL_AudioSpec& spec, Uint8* samples, Uint32 length)
      : format_{spec.freq, spec.channels, spec.format}, samples_(samples), length_(length) {}
  ~WavSource() override { SDL_FreeWAV(samples_); }
  WavSource(const WavSource&) = delete;
  WavSource& operator=(const WavSource&) = delete;

  PcmFormat Format() const override { return format_; }

  size_t Read(uint8_t* buffer, size_t size) override {
    size_t count = std::min(size, length_ - position_);
    if (count == 0) return 0;  // a clip without a whole sample has no sample buffer at all
    std::memcpy(buffer, samples_ + position_, count);
    position_ += count;
    return count;
  }

 private:
  PcmFormat format_;
  Uint8* samples_;
  size_t length_;
  size_t position_ = 0;
};

ClipOutput& WavOutput() {
  static ClipOutput output;
  return output;
}

// SDL's loader reserves the bytes that a chunk's header claims before it reads them, so a damaged
// header would cost gigabytes for a small file. The copy it gets claims no more for any chunk
// than the file holds, which is all that the loader would read of it anyway. The chunks follow
// "RIFF", the size of the rest and "WAVE", or only "WAVE" in a file without the RIFF header,
// which the loader takes too.
void ClampChunkSizes(std::string& bytes) {
  constexpr size_t kChunkHeaderSize = 8;  // the chunk's identifier and size
  size_t at;
  if (bytes.starts_with("RIFF")) {
    at = 12;
  } else if (bytes.starts_with("WAVE")) {
    at = 4;
  } else {
    return;
  }
  while (at + kChunkHeaderSize <= bytes.size()) {
    auto* field = reinterpret_cast<uint8_t*>(bytes.data() + at + 4);
    uint32_t size = uint32_t{field[0]} | uint32_t{field[1]} << 8 | uint32_t{field[2]} << 16 |
                    uint32_t{field[3]} << 24;
    const size_t available = bytes.size() - at - kChunkHeaderSize;
    if (size > available) {
      size = static_cast<uint32_t>(available);
      for (int i = 0; i < 4; ++i) field[i] = static_cast<uint8_t>(size >> (8 * i));
    }
    at += kChunkHeaderSize + size + (size & 1);  // chunks are padded to an even size
  }
}

std::unique_ptr<PcmSource> LoadWav(std::string_view path) {
  std::string bytes;
  try {
    FileStream file(path, FileStream::Mode::OpenRead);
    if (file.Size() > INT_MAX) return nullptr;  // beyond what the loader reads from memory
    bytes.resize(static_cast<size_t>(file.Size()));
    file.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  } catch (const ka::Exception&) {
    return nullptr;
  }
  return DecodeWav(bytes);
}

}  // namespace

std::unique_ptr<PcmSource> DecodeWav(std::string_view file) {
  if (file.size() > INT_MAX) return nullptr;
  std::string bytes(file);
  ClampChunkSizes(bytes);
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (memory == nullptr) return nullptr;
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(memory, 1, &spec, &samples, &length) == nullptr) return nullptr;
  return std::make_unique<WavSource>(spec, samples, length);
}

bool PlayWavSound(std::string_view path, bool wait) {
  std::unique_ptr<PcmSource> source = LoadWav(path);
  // A failed load skips Play, so the output is not touched.
  return source && WavOutput().Play(std::move(source), wait);
}

void StopWavSound() { WavOutput().Stop(); }

}  // namespace plat
