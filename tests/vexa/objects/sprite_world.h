#pragma once

// A course program compiled from a snippet of the language, run on the real machine with the
// real object manager and classes, over a scene background of 640 x 480 with the sprites the
// program makes. Around it: the System object's host on that background, an input lock that
// records its state, timers that tick only when the test says so, a resource manager on a scratch media directory, boxes recorded instead of
// shown and internal-error halts raised as test failures. Every message goes through the
// protocol's shape check.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "ka/background.h"
#include "platform/gui/input_lock.h"
#include "platform/gui/timer.h"
#include "support/manual_timer.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/objects/classes/sprite_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/protocol.h"
#include "vexa/res/res_manager.h"
#include "vexa/view/background_host.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace vx::test {

class RecordingInputLock final : public plat::InputLock {
 public:
  void Lock() override {
    locked_ = true;
    ++locks;
  }
  void Unlock() override { locked_ = false; }
  bool IsLocked() const override { return locked_; }

  int locks = 0;

 private:
  bool locked_ = false;
};

using ManualTimer = vexa_test::ManualTimer;

// The scene view's half of the System object's host: the transitions and deferred calls it is
// asked to post are recorded, not run.
class SceneHost final : public TVxBackgroundHost {
 public:
  explicit SceneHost(ka::TBackground& background) : TVxBackgroundHost(background) {}
  bool UsersLogIn() const override { return false; }
  bool LoggingEnabled() const override { return false; }
  std::string ProductName() const override { return ""; }
  int SceneWidth() const override { return 640; }
  int SceneHeight() const override { return 480; }
  std::string ApplicationTitle() const override { return ""; }
  void SetTitle(std::string_view) override {}
  void SetViewColor(plat::Color) override {}
  void PostTransition(TVxHandle, int32_t routine) override { transitions.push_back(routine); }
  void PostCallNotify(TVxHandle, int32_t routine) override { calls.push_back(routine); }

  std::vector<int32_t> transitions;
  std::vector<int32_t> calls;
};

// A picture of width x height pixels whose colours come from pixel(x, y), as a 24-bit BMP file.
std::string BmpPicture(int width, int height, const std::function<plat::Color(int x, int y)>& pixel);

class SpriteWorldTest : public ::testing::Test {
 protected:
  SpriteWorldTest();
  ~SpriteWorldTest() override;

  // Compiles the snippet (an empty main is added when it has none) with the protocol, loads it
  // and runs its init routine, which creates the System object and calls main. False on a
  // compile error, which fails the test.
  bool Load(const std::string& source);

  int32_t Address(std::string_view name) const;
  int32_t Global(std::string_view name, int32_t index = 0);
  // Runs a routine with its arguments as native code does, under the bytecode guard; checks
  // that it left exactly its result (functions) or nothing (procedures).
  int32_t CallFunction(std::string_view name, const std::vector<int32_t>& args = {});
  // The same for a function expected to fail: its result, or nothing after an error (which the
  // guard has reported).
  std::optional<int32_t> TryFunction(std::string_view name, const std::vector<int32_t>& args = {});
  void CallProcedure(std::string_view name, const std::vector<int32_t>& args = {});

  // The sprite object whose handle is in the global.
  TVxSpriteObject& SpriteIn(std::string_view global, int32_t index = 0);
  TVxSystemObject& System();
  TVxObjectManager& Manager() { return *manager_; }
  TVxStack& Stack() { return stack_; }

  // A String object holding the text, for native sends.
  TVxHandle NewString(std::string_view text);
  std::string TakeText(TVxHandle handle);
  // Pushes the arguments and sends the message as the processor does.
  void Send(TVxHandle handle, int32_t message, const std::vector<int32_t>& args = {});
  int32_t SendForResult(TVxHandle handle, int32_t message, const std::vector<int32_t>& args = {});
  // Sends the declared message and drops the result its declaration gives, freeing a text
  // result, so that a walk over the protocol leaves behind only what the handler itself does.
  void SendDroppingResult(TVxHandle handle, const protocol::MessageShape& shape,
                          const std::vector<int32_t>& args);
  // The argument a walk over the protocol passes for the shape's parameter at the index.
  using WalkArgument = std::function<int32_t(const protocol::MessageShape& shape, size_t index)>;
  // Sends every message the protocol declares for the class to the receiver, with the
  // arguments the callback gives, dropping each result; checks that each leaves the stack as
  // it found it. The number of messages sent.
  int WalkMessages(TVxHandle receiver, int32_t classIndex, const WalkArgument& argument);
  // The same with a new String of the text for every text parameter and the number for others.
  int WalkMessages(TVxHandle receiver, int32_t classIndex, std::string_view text, int32_t number = 0);

  int LiveObjects(int32_t classIndex) const;

  // Writes a file of the media directory, which is also the resource manager's one archive part.
  void WriteMediaFile(std::string_view name, std::string_view bytes) { media_.Write(name, bytes); }

  // The slide timer and the hit timer of the System object.
  ManualTimer& SlideTimer() { return *timers_.at(0); }
  ManualTimer& HitTimer() { return *timers_.at(1); }
  // Fires the timer until it stops; the number of ticks.
  int RunTimer(ManualTimer& timer);

  // The composed scene after rendering whatever changed.
  plat::Color ScenePixel(int x, int y);

  ka::TBackground background;
  SceneHost host{background};
  RecordingInputLock inputLock;
  plat::InstalledRecordingDialogs boxes;

 private:
  vexa_test::ScratchDirectory media_;
  std::unique_ptr<TVxResManager> resources_;
  std::vector<ManualTimer*> timers_;
  vxc::CompiledImage image_;
  TVxStack stack_{32768, 1048576, 32768};
  TVxProcessor processor_{stack_};
  std::unique_ptr<TVxObjectManager> manager_;
};

}  // namespace vx::test
