#pragma once

// The object manager as the director sees it: the processor's createobj and method/method2
// reach it through the director, and the director's teardown destroys every object through it
// while the stack still exists.

#include <cstdint>
#include <functional>
#include <memory>

#include "vexa/vm/context.h"

namespace vx {

class ObjectManagerInterface {
 public:
  virtual ~ObjectManagerInterface() = default;

  // A new object of the class; its handle (never 0 for a created object) is what createobj
  // pushes.
  virtual int32_t CreateObject(int32_t classIndex) = 0;

  // Delivers the message to the object; its handler works on the context's stack.
  virtual void SendMsg(int32_t handle, int32_t messageIndex) = 0;

  // Destroys every remaining object: in creation order, the System object last.
  virtual void DestroyAllObjects() = 0;
};

// Creates the object manager with the director's context.
using ObjectManagerFactory =
    std::function<std::unique_ptr<ObjectManagerInterface>(const TVxContext&)>;

}  // namespace vx
