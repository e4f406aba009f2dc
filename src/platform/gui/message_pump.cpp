#include "platform/gui/message_pump.h"

#include <utility>

namespace plat {
namespace {

MessagePump* gInstalled = nullptr;

}  // namespace

void ProcessMessages() {
  if (gInstalled) gInstalled->ProcessMessages();
}

void WaitForMessages(int maxWaitMilliseconds) {
  if (gInstalled) gInstalled->WaitForMessages(maxWaitMilliseconds);
}

MessagePump* InstallMessagePump(MessagePump* pump) { return std::exchange(gInstalled, pump); }

}  // namespace plat
