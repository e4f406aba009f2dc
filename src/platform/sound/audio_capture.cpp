#include "platform/sound/audio_capture.h"

#include <SDL.h>

#include <mutex>
#include <string>
#include <vector>

#include "ka/base/wav_file.h"
#include "platform/fs/file_system.h"
#include "platform/sound/silent_driver.h"

namespace plat {
namespace {

// Frames per device buffer, as the clip outputs use.
constexpr Uint16 kDeviceFrames = 1024;

}  // namespace

// What the audio service's capture thread hands over, and whether it is to be kept.
struct AudioCapture::Kept {
  mutable std::mutex mutex;
  std::vector<int16_t> samples;
  bool recording = false;

  static void SDLCALL Receive(void* userdata, Uint8* stream, int length);
};

void SDLCALL AudioCapture::Kept::Receive(void* userdata, Uint8* stream, int length) {
  Kept& kept = *static_cast<Kept*>(userdata);
  std::lock_guard lock(kept.mutex);
  if (!kept.recording) return;
  // The device was opened for native 16-bit samples and delivers whole frames.
  const auto* first = reinterpret_cast<const int16_t*>(stream);
  kept.samples.insert(kept.samples.end(), first, first + length / sizeof(int16_t));
}

AudioCapture::AudioCapture() : kept_(std::make_unique<Kept>()) {}

AudioCapture::~AudioCapture() { Close(); }

void AudioCapture::Open(int rate, int channels) {
  Close();
  {
    std::lock_guard lock(kept_->mutex);
    kept_->samples.clear();
  }
  if (const char* reason = SilentFallbackReason()) throw ECaptureDeviceError(reason);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw ECaptureDeviceError(SDL_GetError());
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(channels);
  wanted.samples = kDeviceFrames;
  wanted.callback = &Kept::Receive;
  wanted.userdata = kept_.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: the service converts whatever the hardware records into this format.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
  if (device == 0) {
    std::string text = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw ECaptureDeviceError(text);
  }
  device_ = device;
  rate_ = rate;
  channels_ = channels;
}

void AudioCapture::Close() {
  if (device_ == 0) return;
  // Waits for the capture thread, which therefore no longer touches what is kept afterwards.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard lock(kept_->mutex);
  kept_->recording = false;
}

void AudioCapture::Record() {
  {
    std::lock_guard lock(kept_->mutex);
    kept_->samples.clear();
    kept_->recording = true;
  }
  SDL_PauseAudioDevice(device_, 0);
}

void AudioCapture::Stop() {
  {
    std::lock_guard lock(kept_->mutex);
    kept_->recording = false;
  }
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
}

size_t AudioCapture::SampleCount() const {
  std::lock_guard lock(kept_->mutex);
  return kept_->samples.size();
}

void AudioCapture::Save(std::string_view path) const {
  std::string file;
  {
    std::lock_guard lock(kept_->mutex);
    file = ka::WritePcmWav(kept_->samples, channels_, rate_);
  }
  ReplaceFileContents(path, file, NewFileAccess::OwnerOnly);
}

}  // namespace plat
