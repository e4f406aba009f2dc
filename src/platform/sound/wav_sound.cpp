/*
 * Decodes a whole WAV file into memory and hands the samples to one shared output as a source that
 * is read piece by piece. LoadWav turns a path into a WavSource, or null on failure, and
 * PlayWavSound passes it on. Playing and stopping meet in the same function-local output object,
 * which is built on first use.
 */
#include "platform/sound/wav_sound.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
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
  // The stream only refers to bytes, which must therefore stay alive until the load below is done.
  // SDL refuses a buffer of size 0, so an empty file ends here.
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (memory == nullptr) return nullptr;
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream on success and failure alike.
  if (SDL_LoadWAV_RW(memory, 1, &spec, &samples, &length) == nullptr) return nullptr;
  return std::make_unique<WavSource>(spec, samples, length);
}

}  // namespace

bool PlayWavSound(std::string_view path, bool wait) {
  std::unique_ptr<PcmSource> source = LoadWav(path);
  // A failed load skips Play, so the output is not touched.
  return source && WavOutput().Play(std::move(source), wait);
}

void StopWavSound() { WavOutput().Stop(); }

}  // namespace plat
