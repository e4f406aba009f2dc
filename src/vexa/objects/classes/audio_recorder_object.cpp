#include "vexa/objects/classes/audio_recorder_object.h"

#include "ka/internal_check.h"
#include "vexa/objects/classes/system_object.h"

namespace vx {

void TVxAudioRecorderObject::OnCreate() {
  recorder_ = std::make_unique<TVxAudioRecorder>([] {
    TVxSystemObject* system = CurrentSystemObject();
    ka::InternalCheck(system != nullptr, "TVxAudioRecorderObject: no System object");
    system->StopAllMedia();
  });
}

void TVxAudioRecorderObject::OnDestroy() { recorder_.reset(); }

void TVxAudioRecorderObject::StopMedia() { recorder_->StopRecording(); }

void TVxAudioRecorderObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_AUDIO_RECORDER_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxAudioRecorderObject::MsgStartRecording() { recorder_->Start(); }

void TVxAudioRecorderObject::MsgStopRecording() { recorder_->Stop(PopString()); }

}  // namespace vx
