#include "app/process_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "ka/debug.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "support/recording_dialogs.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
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

}  // namespace
}  // namespace vx
