#pragma once

// WAV files of PCM samples, the only place that knows their layout: a RIFF form of type "WAVE"
// whose "fmt " chunk (format 1, channels, samples per second, bytes per second, block alignment,
// bits per sample) comes before its "data" chunk of interleaved little-endian samples. All
// fields are little-endian; a chunk of odd size is followed by one pad byte.
//
// The writer writes 16-bit samples in exactly those two chunks, so its files have a header of
// kWavHeaderSize bytes before the samples. The reader takes any such file, skips chunks it does
// not know, and refuses one whose sizes do not agree with each other or with the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ka {

inline constexpr size_t kWavHeaderSize = 44;

struct WavFormat {
  int channels = 0;
  int rate = 0;  // samples per second of each channel
  int bitsPerSample = 0;

  bool operator==(const WavFormat&) const = default;
};

struct WavContents {
  WavFormat format;
  std::string data;  // the data chunk's bytes: the interleaved samples as stored
};

// The file of interleaved 16-bit samples (channels of them per frame).
std::string WritePcmWav(std::span<const int16_t> samples, int channels, int rate);

// Nothing when the file is no RIFF WAVE file of PCM samples with a format before its data.
std::optional<WavContents> ReadPcmWav(std::string_view file);

}  // namespace ka
