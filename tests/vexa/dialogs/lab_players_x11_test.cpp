// The lab-player controllers with the fake player on an X display (run under xvfb-run): the
// player started on the media file, its window closed by its title, by a scene change only when
// this program started it, and at the end with the learner's settings given back.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/x11_windows.h"
#include "lab_player_fixture.h"
#include "platform/process/process.h"
#include "support/fake_player.h"
#include "vexa/dialogs/lab_players.h"

namespace vx::test {
namespace {

using namespace std::chrono_literals;
using vexa_test::ScopedEnvironment;

constexpr std::string_view kPemuliBase = "Software\\Pemuli\\Tarvelo\\uPrax\\";
constexpr std::string_view kPemuliUsage = "Usage";
constexpr auto kStartTimeout = 20s;

struct Player {
  pid_t process = 0;
  unsigned long window = 0;
  std::vector<std::string> arguments;
};

// How a fake player presents itself; nullptr leaves a setting out.
struct Look {
  const char* title = "uPrax";
  const char* wmName = nullptr;
  const char* closeDelayMs = nullptr;
  bool ignoreClose = false;
};

class LabPlayersOnX11 : public ::testing::Test, public LabPlayerFixture {
 protected:
  LabPlayersOnX11() {
    Register(kPemuliRegistrationKey, VEXA_FAKE_PLAYER_PATH);
    Register(kOrvasiRegistrationKey, VEXA_FAKE_PLAYER_PATH);
    media_ = AddMediaFile("clip one.mp3");
  }

  void SetUp() override { ASSERT_TRUE(x11_.Open()) << "needs an X display: run under xvfb-run"; }

  // Whatever a test left running ends with it.
  ~LabPlayersOnX11() override {
    for (const Player& player : players_) plat::CloseProgram(player.process);
  }

  // Starts a fake player as start does it (the controller's Play, or the learner by hand) and
  // waits for its window.
  template <typename Start>
  std::optional<Player> Started(const Look& look, Start start) {
    const std::string record = Dir() / ("player" + std::to_string(players_.size()) + ".record");
    const ScopedEnvironment recordSetting(vexa_test::kFakePlayerRecord, record);
    const ScopedEnvironment title(vexa_test::kFakePlayerTitle, Setting(look.title));
    const ScopedEnvironment wmName(vexa_test::kFakePlayerWmName, Setting(look.wmName));
    const ScopedEnvironment delay(vexa_test::kFakePlayerCloseDelayMs, Setting(look.closeDelayMs));
    const ScopedEnvironment ignore(vexa_test::kFakePlayerIgnoreClose, Setting(look.ignoreClose ? "1" : nullptr));
    start();
    const std::optional<vexa_test::FakePlayerRecord> started = vexa_test::WaitForFakePlayerRecord(record);
    if (!started) return std::nullopt;
    const std::optional<unsigned long> window = x11_.WaitForWindow(started->process, kStartTimeout);
    if (!window) return std::nullopt;
    players_.push_back({started->process, *window, started->arguments});
    return players_.back();
  }

  std::optional<Player> StartedByHand(const Look& look = {}) {
    return Started(look, [] { plat::StartProgram(VEXA_FAKE_PLAYER_PATH, {}, "", false); });
  }

  std::optional<Player> Played(TVxLabPlayerController& controller, const Look& look = {}) {
    return Started(look, [&] { controller.Play("clip one.mp3"); });
  }

  bool Viewable(const Player& player) const { return x11_.Viewable(player.window); }

  static std::optional<std::string> Setting(const char* value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  vexa_test::X11Windows x11_;
  std::string media_;
  std::vector<Player> players_;
  FixedOriginView view_{{100, 50}};
};

TEST_F(LabPlayersOnX11, PlayStartsThePlayerOnTheMediaFileWithItsSwitch) {
  TVxPemuliController pemuli;
  const std::optional<Player> player = Played(pemuli);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->arguments, (std::vector<std::string>{media_, "/play"}));
  EXPECT_TRUE(Dialogs().MessageBoxes().empty());
}

TEST_F(LabPlayersOnX11, ClosingWaitsForTheWindowToGo) {
  TVxPemuliController pemuli;
  const std::optional<Player> player = Played(pemuli, {.closeDelayMs = "300"});
  ASSERT_TRUE(player);
  pemuli.ClosePlayer();
  EXPECT_FALSE(Viewable(*player));
}

// After the wait the player is left to close on its own.
TEST_F(LabPlayersOnX11, APlayerThatIgnoresTheRequestIsLeftRunning) {
  TVxPemuliController pemuli;
  const std::optional<Player> player = Played(pemuli, {.ignoreClose = true});
  ASSERT_TRUE(player);
  pemuli.ClosePlayer();
  EXPECT_TRUE(Viewable(*player));
}

struct TitleCase {
  const char* name;
  Look look;
  bool orvasi;  // else uPrax closes
  bool closes;
};

class WindowTitles : public LabPlayersOnX11, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(WindowTitles, CloseOnlyTheWindowOfExactlyThePlayersTitle) {
  const std::optional<Player> player = StartedByHand(GetParam().look);
  ASSERT_TRUE(player);
  if (GetParam().orvasi) {
    TVxOrvasiController().ClosePlayer();
  } else {
    TVxPemuliController().ClosePlayer();
  }
  EXPECT_EQ(!Viewable(*player), GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowTitles,
    ::testing::Values(TitleCase{"BothNames", {.title = "uPrax"}, false, true},
                      TitleCase{"OnlyWmName", {.title = nullptr, .wmName = "uPrax"}, false, true},
                      TitleCase{"NetWmNameComesFirst", {.title = "uPrax Player", .wmName = "uPrax"}, false, false},
                      TitleCase{"LongerTitle", {.title = "uPrax 2"}, false, false},
                      TitleCase{"OtherCase", {.title = "UPRAX"}, false, false},
                      TitleCase{"OrvasiTitle", {.title = "Orvasi"}, true, true},
                      TitleCase{"TheOtherPlayersTitle", {.title = "Orvasi"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabPlayersOnX11, TwoWindowsOfTheTitleCloseOnePerCall) {
  const std::optional<Player> first = StartedByHand();
  const std::optional<Player> second = StartedByHand();
  ASSERT_TRUE(first && second);
  TVxPemuliController pemuli;
  pemuli.ClosePlayer();
  EXPECT_NE(Viewable(*first), Viewable(*second));
  pemuli.ClosePlayer();
  EXPECT_FALSE(Viewable(*first) || Viewable(*second));
}

// The close command closes by title, whoever started the player.
TEST_F(LabPlayersOnX11, TheCloseCommandAlsoClosesAPlayerStartedByHand) {
  const std::optional<Player> player = StartedByHand();
  ASSERT_TRUE(player);
  TVxPemuliController().ClosePlayer();
  EXPECT_FALSE(Viewable(*player));
}

TEST_F(LabPlayersOnX11, ASceneChangeClosesOnlyAPlayerThisProgramStarted) {
  const TVxLabPlayers players;
  const std::optional<Player> byHand = StartedByHand();
  ASSERT_TRUE(byHand);
  CloseExternalPlayers();
  EXPECT_TRUE(Viewable(*byHand));
  plat::CloseProgram(byHand->process);

  const std::optional<Player> played = Played(PemuliController());
  ASSERT_TRUE(played);
  CloseExternalPlayers();
  EXPECT_FALSE(Viewable(*played));

  // Closed, it is no longer this program's.
  const std::optional<Player> later = StartedByHand();
  ASSERT_TRUE(later);
  CloseExternalPlayers();
  EXPECT_TRUE(Viewable(*later));
}

TEST_F(LabPlayersOnX11, AtTheEndThePlayerClosesAndTheLearnersSettingsComeBack) {
  const SixValues learner{0, 2, -5, 600, 700, std::nullopt};
  WriteValues(kPemuliBase, kPemuliUsage, learner);
  std::optional<Player> player;
  {
    const TVxLabPlayers players;
    PemuliController().SetInitialPositions(view_, 1, 2, 3, 4);
    player = Played(PemuliController());
    ASSERT_TRUE(player);
    EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), (SixValues{1, 1, 101, 52, 103, 54}));
  }
  EXPECT_FALSE(Viewable(*player));
  EXPECT_EQ(ReadValues(kPemuliBase, kPemuliUsage), learner);
}

}  // namespace
}  // namespace vx::test
