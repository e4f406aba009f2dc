#pragma once

// The System object as the scene view and the main form call it: its handle (the view's WParam
// check), the scene transition, the deferred call, the key-up callback and the session's end.
// The System object publishes itself here when it is created and withdraws when it is
// destroyed; until then the view ignores its messages and the form drops its keys.

#include <cstdint>

#include "platform/gui/shift_state.h"

namespace vx {

class SystemHub {
 public:
  virtual ~SystemHub() = default;

  virtual int32_t Handle() const = 0;

  // Leaves the current scene and, unless the routine is 0, builds and starts the new one;
  // returns the transition's elapsed milliseconds.
  virtual int32_t PerformTransition(int32_t sceneRoutine) = 0;

  // Pushes the value and runs the routine.
  virtual void CallScriptProc(int32_t routine, int32_t value) = 0;

  // A key-up that the main form does not handle itself: a Windows virtual-key code.
  virtual void HandleKey(int32_t key, const plat::ShiftState& shift) = 0;

  // The program ends: a session that the session log holds open ends there, as when the course
  // program logs its end.
  virtual void EndSession() = 0;
};

// The published System object, or nullptr.
SystemHub* CurrentSystemHub();
void PublishSystemHub(SystemHub* hub);

}  // namespace vx
