#pragma once

// The empty recording: the WAV file that the recorder records into, 112 bytes of a RIFF "WAVE"
// with a PCM format chunk (mono, 22050 samples per second, 16 bits) and 34 near-silent samples.

#include <array>
#include <cstdint>
#include <string_view>

namespace ka {

inline constexpr int kEmptyWavSize = 112;
inline constexpr int kEmptyWavRate = 22050;
inline constexpr int kEmptyWavChannels = 1;

// The samples of the data chunk, 16 bits each.
inline constexpr std::array<int16_t, 34> kEmptyWavSamples = {
    -2, -3, 0,  -1, -1, -1, -3, -1, -2, -3, 0, -1, -2, 0,  -1, 0, 0,
    -2, -2, -3, -1, -2, 0,  2,  -2, -2, 0,  0, 0,  0,  -3, -2, 0, -1,
};

// Creates the file (truncating one that exists) and writes the empty recording. Raises the file
// stream's creation error when the file cannot be created, and then writes nothing anywhere.
void CreateEmptyWav(std::string_view path);

}  // namespace ka
