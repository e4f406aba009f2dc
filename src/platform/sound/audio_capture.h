#pragma once

// Recording from the default capture device in the manner of a wave-audio device: open, record,
// stop, save, close. The device is one of its own, never a playback device of the clip outputs,
// so clips play while it is open. The samples are kept in memory while it records and written as
// a WAV file when saved.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "ka/base/exception.h"

namespace plat {

// The capture device cannot be opened; the text is the audio service's.
class ECaptureDeviceError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

class AudioCapture {
 public:
  AudioCapture();
  ~AudioCapture();  // closes the device
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  // Closes an open device, then opens the default capture device for signed 16-bit samples of
  // that rate and number of channels, not yet recording; the samples kept are dropped. Raises
  // ECaptureDeviceError with the audio service's text when no device opens, also when the
  // process plays on the silent driver because the configured one opened no device: that driver
  // would record nothing but silence.
  void Open(int rate, int channels);
  // Ends a recording and closes the device; nothing happens when none is open.
  void Close();
  bool IsOpen() const { return device_ != 0; }

  // On the open device: drops the samples kept so far and keeps every sample from now on.
  void Record();
  // Ends the recording; its samples stay kept, and the device stays open.
  void Stop();

  // How many samples are kept, of all channels.
  size_t SampleCount() const;

  // Writes the samples kept as a PCM WAV file of the format last opened, replacing the file's
  // content as a whole (file_system.h ReplaceFileContents): an existing file keeps its mode, a
  // new one is readable by the owner only, since it holds the user's voice. Raises the file
  // errors of the replacement.
  void Save(std::string_view path) const;

 private:
  struct Kept;

  std::unique_ptr<Kept> kept_;
  uint32_t device_ = 0;  // an SDL_AudioDeviceID; 0 while none is open
  int rate_ = 0;
  int channels_ = 0;
};

}  // namespace plat
