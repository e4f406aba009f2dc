#pragma once

// What the director hands to the object manager, which gives every script object access to the
// machine and to the scene view.

namespace vx {

class TVxProcessor;
class TVxStack;
class TVxView;

struct TVxContext {
  TVxProcessor* processor = nullptr;
  TVxStack* stack = nullptr;
  TVxView* view = nullptr;
};

}  // namespace vx
