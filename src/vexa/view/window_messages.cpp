#include "vexa/view/window_messages.h"

#include "platform/gui/posted_message.h"

namespace vx {

int GetTransitionToMsg() {
  static const int message = plat::RegisterPostedMessage(kTransitionToMessageName);
  return message;
}

int GetCallNotifyHandlerMsg() {
  static const int message = plat::RegisterPostedMessage(kCallNotifyHandlerMessageName);
  return message;
}

}  // namespace vx
