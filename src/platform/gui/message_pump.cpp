/*
 * Forwards message processing to the installed pump, and does nothing without one.
 */
#include "platform/gui/message_pump.h"

namespace plat {
namespace {

MessagePump* gInstalled = nullptr;

}  // namespace

void ProcessMessages() {
  if (gInstalled) gInstalled->ProcessMessages();
}

void InstallMessagePump(MessagePump* pump) { gInstalled = pump; }

}  // namespace plat
