#pragma once

// Class 1: the engine's services for the course program. The init routine creates it first, so
// it is the oldest object and the manager destroys it last. Native code finds it through
// CurrentSystemObject.

#include <cstdint>
#include <memory>

#include "vexa/objects/script_object.h"
#include "vexa/res/user.h"

namespace vx {

// Its own messages will be 0 to 143; every other number goes up the chain, so the property
// messages work on it as on every object.
class TVxSystemObject : public TVxScriptObject {
 public:
  static constexpr int32_t kClassIndex = 1;

  // Messages that take no arguments and push the handle of a new object of their class.
  static constexpr int32_t kMsgCreateScriptProcessor = 110;

  void HandleMessage(int32_t message) override;

  // The current user, whom the System object owns. Objects that use the user's variables ask
  // for it at each access, so a login that replaces the user never leaves them on a freed store.
  bool HasCurrentUser() const { return currentUser_ != nullptr; }
  TVxUser& CurrentUser() { return *currentUser_; }
  // The new user becomes current; the previous one is freed (its lock file goes with it).
  void SetCurrentUser(std::unique_ptr<TVxUser> user) { currentUser_ = std::move(user); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<TVxUser> currentUser_;
};

// The System object once it has published itself at its creation; nullptr before and after.
TVxSystemObject* CurrentSystemObject();

}  // namespace vx
