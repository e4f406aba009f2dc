#pragma once

// The silent stand-in for a missing sound card. When the configured audio driver opens no
// playback device, the clip outputs switch the whole process to SDL's dummy driver and play on
// without sound. The switch is kept in SDL's hints, which every user of SDL in the process shares:
// the Ogg library carries its own copy of the clip output, and the capture must know that the
// driver it would record from is no longer the configured one.
//
// For the sound layer's own sources only: it brings SDL's header with it.

#include <SDL.h>

#include <cstring>

namespace plat {

inline constexpr const char* kSilentDriver = "dummy";

// Holds SDL's text of the failure that made the clip outputs switch to the silent driver.
inline constexpr const char* kSilentFallbackHint = "VEXA_AUDIO_SILENT_FALLBACK";

inline bool UsingSilentDriver() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver != nullptr && std::strcmp(driver, kSilentDriver) == 0;
}

// From now on every start of the audio service in this process picks the silent driver. Called
// right after the failure, whose text SDL still holds.
inline void ChooseSilentDriver() {
  SDL_SetHint(kSilentFallbackHint, SDL_GetError());
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
}

// SDL's text of the failure that made the process fall back to the silent driver; nullptr while
// the configured driver serves.
inline const char* SilentFallbackReason() { return SDL_GetHint(kSilentFallbackHint); }

}  // namespace plat
