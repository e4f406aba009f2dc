#pragma once

// The recorder behind the audio-recorder script object: one recording at a time, into a
// temporary wave file that only this recorder uses, saved where the stop says. Starting first
// stops all media, this recorder included; a recording that stopping all media interrupted (a
// clip that started, another recorder that started, a scene change) is over, so its stop saves
// nothing.
//
// The device stays open after such an interruption, until the next start or the destruction.

#include <functional>
#include <string>
#include <string_view>

#include "platform/sound/audio_capture.h"

namespace vx {

class TVxAudioRecorder {
 public:
  // stopAllMedia stops the clip audio and every media object; it reaches this recorder's
  // StopRecording too.
  explicit TVxAudioRecorder(std::function<void()> stopAllMedia);
  // Closes the device, then deletes the temporary file.
  ~TVxAudioRecorder();
  TVxAudioRecorder(const TVxAudioRecorder&) = delete;
  TVxAudioRecorder& operator=(const TVxAudioRecorder&) = delete;

  // Stops all media, replaces the temporary file by a new empty recording (an owner-only file
  // of the temporary directory) and records. Raises plat::ECaptureDeviceError when the device
  // does not open, and the file errors when the temporary file cannot be made; the recorder
  // then does not record.
  void Start();

  // Ends a recording and saves it into the destination unless that is empty; the temporary file
  // is deleted in every case. Not recording, nothing is saved. Raises the file errors of the
  // save, which then leaves the device open and the temporary file in place.
  void Stop(std::string_view destination);

  // Ends a recording without saving it; the device stays open. Called by stopping all media.
  void StopRecording();

  bool IsRecording() const { return recording_; }
  // The path of the wave file recorded into; empty when there is none.
  const std::string& TemporaryFile() const { return temporaryFile_; }
  // The capture device, for its state.
  const plat::AudioCapture& Device() const { return device_; }

 private:
  void DeleteTemporaryFile();

  std::function<void()> stopAllMedia_;
  std::string temporaryFile_;
  plat::AudioCapture device_;
  bool recording_ = false;
};

}  // namespace vx
