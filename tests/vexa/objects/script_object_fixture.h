#pragma once

// A machine, its stack and the object manager with the real class factory, wired as the
// director wires them, for tests that send messages to script objects.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/image_builder.h"
#include "support/recording_dialogs.h"
#include "vexa/objects/classes/script_object_factory.h"
#include "vexa/objects/framework/string_object.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace vx::test {

class ScriptObjectTest : public ::testing::Test {
 protected:
  ScriptObjectTest() {
    processor.SetOnCreateObject([this](TVxProcessor&, int32_t classIndex) { return manager.CreateObject(classIndex); });
    processor.SetOnSendMessage(
        [this](TVxProcessor&, int32_t handle, int32_t message) { manager.SendMsg(handle, message); });
  }

  TVxHandle NewString(std::string_view text) {
    auto& string = static_cast<TVxStringObject&>(manager.NewObject(TVxStringObject::kClassIndex));
    string.SetText(text);
    return string.Handle();
  }

  TVxStringObject* StringAt(TVxHandle handle) { return dynamic_cast<TVxStringObject*>(manager.Find(handle)); }
  // The handle must name a live String object; StringAt gives null for anything else.
  std::string TextOf(TVxHandle handle) { return StringAt(handle)->Text(); }

  int LiveStrings() const {
    int count = 0;
    for (int i = 0; i < manager.Count(); ++i) count += manager.GetObject(i).ClassIndex() == TVxStringObject::kClassIndex;
    return count;
  }

  // Lists the cells from the bottom up without popping them, so the last entry is the top of the
  // stack.
  std::vector<int32_t> StackCells() {
    std::vector<int32_t> cells;
    for (int32_t offset = 0; offset < stack.Size(); offset += 4) cells.push_back(stack.ReadCell(offset));
    return cells;
  }

  plat::InstalledRecordingDialogs boxes;
  // The order matters: the processor is built on the stack, and the manager's context points to
  // both.
  TVxStack stack{4096, 65536, 4096};
  TVxProcessor processor{stack};
  TVxObjectManager manager{TVxContext{&processor, &stack, nullptr}, NewScriptObject};
};

}  // namespace vx::test
