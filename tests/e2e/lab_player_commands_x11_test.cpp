// The uPrax player's commands on the real player with the fake player's windows on an X display
// (run under xvfb-run): the close command closes the player's window by its title, also one the
// learner started by hand, and a scene change closes only the one this program started.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "e2e/lab_player_course.h"
#include "e2e/x11_windows.h"
#include "platform/process/process.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 20s;

class LabPlayerCommandsOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x11_.Open()) << "needs an X display: run under xvfb-run";
    course_.Start();
  }

  // Whatever a test left running ends with it.
  ~LabPlayerCommandsOnX11() override {
    if (byHand_) plat::CloseProgram(byHand_);
  }

  // The player's window, once the player that the start ran is on the screen.
  template <typename Start>
  std::optional<unsigned long> WindowStartedBy(Start start) {
    start();
    const std::optional<FakePlayerRecord> player = WaitForFakePlayerRecord(course_.RecordPath());
    if (!player) return std::nullopt;
    return x11_.WaitForWindow(player->process, kStartTimeout);
  }

  std::optional<unsigned long> Played() {
    return WindowStartedBy([this] { course_.ClickPlay(); });
  }

  // As the learner starts it, with the program's environment, so with the player's title.
  std::optional<unsigned long> StartedByHand() {
    return WindowStartedBy([this] { byHand_ = plat::StartProgram(VEXA_FAKE_PLAYER_PATH, {}, "", false).process; });
  }

  X11Windows x11_;
  LabPlayerCourse course_;
  plat::ProcessId byHand_ = 0;
};

TEST_F(LabPlayerCommandsOnX11, TheCloseCommandClosesThePlayersWindow) {
  const std::optional<unsigned long> window = Played();
  ASSERT_TRUE(window);
  course_.ClickClose();
  EXPECT_FALSE(x11_.Viewable(*window));
}

TEST_F(LabPlayerCommandsOnX11, ASceneChangeClosesThePlayerThisProgramStarted) {
  const std::optional<unsigned long> window = Played();
  ASSERT_TRUE(window);
  course_.ClickNext();
  EXPECT_FALSE(x11_.Viewable(*window));
}

TEST_F(LabPlayerCommandsOnX11, APlayerStartedByHandOutlastsASceneChangeButNotTheCloseCommand) {
  const std::optional<unsigned long> window = StartedByHand();
  ASSERT_TRUE(window);
  course_.ClickNext();
  EXPECT_TRUE(x11_.Viewable(*window));
  course_.ClickClose();
  EXPECT_FALSE(x11_.Viewable(*window));
}

}  // namespace
}  // namespace vexa_test
