#pragma once

// The real System object driven by course programs compiled with vxc against the protocol, in a
// world of test doubles that write what happens into one shared log: the host (view,
// background, configuration), the input lock, the message pump (which delivers the host's posted
// messages as the view would), timers that tick only when told, the boxes, and a course with its
// archive, media directory, ini settings and users directory in scratch space. Classes the
// engine does not have yet are stood in for where the System object reaches them: a sprite that
// slides (class 3) and a media player that stops (class 5). The lab players are the real ones,
// with no player registered.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "platform/gui/input_lock.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/timer.h"
#include "support/ark_writer.h"
#include "support/manual_timer.h"
#include "support/recording_dialogs.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/lab_players.h"
#include "vexa/objects/classes/string_list_object.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/objects/framework/scene_services.h"
#include "vexa/objects/framework/script_object.h"
#include "vexa/objects/framework/system_view_interfaces.h"
#include "vexa/res/ini_settings.h"
#include "vexa/res/res_manager.h"
#include "vexa/vm/object_manager.h"
#include "vexa/vm/processor.h"
#include "vexa/vm/stack.h"

namespace vx::test {

using EventLog = std::vector<std::string>;

// Every log entry that starts with the prefix, in order.
EventLog Entries(const EventLog& log, std::string_view prefix);

class FakeSystemHost final : public TVxSystemToView {
 public:
  explicit FakeSystemHost(EventLog& log) : log_(log) {}

  struct Posted {
    bool transition;  // else a deferred call
    TVxHandle system;
    int32_t routine;
  };

  bool UsersLogIn() const override { return usersLogIn; }
  bool LoggingEnabled() const override { return logging; }
  std::string ProductName() const override { return "Kolt course"; }
  int SceneWidth() const override { return 800; }
  int SceneHeight() const override { return 600; }
  std::string ApplicationTitle() const override { return title; }
  void SetTitle(std::string_view text) override { title = text; }
  void SetViewColor(plat::Color color) override { log_.push_back("view colour " + std::to_string(color)); }
  void PostTransition(TVxHandle system, int32_t routine) override { posted.push_back({true, system, routine}); }
  void PostCallNotify(TVxHandle system, int32_t routine) override { posted.push_back({false, system, routine}); }
  ka::TBackground* SceneBackground() const override { return nullptr; }
  plat::Color BackgroundColor() const override { return backgroundColor; }
  void SetBackgroundColor(plat::Color color) override { backgroundColor = color; }
  void SetBackgroundBitmap(const plat::Bitmap& bitmap) override;
  void BeginBackgroundUpdate() override;
  void EndBackgroundUpdate() override;
  void ResetBackgroundMouseState() override { log_.push_back("reset mouse"); }
  void SetBackgroundEnabled(bool enabled) override { log_.push_back(enabled ? "enable background" : "disable background"); }
  void AddOverlayMessage(int32_t type, std::string_view text) override {
    log_.push_back("overlay " + std::to_string(type) + " " + std::string(text));
  }
  std::unique_ptr<plat::TransitionEffect> NewTransitionEffect(plat::TransitionKind kind, int milliseconds) override;
  // "toggle trace window" at each toggle; "trace <line>" for each line written into it.
  void ToggleTraceWindow() override {
    traceShown = !traceShown;
    log_.push_back("toggle trace window");
  }
  bool TraceWindowVisible() const override { return traceShown; }
  void AddTraceLine(std::string_view line) override { log_.push_back("trace " + std::string(line)); }
  // "install <product name>|<primary>|<secondary>|<manual>", then what the test has it do.
  void InstallMissingPart(std::string_view productName, std::string_view primary, std::string_view secondary,
                          std::string_view manual) override {
    log_.push_back("install " + std::string(productName) + "|" + std::string(primary) + "|" + std::string(secondary) +
                   "|" + std::string(manual));
    if (onInstall) onInstall();
  }

  bool usersLogIn = false;
  bool logging = false;
  std::string title = "Kolt";
  plat::Color backgroundColor = 0x123456;
  int bitmapWidth = 0;
  int bracketDepth = 0;
  bool traceShown = false;
  std::function<void()> onInstall;
  std::deque<Posted> posted;

 private:
  EventLog& log_;
};

// Logs "lock" and "unlock" (only when the state changes).
class FakeInputLock final : public plat::InputLock {
 public:
  explicit FakeInputLock(EventLog& log) : log_(log) {}
  void Lock() override;
  void Unlock() override;
  bool IsLocked() const override { return locked_; }

 private:
  EventLog& log_;
  bool locked_ = false;
};

// Stands in for the scene view's message handling: each posted transition or call runs as the
// view runs it, under the bytecode guard; routine 0 of a transition then logs "quit".
class PostedMessagePump final : public plat::MessagePump {
 public:
  PostedMessagePump(FakeSystemHost& host, TVxProcessor& processor, EventLog& log)
      : host_(host), processor_(processor), log_(log) {}
  void ProcessMessages() override;

 private:
  FakeSystemHost& host_;
  TVxProcessor& processor_;
  EventLog& log_;
};

using ManualTimer = vexa_test::ManualTimer;

// Class 3 as far as the slide sees it.
class FakeSprite final : public TVxScriptObject, public TVxMovableObject {
 public:
  ka::TPoint TopLeft() const override { return {bounds.Left, bounds.Top}; }
  ka::TPoint CenterPoint() const override;
  void SetTopLeft(ka::TPoint topLeft) override;
  ka::TRect bounds{0, 0, 20, 20};
};

// Class 5 as far as StopAllMedia sees it.
class FakeMediaPlayer final : public TVxScriptObject, public TVxMediaObject {
 public:
  void StopMedia() override;
  EventLog* log = nullptr;
};

// A string list that logs "destroy <name>" when it goes, <name> being its property "name".
class LoggedStringList final : public TVxStringListObject {
 protected:
  void OnDestroy() override;

 public:
  EventLog* log = nullptr;
};

struct WorldSetup {
  // Items of the course archive and files of its media directory.
  std::map<std::string, std::string> resources;
  std::map<std::string, std::string> mediaFiles;
  bool usersLogIn = false;
  bool logging = false;
};

class SystemWorld {
 public:
  // Installs the doubles, compiles the protocol with the source (given an empty main when it has
  // none), loads the image and runs its init routine, which creates the System object. A compile
  // error fails the test.
  explicit SystemWorld(const std::string& source, WorldSetup setup = {});
  ~SystemWorld();
  SystemWorld(const SystemWorld&) = delete;
  SystemWorld& operator=(const SystemWorld&) = delete;

  bool Compiled() const { return compiled_; }
  TVxSystemObject& System();

  // Runs a routine from native code as an event does, under the guard: the arguments pushed in
  // order; false when it raised (the error box is then in Boxes()). A function's result is in
  // *result.
  bool Call(std::string_view routine, const std::vector<int32_t>& args = {}, int32_t* result = nullptr);
  // The result of a function that returns a str, whose String object is taken.
  std::string CallText(std::string_view routine, const std::vector<int32_t>& args = {});
  // Runs every posted message, as the message loop does.
  void Pump() { pump_.ProcessMessages(); }

  int32_t Address(std::string_view name) const;
  int32_t Global(std::string_view name, int32_t index = 0);
  std::string GlobalText(std::string_view name);

  TVxHandle NewString(std::string_view text);
  std::string TakeText(TVxHandle handle);
  // A native double of class 3 or 5, made through the manager.
  FakeSprite& NewSprite(ka::TRect bounds);
  FakeMediaPlayer& NewMediaPlayer();

  ManualTimer& SlideTimer() { return *timers_.at(0); }
  ManualTimer& HitTimer() { return *timers_.at(1); }

  TVxObjectManager& Manager() { return manager_; }
  TVxStack& Stack() { return stack_; }
  const std::vector<plat::RecordedBox>& Boxes() const { return dialogs.Boxes(); }
  std::string UsersDirectory() const { return scratch_ / "users"; }
  std::string MediaDirectory() const { return scratch_ / "Course/media"; }
  const vexa_test::ScratchDirectory& Scratch() const { return scratch_; }

  EventLog log;
  plat::RecordingDialogs dialogs;
  FakeSystemHost host{log};
  FakeInputLock lock{log};

 private:
  vexa_test::ScratchDirectory scratch_;
  // The automatic user's files go to the scratch space.
  vexa_test::ScopedEnvironment dataHome_{"XDG_DATA_HOME", scratch_ / "data"};
  // And the registry file, which the lab players read.
  vexa_test::ScopedEnvironment configHome_{"XDG_CONFIG_HOME", scratch_ / "config"};
  plat::ScopedDialogs installedDialogs_{dialogs};
  TVxLabPlayers labPlayers_;
  std::vector<ManualTimer*> timers_;
  std::unique_ptr<TVxIniSettings> ini_;
  std::unique_ptr<TVxResManager> resources_;
  bool compiled_ = false;
  vxc::CompiledImage image_;
  TVxStack stack_{32768, 1048576, 32768};
  TVxProcessor processor_{stack_};
  TVxObjectManager manager_;
  PostedMessagePump pump_{host, processor_, log};
};

// The program compiled with the protocol; the compile error, or empty.
std::string CompileErrorOf(const std::string& source);

}  // namespace vx::test
