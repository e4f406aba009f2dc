#include "vexa/media/audio_recorder.h"

#include <utility>

#include "ka/empty_wav.h"
#include "ka/file_utils.h"
#include "platform/fs/file_system.h"

namespace vx {

TVxAudioRecorder::TVxAudioRecorder(std::function<void()> stopAllMedia)
    : stopAllMedia_(std::move(stopAllMedia)) {}

TVxAudioRecorder::~TVxAudioRecorder() {
  device_.Close();
  DeleteTemporaryFile();
}

void TVxAudioRecorder::Start() {
  stopAllMedia_();
  // Stopping all media normally reaches this recorder too.
  if (recording_) {
    recording_ = false;
    device_.Stop();
    device_.Close();
  }
  DeleteTemporaryFile();
  temporaryFile_ = ka::CreateTempFile(".wav");
  ka::CreateEmptyWav(temporaryFile_);
  // The device records in the empty recording's format; opening closes an open device first.
  device_.Open(ka::kEmptyWavRate, ka::kEmptyWavChannels);
  recording_ = true;
  device_.Record();
}

void TVxAudioRecorder::Stop(std::string_view destination) {
  if (recording_) {
    recording_ = false;
    device_.Stop();
    if (!destination.empty()) device_.Save(destination);
    device_.Close();
  }
  DeleteTemporaryFile();
}

void TVxAudioRecorder::StopRecording() {
  if (!recording_) return;
  recording_ = false;
  device_.Stop();
}

void TVxAudioRecorder::DeleteTemporaryFile() {
  if (temporaryFile_.empty()) return;
  plat::RemoveFile(temporaryFile_);
  temporaryFile_.clear();
}

}  // namespace vx
