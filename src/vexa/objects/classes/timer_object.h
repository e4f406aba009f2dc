#pragma once

// Class 2: an interval timer whose ticks run the course program's tick routine with the timer's
// handle, from the message loop, through the bytecode guard.

#include <cstdint>
#include <memory>

#include "platform/gui/timer.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

inline constexpr int kTimerObjectInitialIntervalMs = 1000;

class TVxTimerObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Timer::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_TIMER_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  // Starts the countdown from 0; an interval of 0 never ticks, so the platform timer stays off.
  void Restart();
  void Tick();

  std::unique_ptr<plat::Timer> timer_;
  int32_t tickRoutine_ = 0;
  bool running_ = false;
};

}  // namespace vx
