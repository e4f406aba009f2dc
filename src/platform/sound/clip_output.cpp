#include "platform/sound/clip_output.h"

#include <SDL.h>

#include <cstring>

#include "platform/sound/silent_driver.h"

namespace plat {
namespace {

// Frames per device buffer: short enough for a prompt stop, long enough for a steady feed.
constexpr Uint16 kDeviceFrames = 1024;

// Whole silent buffers fed after a clip's last sample before the clip counts as played out. The
// device hands buffers to the hardware ahead of time; closing it at once would cut the tail.
constexpr int kDrainBuffers = 2;

constexpr int kMaxChannels = 8;

bool IsPlayable(const PcmFormat& format) {
  return format.rate > 0 && format.channels >= 1 && format.channels <= kMaxChannels &&
         SDL_AUDIO_BITSIZE(format.sampleFormat) != 0;
}

}  // namespace

struct ClipOutput::Voice {
  ClipOutput* owner = nullptr;
  uint64_t generation = 0;
  std::unique_ptr<PcmSource> source;
  SDL_AudioDeviceID device = 0;
  uint8_t silence = 0;
  // Touched by the audio thread only, once the device runs.
  bool sourceEnded = false;
  int silentBuffers = 0;

  static void SDLCALL Fill(void* userdata, Uint8* stream, int length);
};

void SDLCALL ClipOutput::Voice::Fill(void* userdata, Uint8* stream, int length) {
  Voice& voice = *static_cast<Voice*>(userdata);
  size_t size = static_cast<size_t>(length);
  size_t filled = 0;
  if (!voice.sourceEnded) {
    filled = voice.source->Read(stream, size);
    if (filled < size) voice.sourceEnded = true;
  }
  std::memset(stream + filled, voice.silence, size - filled);
  if (voice.sourceEnded && filled == 0 && ++voice.silentBuffers == kDrainBuffers) {
    voice.owner->NotifyDrained(voice.generation);
  }
}

ClipOutput::ClipOutput() : closer_([this] { CloseDrainedVoices(); }) {}

ClipOutput::~ClipOutput() {
  {
    std::lock_guard lock(drainMutex_);
    closing_ = true;
  }
  drained_.notify_all();
  closer_.join();
  std::lock_guard lock(mutex_);
  CloseVoice();
  if (serviceStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool ClipOutput::Play(std::unique_ptr<PcmSource> source, bool wait) {
  std::lock_guard lock(mutex_);
  CloseVoice();
  if (!source || !IsPlayable(source->Format()) || !EnsureAudioService()) return false;

  auto voice = std::make_unique<Voice>();
  voice->owner = this;
  voice->generation = ++lastGeneration_;
  voice->source = std::move(source);
  PcmFormat format = voice->source->Format();
  SDL_AudioSpec wanted{};
  wanted.freq = format.rate;
  wanted.format = format.sampleFormat;
  wanted.channels = static_cast<Uint8>(format.channels);
  wanted.samples = kDeviceFrames;
  wanted.callback = &Voice::Fill;
  wanted.userdata = voice.get();
  SDL_AudioSpec obtained{};
  // No changes allowed: the device takes the clip's own layout and converts for the hardware.
  voice->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (voice->device == 0 && !UsingSilentDriver()) {
    ChooseSilentDriver();
    if (SDL_AudioInit(kSilentDriver) == 0)
      voice->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  }
  if (voice->device == 0) return false;
  voice->silence = obtained.silence;

  voice_ = std::move(voice);
  SDL_PauseAudioDevice(voice_->device, 0);
  if (wait) {
    WaitUntilDrained(voice_->generation);
    CloseVoice();
  }
  return true;
}

void ClipOutput::Stop() {
  std::lock_guard lock(mutex_);
  CloseVoice();
}

bool ClipOutput::EnsureAudioService() {
  if (serviceStarted_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    ChooseSilentDriver();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  }
  serviceStarted_ = true;
  return true;
}

void ClipOutput::CloseVoice() {
  if (!voice_) return;
  // Waits for the audio thread, which therefore no longer reads the source afterwards.
  SDL_CloseAudioDevice(voice_->device);
  voice_.reset();
}

void ClipOutput::WaitUntilDrained(uint64_t generation) {
  std::unique_lock lock(drainMutex_);
  drained_.wait(lock, [&] { return drainedGeneration_ >= generation; });
}

void ClipOutput::NotifyDrained(uint64_t generation) {
  {
    std::lock_guard lock(drainMutex_);
    if (generation > drainedGeneration_) drainedGeneration_ = generation;
  }
  drained_.notify_all();
}

void ClipOutput::CloseDrainedVoices() {
  uint64_t handled = 0;
  for (;;) {
    {
      std::unique_lock lock(drainMutex_);
      drained_.wait(lock, [&] { return closing_ || drainedGeneration_ > handled; });
      if (closing_) return;
      handled = drainedGeneration_;
    }
    std::lock_guard lock(mutex_);
    if (voice_ && voice_->generation == handled) CloseVoice();
  }
}

}  // namespace plat
