#pragma once

// Class 1: the engine's services for the course program. The init routine creates it first, so
// it is the oldest object and the manager destroys it last. Native code finds it through
// CurrentSystemObject.

#include <cstdint>

#include "vexa/objects/script_object.h"

namespace vx {

// Its own messages will be 0 to 143; every other number goes up the chain, so the property
// messages work on it as on every object.
class TVxSystemObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = 1;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// The System object once it has published itself at its creation; nullptr before and after.
TVxSystemObject* CurrentSystemObject();

}  // namespace vx
