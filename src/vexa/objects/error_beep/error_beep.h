#pragma once

// The program's own error beep, "AUDIO_NOT_FOUND_WAV": a short falling two-tone chime that a
// failed clip sounds in developer mode. It is made by the program, not read from anywhere.

#include <string>
#include <string_view>

namespace vx {

inline constexpr std::string_view kErrorBeepResourceName = "AUDIO_NOT_FOUND_WAV";
inline constexpr int kErrorBeepRate = 22050;

// The whole WAV file: mono, 16-bit PCM.
std::string ErrorBeepWav();

// A file holding the beep for the clip player: a temporary file of the process, made on first
// use and deleted at exit; empty when it cannot be made.
std::string ErrorBeepFile();

}  // namespace vx
