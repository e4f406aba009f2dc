#pragma once

// Class 15: a gap-fill exercise on the scene background. Its text and gap fonts are reached
// through two font objects that the gap-fill object owns and frees, the gap font's first, before
// its control. Enter in a gap runs the Enter routine when one is set; without one it moves on.

#include <cstdint>

#include "platform/graphics/font.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/protocol.h"

namespace vx {

class TVxGapfill;

class TVxGapfillObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = protocol::Gapfill::kClass;

  void HandleMessage(int32_t message) override;

 protected:
  // Raises an assertion failure when the host has no scene background.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  VX_GAPFILL_MESSAGES(VX_DECLARE_MESSAGE_HANDLER)

  TVxHandle NewFontObject(const plat::Font& (TVxGapfill::*get)() const,
                          void (TVxGapfill::*set)(const plat::Font&));
  void DestroyFontObject(TVxHandle handle);
  void Enter();

  // A child of the scene background, freed with Destroy because its Enter may end this object.
  TVxGapfill* gapfill_ = nullptr;
  TVxHandle textFontObject_ = 0;
  TVxHandle gapFontObject_ = 0;
  int32_t linkRoutine_ = 0;
  int32_t enterRoutine_ = 0;
};

}  // namespace vx
