#pragma once

// Class 21: records the learner's voice into a temporary wave file of its own and saves it
// where the stop says. Stopping all media (a clip, another recorder starting, a scene change)
// ends a recording without saving it; the media players do not.

#include <cstdint>
#include <memory>

#include "vexa/media/audio_recorder.h"
#include "vexa/objects/framework/scene_services.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxAudioRecorderObject : public TVxScriptObject, public TVxMediaObject {
 public:
  static constexpr int32_t kClassIndex = protocol::AudioRecorder::kClass;

  void HandleMessage(int32_t message) override;
  void StopMedia() override;

  const TVxAudioRecorder& Recorder() const { return *recorder_; }

 protected:
  void OnCreate() override;
  // Closes the device, then deletes the temporary file.
  void OnDestroy() override;

 private:
  VX_AUDIO_RECORDER_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  std::unique_ptr<TVxAudioRecorder> recorder_;
};

}  // namespace vx
