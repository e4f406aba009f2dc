#pragma once

// WAV clips in the manner of the system's PlaySound service: a file name, no fallback sound when
// the file cannot be played, waiting or not, and stopping by asking for no sound.

#include <memory>
#include <string_view>

#include "platform/sound/clip_output.h"

namespace plat {

// The samples of a WAV file's bytes as the clip output plays them; nullptr for bytes that are no
// WAV file the audio service reads.
std::unique_ptr<PcmSource> DecodeWav(std::string_view bytes);

// Plays the WAV file (8-bit path, found without regard to case) and returns whether it did: with
// wait once it has ended, without as soon as it has started. A missing, unreadable or damaged
// file plays nothing and gives false. A new clip ends the one before.
bool PlayWavSound(std::string_view path, bool wait);

// Ends the WAV clip that is playing, if any.
void StopWavSound();

}  // namespace plat
