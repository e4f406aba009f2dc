#pragma once

// Class 23: a crossword on the scene background that the learner fills by keyboard and mouse.
// Whenever the current word changes it runs the word routine with the word's right letters and
// its cue.

#include <cstdint>
#include <memory>

#include "cr/crossword_control.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxCrosswordObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Crossword::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_CROSSWORD_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  void WordChanged();

  std::unique_ptr<cr::TCrCrosswordControl> control_;
  int32_t wordRoutine_ = 0;
  // The view starts on the default crossword, which counts as solved; a scene asks about its own.
  bool loaded_ = false;
};

}  // namespace vx
