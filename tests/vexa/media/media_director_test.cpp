#include "vexa/media/media_director.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "support/fake_media_engine.h"
#include "support/recording_clip_outputs.h"
#include "support/scratch_directory.h"
#include "vexa/media/std_media_player.h"

namespace vx {
namespace {

using Log = std::vector<std::string>;

plat::Bitmap StripBitmap() { return plat::Bitmap(120, 45); }

// A player on the fake engine (a 10-second clip), a strip, and a director that binds them; the
// player's own handler, chained behind the director, records what reaches it.
class MediaDirectorTest : public ::testing::Test {
 protected:
  MediaDirectorTest() {
    scratch_.Write("media/clip.wav", "RIFF");
    strip_->SetBitmap(StripBitmap());
    player_->SetNotifyHandler([this](TVxCustomMediaPlayer& sender, MediaNotifyCode code) {
      log_.push_back((&sender == player_ ? "player " : "other ") + std::to_string(static_cast<int>(code)));
    });
    director_->SetPlayer(player_);
    director_->SetControls(strip_);
  }

  QPointer<TVxStdMediaPlayer> NewPlayer() { return new TVxStdMediaPlayer(&parent_, clipPlayer_, scratch_ / "media"); }

  vexa_test::FakeMediaEngine& Engine() { return engines_.Last(); }

  void Open() {
    player_->SetFileName("clip.wav");
    player_->Open();
    Engine().length = 10000;
  }

  vexa_test::ScratchDirectory scratch_;
  Log clipLog_;
  vexa_test::RecordingClipOutputs outputs_{clipLog_};
  ka::TKaAudioPlayer clipPlayer_{outputs_};
  vexa_test::FakeMediaEngines engines_;
  QWidget parent_;
  QPointer<TVxStdMediaPlayer> player_ = NewPlayer();
  QPointer<TVxMediaControls> strip_ = new TVxMediaControls(&parent_);
  std::unique_ptr<TVxMediaDirector> director_ = std::make_unique<TVxMediaDirector>();
  Log log_;
};

enum class Setup { Closed, Open, Playing, Closing };

struct MaskCase {
  const char* name;
  Setup setup;
  int32_t length;
  int32_t position;
  int mask;
};

void PrintTo(const MaskCase& row, std::ostream* out) { *out << row.name; }

class UpdateButtonsTest : public MediaDirectorTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(UpdateButtonsTest, EnablesTheButtonsThatTheStateAndPositionAllow) {
  const MaskCase& row = GetParam();
  if (row.setup != Setup::Closed) {
    player_->SetFileName("clip.wav");
    player_->Open();
    Engine().length = row.length;
    player_->Seek(row.position);
  }
  if (row.setup == Setup::Playing) player_->Play();
  if (row.setup == Setup::Closing) player_->Close();
  EXPECT_EQ(strip_->EnabledMask(), row.mask);
}

INSTANTIATE_TEST_SUITE_P(
    States, UpdateButtonsTest,
    ::testing::Values(MaskCase{"Closed", Setup::Closed, 0, 0, 0},
                      MaskCase{"OpenAtTheStart", Setup::Open, 10000, 0, 35},
                      MaskCase{"OpenInTheMiddle", Setup::Open, 10000, 5000, 59},
                      MaskCase{"OpenAtTheEnd", Setup::Open, 10000, 10000, 27},
                      MaskCase{"OpenWithMediaOfNoLength", Setup::Open, 0, 0, 3},
                      MaskCase{"Playing", Setup::Playing, 10000, 5000, 62},
                      MaskCase{"AfterClose", Setup::Closing, 10000, 5000, 0}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST_F(MediaDirectorTest, WithoutAPlayerNothingIsEnabledAndClicksDoNothing) {
  director_->SetPlayer(nullptr);
  EXPECT_EQ(strip_->EnabledMask(), 0);
  director_->ButtonClick(*strip_, kPlayButton);
  EXPECT_TRUE(Engine().calls.empty());
}

struct ClickCase {
  const char* name;
  int32_t position;
  int button;
  std::string call;  // the engine's last call
};

void PrintTo(const ClickCase& row, std::ostream* out) { *out << row.name; }

class ButtonClickTest : public MediaDirectorTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, DrivesThePlayer) {
  const ClickCase& row = GetParam();
  Open();
  player_->Seek(row.position);
  director_->ButtonClick(*strip_, row.button);
  EXPECT_EQ(Engine().calls.back(), row.call);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonClickTest,
    ::testing::Values(ClickCase{"Play", 4000, kPlayButton, "play"},
                      ClickCase{"TextIsTheOwners", 4000, kTextButton, "seek 4000"},
                      ClickCase{"ToStart", 4000, kToStartButton, "seek 0"},
                      ClickCase{"Back", 5000, kBackButton, "seek 3000"},
                      ClickCase{"BackStopsAtTheStart", 1500, kBackButton, "seek 0"},
                      ClickCase{"Forward", 1000, kForwardButton, "seek 3000"},
                      ClickCase{"ForwardStopsAtTheEnd", 9500, kForwardButton, "seek 10000"}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(MediaDirectorTest, TheStripsClicksDriveThePlayer) {
  Open();
  QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(10, 5));  // play
  EXPECT_EQ(player_->GetState(), MediaPlayerState::Playing);
  EXPECT_EQ(strip_->EnabledMask(), 62);
  QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(50, 5));  // stop
  EXPECT_EQ(player_->GetState(), MediaPlayerState::Open);
}

TEST_F(MediaDirectorTest, RefreshesTheStripOnlyOnTheCodesThatChangeWhatItShows) {
  Open();
  for (int code = 0; code <= 11; ++code) {
    strip_->SetEnabledMask(0);
    director_->PlayerNotify(*player_, static_cast<MediaNotifyCode>(code));
    const bool refreshes = code == 1 || code == 3 || code == 4 || code == 5 || code == 7 || code == 10;
    EXPECT_EQ(strip_->EnabledMask(), refreshes ? 35 : 0) << "code " << code;
  }
}

TEST_F(MediaDirectorTest, PassesEachCodeOnToTheChainedHandlerAfterRefreshingTheStrip) {
  director_->SetPlayer(nullptr);
  player_->SetNotifyHandler([this](TVxCustomMediaPlayer&, MediaNotifyCode code) {
    log_.push_back(std::to_string(static_cast<int>(code)) + " mask " + std::to_string(strip_->EnabledMask()));
  });
  director_->SetPlayer(player_);
  Open();
  player_->Play();
  EXPECT_EQ(log_, (Log{"0 mask 0", "1 mask 35", "2 mask 35", "3 mask 62"}));
}

TEST_F(MediaDirectorTest, TheChainedHandlerGetsTheBoundPlayerAsSender) {
  QPointer<TVxStdMediaPlayer> other = NewPlayer();
  for (int code = 0; code <= 11; ++code) director_->PlayerNotify(*other, static_cast<MediaNotifyCode>(code));
  ASSERT_EQ(log_.size(), 12u);
  for (int code = 0; code <= 11; ++code) EXPECT_EQ(log_[code], "player " + std::to_string(code));
}

TEST_F(MediaDirectorTest, ARebindingGivesTheFirstPlayerItsOwnHandlerBack) {
  QPointer<TVxStdMediaPlayer> second = NewPlayer();
  Log secondLog;
  second->SetNotifyHandler([&](TVxCustomMediaPlayer&, MediaNotifyCode code) { secondLog.push_back(std::to_string(static_cast<int>(code))); });
  director_->SetPlayer(second);
  strip_->SetEnabledMask(0b111111);
  player_->Stop();  // not the director's any more: the strip stays as it is
  EXPECT_EQ(log_, Log{"player 4"});
  EXPECT_EQ(strip_->EnabledMask(), 0b111111);
  second->Stop();
  EXPECT_EQ(secondLog, Log{"4"});
  EXPECT_EQ(strip_->EnabledMask(), 0);
  director_->SetPlayer(nullptr);
  second->Stop();
  EXPECT_EQ(secondLog, (Log{"4", "4"}));
}

TEST_F(MediaDirectorTest, AnotherStripReplacesTheFirstWhichIsLeftDisabledAndDrivesNothing) {
  Open();
  QPointer<TVxMediaControls> second = new TVxMediaControls(&parent_);
  second->SetBitmap(StripBitmap());
  director_->SetControls(second);
  EXPECT_EQ(strip_->EnabledMask(), 0);
  EXPECT_EQ(second->EnabledMask(), 35);
  strip_->SetEnabledMask(0b111111);
  QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(player_->GetState(), MediaPlayerState::Open);
}

TEST_F(MediaDirectorTest, DestroyingTheDirectorUnbindsBothSides) {
  Open();
  director_.reset();
  EXPECT_EQ(strip_->EnabledMask(), 0);
  strip_->SetEnabledMask(0b111111);
  QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(player_->GetState(), MediaPlayerState::Open);
  log_.clear();
  player_->Stop();
  EXPECT_EQ(log_, Log{"player 4"});
}

TEST_F(MediaDirectorTest, AStripFreedWhileBoundIsNoLongerReached) {
  strip_->DestroyLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(strip_);
  EXPECT_EQ(director_->Controls(), nullptr);
  Open();
  player_->Play();
  EXPECT_EQ(log_.back(), "player 3");
}

TEST_F(MediaDirectorTest, APlayerFreedWhileBoundIsNoLongerReached) {
  Open();
  player_->DestroyLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(player_);
  EXPECT_EQ(director_->Player(), nullptr);
  strip_->SetEnabledMask(0b111111);
  QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(10, 5));
  director_->UpdateButtons();
  EXPECT_EQ(strip_->EnabledMask(), 0);
}

// What a player's owner does when the player's notification destroys it: the director goes
// first, then the player is freed later; the strip's click that started it all finishes.
TEST_F(MediaDirectorTest, AnOwnerDestroyedInsideANotificationOfTheStripsClickUnbindsInOrder) {
  Open();
  log_.clear();
  director_->SetPlayer(nullptr);
  player_->SetNotifyHandler([this](TVxCustomMediaPlayer& sender, MediaNotifyCode code) {
    log_.push_back(std::to_string(static_cast<int>(code)));
    if (code != MediaNotifyCode::PlayingStarted) return;
    director_.reset();
    sender.DestroyLater();
  });
  director_->SetPlayer(player_);
  QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(log_, (Log{"2", "3"}));
  EXPECT_EQ(strip_->EnabledMask(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(player_);
  strip_->SetEnabledMask(0b111111);
  QTest::mouseClick(strip_, Qt::LeftButton, {}, QPoint(10, 5));  // no longer bound
  EXPECT_EQ(log_, (Log{"2", "3"}));
}

}  // namespace
}  // namespace vx
