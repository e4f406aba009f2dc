#include "app/process_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "ka/assertion.h"
#include "ka/debug.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "platform/registry/registry.h"
#include "support/recording_dialogs.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "vexa/dialogs/lab_players.h"
#include "vexa/objects/classes/system_object.h"
#include "vexa/res/app_vars.h"
#include "vexa/view/application.h"
#include "vexa/vm/quit.h"

namespace vx {
namespace {

using vexa_test::ScopedEnvironment;
using vexa_test::ScratchDirectory;

constexpr const char* kSetVariable = "VEXA_PROCESS_STATE_TEST_SET";
constexpr const char* kUnsetVariable = "VEXA_PROCESS_STATE_TEST_UNSET";

class CountingPump : public plat::MessagePump {
 public:
  void ProcessMessages() override { ++passes; }
  int passes = 0;
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "(unset)";
}

std::vector<std::string> Texts(const plat::RecordingDialogs& dialogs) {
  std::vector<std::string> texts;
  for (const plat::RecordedBox& box : dialogs.Boxes()) texts.push_back(box.text);
  return texts;
}

TEST(ProcessState, InstallsItsServicesAndPutsBackThoseItFound) {
  ScopedEnvironment set(kSetVariable, "outer");
  ScopedEnvironment unset(kUnsetVariable, std::nullopt);
  plat::RecordingDialogs outerBoxes;
  const plat::ScopedDialogs outerInstalled(outerBoxes);
  CountingPump outerPump;
  plat::InstallMessagePump(&outerPump);

  plat::RecordingDialogs boxes;
  CountingPump pump;
  {
    ProcessServices services;
    services.dialogs = &boxes;
    services.messagePump = &pump;
    services.environment = {{kSetVariable, "inner"}, {kUnsetVariable, "new"}};
    const ProcessState process(std::move(services));
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Plain, "inside");
    plat::ProcessMessages();
    EXPECT_EQ(Environment(kSetVariable), "inner");
    EXPECT_EQ(Environment(kUnsetVariable), "new");
  }
  plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Plain, "outside");
  plat::ProcessMessages();
  EXPECT_EQ(plat::InstallMessagePump(nullptr), &outerPump);

  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"inside"});
  EXPECT_EQ(Texts(outerBoxes), std::vector<std::string>{"outside"});
  EXPECT_EQ(pump.passes, 1);
  EXPECT_EQ(outerPump.passes, 1);
  EXPECT_EQ(Environment(kSetVariable), "outer");
  EXPECT_EQ(Environment(kUnsetVariable), "(unset)");
}

// A run starts as a new process does, whatever the one before left; after it the next finds the
// same.
TEST(ProcessState, EachRunStartsAsANewProcess) {
  ScratchDirectory home;
  const std::string workingDirectory = plat::CurrentDirectory();
  SetApplicationTitle("Before");
  RequestQuit();
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ProcessServices services;
    services.environment = {{"XDG_DATA_HOME", home.Path()}};
    services.developerMode = true;
    const ProcessState process(std::move(services));
    EXPECT_FALSE(QuitRequested());
    EXPECT_TRUE(ka::IsDeveloperMode());
    EXPECT_EQ(GetAppVars().GetStr(kWindowsDirVar, ""), home / "vexa");
    EXPECT_EQ(GetAppVars().GetStr("left", ""), "");
    EXPECT_TRUE(ErrorBeepEnabled());
    EXPECT_FALSE(SceneStarted());

    GetAppVars().SetStr("left", "behind");
    RequestQuit();
    SetErrorBeepEnabled(false);
    SetSceneStartedForTesting(true);
    SetApplicationTitle("Deutsch 1");
    ASSERT_TRUE(plat::SetCurrentDirectory(home.Path()));
  }
  EXPECT_FALSE(QuitRequested());
  EXPECT_FALSE(ka::IsDeveloperMode());
  EXPECT_TRUE(ErrorBeepEnabled());
  EXPECT_FALSE(SceneStarted());
  EXPECT_EQ(ApplicationTitle(), "Before");
  EXPECT_EQ(plat::CurrentDirectory(), workingDirectory);
  EXPECT_EQ(GetAppVars().GetStr("left", ""), "");
}

// The resource manager's discovery may ask the learner, and so comes once the rest is in place;
// when it fails, nothing of the start stays.
TEST(ProcessState, ResourcesComeLastAndTheirFailureUndoesTheStart) {
  ScopedEnvironment set(kSetVariable, "outer");
  plat::RecordingDialogs boxes;
  ProcessServices services;
  services.dialogs = &boxes;
  services.environment = {{kSetVariable, "inner"}};
  services.resources.emplace();
  services.resources->createArchiveSet = []() -> std::unique_ptr<TVxMultiVxa> {
    plat::CurrentDialogs().ShowMessageBox(plat::BoxKind::Plain, "discovery in " + Environment(kSetVariable));
    throw std::runtime_error("no course");
  };
  EXPECT_THROW(ProcessState{std::move(services)}, std::runtime_error);
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{"discovery in inner"});
  EXPECT_EQ(plat::InstallDialogs(nullptr), nullptr) << "the console fallback is back";
  EXPECT_EQ(Environment(kSetVariable), "outer");
}

class ViewAtTheOrigin : public TVxLabPlayerView {
 public:
  ka::TPoint ClientOriginOnScreen() const override { return {}; }
};

// The controllers end with the run, while its registry file is still the one in use, and give
// the learner's player settings back there.
TEST(ProcessState, TheLabPlayersLiveForTheRunAndGiveTheLearnersSettingsBackAtItsEnd) {
  ScratchDirectory outer;
  ScratchDirectory run;
  const ScopedEnvironment config("XDG_CONFIG_HOME", outer.Path());
  const ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
  plat::Registry registry(run.MakeDirectory("vexa") + "/registry.ini");
  const std::string usage = std::string(kPemuliRegistryBase) + "Usage";
  registry.WriteDword(plat::RegistryRoot::CurrentUser, usage, "Alwaysontop", 0);
  registry.WriteDword(plat::RegistryRoot::CurrentUser, usage, "Window Size", 2);
  for (const char* position : {"VideoWindowX", "VideoWindowY", "SmallWindowX", "SmallWindowY"}) {
    registry.WriteDword(plat::RegistryRoot::CurrentUser, std::string(kPemuliRegistryBase) + "Window Position",
                        position, 10);
  }
  const ViewAtTheOrigin view;
  {
    ProcessServices services;
    services.environment = {{"XDG_CONFIG_HOME", run.Path()}};
    const ProcessState process(std::move(services));
    PemuliController().SetInitialPositions(view, 1, 2, 3, 4);
    registry.WriteDword(plat::RegistryRoot::CurrentUser, usage, "Window Size", 1);
  }
  EXPECT_EQ(registry.ReadDword(plat::RegistryRoot::CurrentUser, usage, "Window Size"), 2u);
  EXPECT_FALSE(plat::FileExists(outer / "vexa/registry.ini"));
  EXPECT_THROW(OrvasiController(), ka::EAssertionFailure);
}

}  // namespace
}  // namespace vx
