#include "vexa/objects/classes/timer_object.h"

#include "vexa/vm/bytecode_guard.h"
#include "vexa/vm/object_manager.h"

namespace vx {

void TVxTimerObject::OnCreate() {
  timer_ = plat::NewTimer([this] { RunGuarded(Manager().Processor(), [this] { Tick(); }); });
  timer_->SetInterval(kTimerObjectInitialIntervalMs);
}

void TVxTimerObject::OnDestroy() { timer_.reset(); }

void TVxTimerObject::Tick() { RunEventRoutine(tickRoutine_); }

void TVxTimerObject::Restart() {
  timer_->SetEnabled(false);
  running_ = true;
  if (timer_->Interval() > 0) timer_->SetEnabled(true);
}

void TVxTimerObject::HandleMessage(int32_t message) {
  switch (message) {
    VX_TIMER_MESSAGES(VX_MESSAGE_CASE)
    default: TVxScriptObject::HandleMessage(message);
  }
}

void TVxTimerObject::MsgSetInterval() {
  const int32_t interval = PopInt();
  if (interval == timer_->Interval()) return;
  timer_->SetInterval(interval);
  if (running_) Restart();
}

void TVxTimerObject::MsgGetInterval() { PushInt(timer_->Interval()); }

void TVxTimerObject::MsgSetTickRoutine() { tickRoutine_ = PopInt(); }

void TVxTimerObject::MsgGetTickRoutine() { PushInt(tickRoutine_); }

void TVxTimerObject::MsgStart() { Restart(); }

void TVxTimerObject::MsgStop() {
  running_ = false;
  timer_->SetEnabled(false);
}

}  // namespace vx
