#include "vexa/vm/object.h"

#include "ka/internal_check.h"

namespace vx {

std::string TVxObject::UnknownMessageText(int32_t classIndex, int32_t message) {
  return "TVxObject: Unknown msg (ClassIndex=" + std::to_string(classIndex) +
         " MsgIndex=" + std::to_string(message) + ")";
}

void TVxObject::HandleMessage(int32_t message) {
  if (message == kMsgCreated && stage_ == Stage::Registered) {
    stage_ = Stage::Live;
    OnCreate();
  } else if (message == kMsgDestroying && stage_ == Stage::Releasing) {
    OnDestroy();
  } else if (message >= 0) {
    HaltUnknownMessage(message);
  }
}

void TVxObject::HaltUnknownMessage(int32_t message) const {
  ka::InternalError(UnknownMessageText(classIndex_, message));
}

}  // namespace vx
