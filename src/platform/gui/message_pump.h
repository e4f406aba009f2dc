#pragma once

// The application's message loop as the engine sees it: code that must let queued work run
// (unlocking input, modal waits, the explicit message-processing command) calls
// ProcessMessages. The program installs the Qt pump (qt_message_pump.h) at start; until then,
// and in tests that install nothing, nothing is ever pending.

namespace plat {

class MessagePump {
 public:
  virtual ~MessagePump() = default;

  // Runs pending messages (posted messages, expired timers, queued input) until none is left,
  // those posted meanwhile included. Handlers may call it again, nested.
  virtual void ProcessMessages() = 0;

  // Runs the messages that are pending; when none is, waits for the next one, at most the
  // given time. For loops that poll some state between messages without spinning a core. A
  // pump that cannot wait just runs what is pending.
  virtual void WaitForMessages(int maxWaitMilliseconds) {
    static_cast<void>(maxWaitMilliseconds);
    ProcessMessages();
  }
};

// The installed pump's ProcessMessages and WaitForMessages.
void ProcessMessages();
void WaitForMessages(int maxWaitMilliseconds);

// Installs a pump for the whole process; nullptr restores the empty one. The caller keeps
// ownership and must outlive its installation. Returns the pump installed before (nullptr for
// the empty one), so that a temporary installation can be undone.
MessagePump* InstallMessagePump(MessagePump* pump);

}  // namespace plat
