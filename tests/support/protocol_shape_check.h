#pragma once

// Delivers messages as the director does and checks each against the protocol declarations
// (vexa/objects/protocol.h, generated from bytecode/protocol): a message must be declared for
// the receiver's class, and a handler that returns must have popped exactly its declared
// argument cells and pushed its declared result. Tests of native handlers route their sends
// through it, and so do the compiler's snippet tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "vexa/objects/protocol.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/stack.h"

namespace vx::test {

inline void SendCheckingShape(TVxObjectManager& manager, TVxStack& stack, TVxHandle handle,
                              int32_t message) {
  const TVxObject* target = manager.Find(handle);
  if (!target || message < 0) return manager.SendMsg(handle, message);
  const int32_t classIndex = target->ClassIndex();
  const protocol::MessageShape* shape = protocol::FindMessageShape(classIndex, message);
  if (!shape) {
    ADD_FAILURE() << "message " << message << " to class " << classIndex
                  << " is not declared in the protocol";
    return manager.SendMsg(handle, message);
  }
  const int32_t before = stack.Size();
  manager.SendMsg(handle, message);
  EXPECT_EQ((stack.Size() - before) / 4, shape->pushes - shape->pops)
      << shape->name << " popped or pushed other cells than it declares";
}

}  // namespace vx::test
