#pragma once

// Class 9: a memo on the scene background, showing a text resource or the learner's text.

#include <cstdint>
#include <memory>

#include "platform/gui/memo.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxMemoObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Memo::kClass;

  void HandleMessage(int32_t message) override;

  const plat::Memo& Memo() const { return *memo_; }

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_MEMO_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  std::unique_ptr<plat::Memo> memo_;
};

}  // namespace vx
