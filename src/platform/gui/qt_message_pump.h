#pragma once

#include <memory>

#include "platform/gui/message_pump.h"

namespace plat {

// The message pump of the Qt event loop. Qt has no public test for pending events, so a pass of
// processEvents that delivers no event at all (counted by an application event filter) is taken
// as the sign that nothing is pending. Requires a QCoreApplication for its whole life.
class QtMessagePump final : public MessagePump {
 public:
  QtMessagePump();
  ~QtMessagePump() override;

  void ProcessMessages() override;
  void WaitForMessages(int maxWaitMilliseconds) override;

 private:
  class DeliveryCounter;
  std::unique_ptr<DeliveryCounter> counter_;
};

}  // namespace plat
