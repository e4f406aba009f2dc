#pragma once

// Class 25: the spaced-repetition test manager as the course program drives it. The test lines
// come from the resource manager; the schedule text goes back to the program, which keeps it in
// a user variable.

#include <cstdint>

#include "vexa/exercises/zu1_test_manager.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxZu1TestManagerObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Zu1TestManager::kClass;

  TVxZu1TestManagerObject();

  void HandleMessage(int32_t message) override;

 private:
  VX_ZU1_TEST_MANAGER_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  TZu1TestManager manager_;
};

}  // namespace vx
