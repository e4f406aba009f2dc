#pragma once

// Audio for tests: tones, Ogg Vorbis and WAV files made from them, the PCM a decoder makes of an
// Ogg file, and SDL's disk driver as a recorder of everything a test plays.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace vexa_test {

// frames x channels interleaved 16-bit samples of a tone, the same on every run.
std::vector<int16_t> Tone(int frames, int channels, int rate);

// The samples as little-endian bytes, as a device receives them.
std::string SampleBytes(const std::vector<int16_t>& samples);

// An Ogg Vorbis file of the interleaved samples.
std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate);

// The 16-bit little-endian PCM that libvorbisfile decodes from an Ogg Vorbis file in memory.
std::string DecodeOggVorbis(std::string_view ogg);

// A PCM WAV file of the interleaved 16-bit samples (ka/wav_file.h's writer).
std::string WavFile(const std::vector<int16_t>& samples, int channels, int rate);

// What a device played holds the clip's samples after and before silence (zero bytes): a device
// plays silence from its opening until its clip starts, and after the clip until it closes.
// Whether output holds the whole clip so, or only a beginning of it.
::testing::AssertionResult PlayedWholeClip(const std::string& output, const std::string& pcm);
::testing::AssertionResult PlayedPartOfClip(const std::string& output, const std::string& pcm);

// Points SDL's disk driver at a file of its own for as long as it lives. The driver is chosen
// when the audio service starts, once per process, so every test of a binary that plays sound
// must record through this. Each device that opens truncates the file.
class DiskAudioRecorder {
 public:
  // delayMs: how long the driver waits per buffer; 0 plays as fast as it can.
  explicit DiskAudioRecorder(int delayMs = 0);

  const std::string& OutputPath() const { return outputPath_; }
  std::string Output() const { return ReadWholeFile(outputPath_); }

  // The output once it holds the whole clip, or what it holds after a generous deadline.
  std::string WaitForWholeClip(const std::string& pcm) const;

 private:
  ScratchDirectory directory_;
  std::string outputPath_;
  ScopedEnvironment driver_;
  ScopedEnvironment delay_;
  ScopedEnvironment file_;
};

// The capture input of SDL's disk driver for as long as it lives: a capture device that opens
// meanwhile reads these bytes, then silence (zero bytes) without end. The driver reads the
// setting whenever a capture device opens; the driver itself comes from a DiskAudioRecorder.
class DiskCaptureInput {
 public:
  explicit DiskCaptureInput(std::string_view pcm);

  const std::string& Path() const { return path_; }

 private:
  ScratchDirectory directory_;
  std::string path_;
  ScopedEnvironment file_;
};

}  // namespace vexa_test
