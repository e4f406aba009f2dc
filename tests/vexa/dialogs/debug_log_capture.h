#pragma once

// Developer mode with the debug log in a scratch state directory, so that a test can read what
// the code under test logged.

#include <string>

#include "ka/debug.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"

namespace vx {

class DebugLogCapture {
 public:
  DebugLogCapture() { ka::SetDeveloperModeForTesting(true); }
  ~DebugLogCapture() { ka::SetDeveloperModeForTesting(std::nullopt); }
  DebugLogCapture(const DebugLogCapture&) = delete;
  DebugLogCapture& operator=(const DebugLogCapture&) = delete;

  // Everything logged so far ("" when nothing was).
  std::string Text() const { return vexa_test::ReadWholeFile(state_ / "vexa/vexa.log"); }

 private:
  vexa_test::ScratchDirectory state_;
  vexa_test::ScopedEnvironment stateHome_{"XDG_STATE_HOME", state_.Path()};
};

}  // namespace vx
