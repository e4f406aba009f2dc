#pragma once

// Compiles a snippet of the language together with the protocol and runs it on the real
// processor and object manager with the real String object. Classes the engine does not have
// yet are stood in for by small test doubles that handle, as the protocol declares them, the
// messages the tests send, record what they are told and fire their events on demand. Every
// message goes through the protocol's shape check.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "support/recording_dialogs.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace vxc::test {

class SnippetWorld;

// What the doubles were told, one entry per message: "setTitle:text", "msgBox:text".
using MessageLog = std::vector<std::string>;

class FakeSystem : public vx::TVxScriptObject {
 public:
  void HandleMessage(int32_t message) override;

  // Runs the key routine as a key-up does: 0, the key, the shift bits.
  void FireKey(int32_t key, int32_t shift);

  MessageLog* log = nullptr;
  std::string engineLevel = "24";  // getSysInfo 0
  bool answersProbe = true;        // getRandom with the engine probe's pair gives 1
  int32_t keyRoutine = 0;
};

class FakeSprite : public vx::TVxScriptObject {
 public:
  void HandleMessage(int32_t message) override;
  void FireClick() { RunEventRoutine(clickRoutine); }
  void FireMouseDown(int32_t button, int32_t shift, int32_t x, int32_t y) {
    RunEventRoutine(mouseDownRoutine, {button, shift, x, y});
  }

  int32_t clickRoutine = 0;
  int32_t mouseDownRoutine = 0;
  int32_t left = 0;
  std::string caption;
};

class FakeTimer : public vx::TVxScriptObject {
 public:
  void HandleMessage(int32_t message) override;
  void FireTick() { RunEventRoutine(tickRoutine); }

  int32_t tickRoutine = 0;
};

class FakeHtmlViewer : public vx::TVxScriptObject {
 public:
  void HandleMessage(int32_t message) override;
  // The routine consumes the String object of the source text.
  void FireHotSpot(std::string_view source);

  int32_t hotSpotRoutine = 0;
};

class FakeCrossword : public vx::TVxScriptObject {
 public:
  void HandleMessage(int32_t message) override;
  void FireWordChanged(std::string_view word, std::string_view cue);

  int32_t wordRoutine = 0;
};

struct FakeSystemSetup {
  std::string engineLevel = "24";
  bool answersProbe = true;
};

// The real String object and the doubles above, by class index; the System object logs into log.
vx::TVxClassFactory TestClassFactory(MessageLog& log, FakeSystemSetup setup = {});

class SnippetWorld {
 public:
  // Compiles the protocol and the source (given an empty main when it has none), loads the
  // image and runs its init routine. A compile error fails the test and leaves no image.
  explicit SnippetWorld(const std::string& source);
  ~SnippetWorld();

  bool Compiled() const { return compiled_; }
  const CompiledImage& Image() const { return image_; }

  // Runs a routine from native code with its arguments pushed in order and checks that it
  // left exactly its result (functions) or nothing (procedures).
  int32_t CallFunction(std::string_view name, const std::vector<int32_t>& args = {});
  void CallProcedure(std::string_view name, const std::vector<int32_t>& args = {});

  int32_t Address(std::string_view name) const;
  int32_t Global(std::string_view name, int32_t index = 0);

  vx::TVxHandle NewString(std::string_view text);
  std::string TextOf(vx::TVxHandle handle);
  // The text of a String object that the test owns, which is destroyed.
  std::string TakeText(vx::TVxHandle handle);
  int LiveStrings() const;
  int LiveObjects() const { return manager_.Count(); }

  template <class T>
  T& Object(vx::TVxHandle handle) {
    return dynamic_cast<T&>(*manager_.Find(handle));
  }
  FakeSystem& System();

  vx::TVxProcessor& Processor() { return processor_; }
  vx::TVxStack& Stack() { return stack_; }
  vx::TVxObjectManager& Manager() { return manager_; }

  MessageLog log;

 private:
  int32_t Run(std::string_view name, const std::vector<int32_t>& args, int results);

  plat::InstalledRecordingDialogs boxes_;
  bool compiled_ = false;
  CompiledImage image_;
  vx::TVxStack stack_{32768, 1048576, 32768};
  vx::TVxProcessor processor_{stack_};
  vx::TVxObjectManager manager_;
};

// The compile error of a snippet compiled with the protocol; empty when it compiles.
std::string CompileErrorOf(const std::string& source);

// The program compiled with the protocol (the test fails on a compile error).
CompiledImage CompileSnippet(const std::string& source);

}  // namespace vxc::test
