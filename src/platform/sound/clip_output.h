#pragma once

// One clip at a time on a playback device of its own, for the WAV layer and the Ogg library.
//
// The device is opened for each clip and closed when the clip has been heard to its end or is
// stopped, so an idle player holds no device (the disk driver that the tests use would otherwise
// write silence without end). When the configured driver cannot open a device, the player falls
// back to the silent dummy driver for the rest of the process and plays on without sound.
//
// Users of the audio service in one process: the WAV layer and the Ogg library each own one
// ClipOutput. The clip player stops the one before it starts the other, so at most one playback
// device is open at any moment and the two never open or close devices at the same time. The
// capture (audio_capture.h) records on a device of its own beside them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace plat {

// The sample layout of a clip. sampleFormat is an SDL_AudioFormat (AUDIO_S16LSB and the like);
// the device takes the clip as it is and converts for the hardware itself.
struct PcmFormat {
  int rate = 0;
  int channels = 0;
  uint16_t sampleFormat = 0;
};

// The samples of one clip, pulled on the audio service's own thread while the clip plays.
class PcmSource {
 public:
  virtual ~PcmSource() = default;
  virtual PcmFormat Format() const = 0;
  // Fills up to size bytes and returns how many it wrote; fewer only when the clip has ended.
  virtual size_t Read(uint8_t* buffer, size_t size) = 0;
};

class ClipOutput {
 public:
  ClipOutput();
  ~ClipOutput();
  ClipOutput(const ClipOutput&) = delete;
  ClipOutput& operator=(const ClipOutput&) = delete;

  // Stops the clip that is playing, then plays the source. With wait the call returns once the
  // clip has been played to its end; without, it returns at once and the clip plays on. False
  // when not even the silent driver opens a device for the source's format.
  bool Play(std::unique_ptr<PcmSource> source, bool wait);

  // Cuts the clip that is playing, if any, and closes its device.
  void Stop();

 private:
  struct Voice;

  bool EnsureAudioService();
  void CloseVoice();  // with mutex_ held
  void WaitUntilDrained(uint64_t generation);
  void NotifyDrained(uint64_t generation);
  void CloseDrainedVoices();

  // Guards the voice and its device. The audio thread never takes it, so closing a device
  // (which waits for that thread) may happen while it is held.
  std::mutex mutex_;
  std::unique_ptr<Voice> voice_;
  uint64_t lastGeneration_ = 0;
  bool serviceStarted_ = false;

  // Guards what the audio thread reports: the newest clip that has been played out.
  std::mutex drainMutex_;
  std::condition_variable drained_;
  uint64_t drainedGeneration_ = 0;
  bool closing_ = false;

  // Closes the device of a clip that was started without waiting once it has been played out.
  std::thread closer_;
};

}  // namespace plat
