// The two media players on the fake engine: their notification sequences from each state, what
// arrives from the event loop, and what they are for their owners.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/file_system.h"
#include "platform/gui/message_pump.h"
#include "platform/gui/qt_message_pump.h"
#include "platform/media/mci_player.h"
#include "support/fake_media_engine.h"
#include "support/recording_clip_outputs.h"
#include "support/scratch_directory.h"
#include "vexa/media/ie_media_player.h"
#include "vexa/media/std_media_player.h"
#include "vexa/res/multi_vxa.h"

namespace vx {
namespace {

using Codes = std::vector<int>;
using vexa_test::FakeMediaEngine;

enum class From { Closed, Open, Playing };

enum class Action {
  Open,
  OpenFailing,  // the engine cannot open the media
  Play,
  Stop,
  Seek,
  Close,
  EndOfMedia,        // playing reached the end
  FailedPlay,        // the media failed while playing
  EndShortOfLength,  // the play ended before the end of the media
  BufferingStarts,
  BufferingEnds,
};

constexpr const char* kEngineError = "unrecognized file format";

// A player of one back end on a fake engine, with a clip "clip.wav" in its media directory and
// a notify handler that records the codes.
template <class Player>
class PlayerRig {
 public:
  PlayerRig() {
    scratch_.Write("media/clip.wav", "RIFF");
    player_.SetNotifyHandler([this](TVxCustomMediaPlayer&, MediaNotifyCode code) { codes.push_back(static_cast<int>(code)); });
  }

  Player& player() { return player_; }
  ka::TKaAudioPlayer& ClipPlayer() { return clipPlayer_; }
  FakeMediaEngine& Engine() { return engines_.Last(); }
  const vexa_test::ScratchDirectory& Scratch() const { return scratch_; }

  void Arrange(From from) {
    if (from != From::Closed) Open();
    if (from == From::Playing) player_.Play();
    QCoreApplication::processEvents();
    codes.clear();
    clipLog.clear();
  }

  void Open() {
    player_.SetFileName("clip.wav");
    player_.Open();
  }

  // What the action raised, "" for nothing; whatever it caused from the event loop has arrived.
  std::string Act(Action action) {
    std::string error;
    try {
      Run(action);
    } catch (const plat::EMciDeviceError& e) {
      error = e.Message();
    }
    QCoreApplication::processEvents();
    return error;
  }

  Codes codes;
  std::vector<std::string> clipLog;

 private:
  void Run(Action action) {
    switch (action) {
      case Action::Open:
        return Open();
      case Action::OpenFailing:
        Engine().openError = kEngineError;
        return Open();
      case Action::Play:
        return player_.Play();
      case Action::Stop:
        return player_.Stop();
      case Action::Seek:
        return player_.Seek(5000);
      case Action::Close:
        return player_.Close();
      case Action::EndOfMedia:
        return Engine().ReachEnd();
      case Action::FailedPlay:
        return Engine().FailPlay();
      case Action::EndShortOfLength:
        Engine().SetPosition(4000);
        return Engine().Stop();
      case Action::BufferingStarts:
        return Engine().ReportBuffering(true);
      case Action::BufferingEnds:
        return Engine().ReportBuffering(false);
    }
  }

  vexa_test::ScratchDirectory scratch_;
  vexa_test::RecordingClipOutputs outputs_{clipLog};
  ka::TKaAudioPlayer clipPlayer_{outputs_};
  vexa_test::FakeMediaEngines engines_;
  Player player_{nullptr, clipPlayer_, scratch_ / "media"};
};

struct NotifyCase {
  const char* name;
  From from;
  Action action;
  Codes codes;
  MediaPlayerState state;
  std::string error = "";
};

std::string CaseName(const ::testing::TestParamInfo<NotifyCase>& info) { return info.param.name; }
void PrintTo(const NotifyCase& row, std::ostream* out) { *out << row.name; }

const std::string kNotOpen(plat::kNoMciDeviceOpenText);
constexpr auto kClosed = MediaPlayerState::Closed;
constexpr auto kOpen = MediaPlayerState::Open;
constexpr auto kPlaying = MediaPlayerState::Playing;

template <class Player>
void ExpectSequence(const NotifyCase& row) {
  PlayerRig<Player> rig;
  rig.Arrange(row.from);
  EXPECT_EQ(rig.Act(row.action), row.error);
  EXPECT_EQ(rig.codes, row.codes);
  EXPECT_EQ(rig.player().GetState(), row.state);
}

class StdMediaPlayerSequence : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(StdMediaPlayerSequence, NotifiesAsTheDeviceDoes) { ExpectSequence<TVxStdMediaPlayer>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Rows, StdMediaPlayerSequence,
    ::testing::Values(NotifyCase{"OpenFromClosed", From::Closed, Action::Open, {0, 1}, kOpen},
                      NotifyCase{"OpenFromOpen", From::Open, Action::Open, {10, 0, 1}, kOpen},
                      NotifyCase{"OpenFromPlaying", From::Playing, Action::Open, {4, 10, 0, 1}, kOpen},
                      NotifyCase{"FailedOpenFromClosed", From::Closed, Action::OpenFailing, {0}, kClosed, kEngineError},
                      NotifyCase{"FailedOpenFromOpen", From::Open, Action::OpenFailing, {10, 0}, kClosed, kEngineError},
                      NotifyCase{"FailedOpenFromPlaying", From::Playing, Action::OpenFailing, {4, 10, 0}, kClosed,
                                 kEngineError},
                      NotifyCase{"PlayFromClosedRaisesAfter2", From::Closed, Action::Play, {2}, kClosed, kNotOpen},
                      NotifyCase{"PlayFromOpen", From::Open, Action::Play, {2, 3}, kPlaying},
                      NotifyCase{"PlayWhilePlaying", From::Playing, Action::Play, {}, kPlaying},
                      NotifyCase{"StopFromClosed", From::Closed, Action::Stop, {4}, kClosed},
                      NotifyCase{"StopFromOpen", From::Open, Action::Stop, {4}, kOpen},
                      // The play's own end then comes short of the length, and counts for nothing.
                      NotifyCase{"StopWhilePlaying", From::Playing, Action::Stop, {4}, kOpen},
                      NotifyCase{"SeekFromClosedRaisesAfter6", From::Closed, Action::Seek, {6}, kClosed, kNotOpen},
                      NotifyCase{"SeekFromOpen", From::Open, Action::Seek, {6, 7}, kOpen},
                      NotifyCase{"SeekWhilePlaying", From::Playing, Action::Seek, {4, 6, 7}, kOpen},
                      NotifyCase{"CloseFromClosed", From::Closed, Action::Close, {10}, kClosed},
                      NotifyCase{"CloseFromOpen", From::Open, Action::Close, {10}, kClosed},
                      NotifyCase{"CloseWhilePlaying", From::Playing, Action::Close, {4, 10}, kClosed},
                      NotifyCase{"EndOfMedia", From::Playing, Action::EndOfMedia, {4, 5}, kOpen},
                      NotifyCase{"PlayEndingShortOfTheLength", From::Playing, Action::EndShortOfLength, {}, kPlaying},
                      NotifyCase{"FailedPlay", From::Playing, Action::FailedPlay, {4}, kOpen},
                      NotifyCase{"EndOfMediaWhileNotPlaying", From::Open, Action::EndOfMedia, {}, kOpen}),
    CaseName);

class IEMediaPlayerSequence : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(IEMediaPlayerSequence, NotifiesAsTheControlDoes) { ExpectSequence<TVxIEMediaPlayer>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Rows, IEMediaPlayerSequence,
    ::testing::Values(NotifyCase{"OpenFromClosed", From::Closed, Action::Open, {0, 1}, kOpen},
                      NotifyCase{"OpenFromOpen", From::Open, Action::Open, {10, 0, 1}, kOpen},
                      NotifyCase{"OpenFromPlaying", From::Playing, Action::Open, {4, 10, 0, 1}, kOpen},
                      NotifyCase{"FailedOpenFromClosed", From::Closed, Action::OpenFailing, {0, 10}, kClosed},
                      NotifyCase{"FailedOpenFromOpen", From::Open, Action::OpenFailing, {10, 0, 10}, kClosed},
                      NotifyCase{"FailedOpenFromPlaying", From::Playing, Action::OpenFailing, {4, 10, 0, 10}, kClosed},
                      NotifyCase{"PlayFromClosedPlaysNothing", From::Closed, Action::Play, {2, 3}, kClosed},
                      NotifyCase{"PlayFromOpen", From::Open, Action::Play, {2, 3}, kPlaying},
                      NotifyCase{"PlayWhilePlaying", From::Playing, Action::Play, {}, kPlaying},
                      NotifyCase{"StopFromClosed", From::Closed, Action::Stop, {4}, kClosed},
                      NotifyCase{"StopFromOpen", From::Open, Action::Stop, {4}, kOpen},
                      NotifyCase{"StopWhilePlaying", From::Playing, Action::Stop, {4}, kOpen},
                      NotifyCase{"SeekFromClosed", From::Closed, Action::Seek, {6, 7}, kClosed},
                      NotifyCase{"SeekFromOpen", From::Open, Action::Seek, {6, 7}, kOpen},
                      NotifyCase{"SeekWhilePlaying", From::Playing, Action::Seek, {4, 6, 7}, kOpen},
                      NotifyCase{"CloseFromClosed", From::Closed, Action::Close, {10}, kClosed},
                      NotifyCase{"CloseFromOpen", From::Open, Action::Close, {10}, kClosed},
                      NotifyCase{"CloseWhilePlaying", From::Playing, Action::Close, {4, 10}, kClosed},
                      NotifyCase{"EndOfStream", From::Playing, Action::EndOfMedia, {4, 5}, kOpen},
                      NotifyCase{"FailedStream", From::Playing, Action::FailedPlay, {4}, kOpen},
                      NotifyCase{"BufferingStarts", From::Playing, Action::BufferingStarts, {8}, kPlaying},
                      NotifyCase{"BufferingEnds", From::Playing, Action::BufferingEnds, {9}, kPlaying}),
    CaseName);

// Both back ends, for what they share.
template <class Player>
class MediaPlayerTest : public ::testing::Test {
 protected:
  PlayerRig<Player> rig_;
};

using BackEnds = ::testing::Types<TVxStdMediaPlayer, TVxIEMediaPlayer>;
TYPED_TEST_SUITE(MediaPlayerTest, BackEnds);

TYPED_TEST(MediaPlayerTest, StartsAsABlackClosedControlOf160By120) {
  auto& player = this->rig_.player();
  EXPECT_EQ(player.geometry(), QRect(0, 0, kMediaPlayerInitialWidth, kMediaPlayerInitialHeight));
  EXPECT_EQ(player.palette().color(QPalette::Window), Qt::black);
  EXPECT_EQ(player.GetState(), MediaPlayerState::Closed);
  EXPECT_EQ(player.GetPosition(), 0);
  EXPECT_EQ(player.GetLength(), 0);
}

TYPED_TEST(MediaPlayerTest, PlayStopsClipAudioEveryTimeButNotifiesOnce) {
  PlayerRig<TypeParam>& rig = this->rig_;
  rig.Arrange(From::Open);
  rig.player().Play();
  EXPECT_EQ(rig.clipLog, (std::vector<std::string>{"stop wav", "stop ogg"}));
  rig.player().Play();
  EXPECT_EQ(rig.clipLog, (std::vector<std::string>{"stop wav", "stop ogg", "stop wav", "stop ogg"}));
  EXPECT_EQ(rig.codes, (Codes{2, 3}));
}

TYPED_TEST(MediaPlayerTest, KeepsTheMediaNameAndReadsPositionAndLengthInMilliseconds) {
  PlayerRig<TypeParam>& rig = this->rig_;
  rig.Arrange(From::Open);
  rig.Engine().length = 7001;
  rig.player().Seek(3001);
  EXPECT_EQ(rig.player().GetFileName(), "clip.wav");
  EXPECT_EQ(rig.player().GetPosition(), 3001);
  EXPECT_EQ(rig.player().GetLength(), 7001);
}

TYPED_TEST(MediaPlayerTest, PlayingAtTheEndStartsAgainFromTheBeginning) {
  PlayerRig<TypeParam>& rig = this->rig_;
  rig.Arrange(From::Playing);
  rig.Act(Action::EndOfMedia);
  rig.player().Play();
  EXPECT_EQ(rig.Engine().calls.back(), "play");
  EXPECT_EQ(rig.Engine().calls.end()[-2], "seek 0");
  EXPECT_EQ(rig.player().GetState(), MediaPlayerState::Playing);
}

TYPED_TEST(MediaPlayerTest, AClickOnThePlayersWindowNotifies11) {
  PlayerRig<TypeParam>& rig = this->rig_;
  QWidget* window = &rig.player();
  if (auto* control = rig.player().template findChild<plat::MediaPlayerControl*>()) window = control;
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseClick(window, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(rig.codes, Codes{11});
}

// A player of the rig's kind on a parent of its own, freed only through DestroyLater.
template <class Player>
QPointer<Player> ParentedPlayer(PlayerRig<Player>& rig, QWidget& parent) {
  return new Player(&parent, rig.ClipPlayer(), rig.Scratch() / "media");
}

TYPED_TEST(MediaPlayerTest, DestroyedLaterInsideItsOwnNotificationItFinishesTheOperationFirst) {
  QWidget parent;
  QPointer<TypeParam> player = ParentedPlayer(this->rig_, parent);
  Codes codes;
  player->SetNotifyHandler([&](TVxCustomMediaPlayer& sender, MediaNotifyCode code) {
    codes.push_back(static_cast<int>(code));
    if (code == MediaNotifyCode::Opened) sender.DestroyLater();
  });
  player->SetFileName("clip.wav");
  player->Open();
  ASSERT_TRUE(player);
  EXPECT_TRUE(player->isHidden());
  EXPECT_EQ(player->GetState(), MediaPlayerState::Closed);
  player->Close();  // the handler is gone: nothing more is told
  EXPECT_EQ(codes, (Codes{0, 1}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(player);
}

TYPED_TEST(MediaPlayerTest, DestroyedLaterInsideTheEndOfMediaItNotifiesNothingMore) {
  QWidget parent;
  QPointer<TypeParam> player = ParentedPlayer(this->rig_, parent);
  Codes codes;
  player->SetNotifyHandler([&](TVxCustomMediaPlayer& sender, MediaNotifyCode code) {
    codes.push_back(static_cast<int>(code));
    if (code == MediaNotifyCode::Stopped) sender.DestroyLater();
  });
  player->SetFileName("clip.wav");
  player->Open();
  player->Play();
  this->rig_.Engine().ReachEnd();
  QCoreApplication::processEvents();
  EXPECT_EQ(codes, (Codes{0, 1, 2, 3, 4}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(player);
}

// The companion page: a media name with ".htm" when that resource exists.
TYPED_TEST(MediaPlayerTest, TheTextResourceNameIsTheCompanionPageOfTheOpenMedia) {
  PlayerRig<TypeParam>& rig = this->rig_;
  rig.Scratch().Write("media/talk.avi", "RIFF");
  rig.Scratch().Write("media/talk.htm", "<html>");
  rig.Scratch().Write("media/quiet.avi", "RIFF");
  TVxResServices services;
  services.createArchiveSet = [] { return std::make_unique<TVxMultiVxa>(); };
  services.findMediaFile = [&rig](std::string_view name) {
    const std::string path = rig.Scratch() / ("media/" + std::string(name));
    return plat::FileExists(path) ? path : std::string();
  };
  TVxResManager resources(std::move(services));
  TypeParam& player = rig.player();
  player.SetFileName("talk.avi");
  EXPECT_EQ(player.GetTextResName(resources), "");  // not open yet
  player.Open();
  EXPECT_EQ(player.GetTextResName(resources), "talk.htm");
  player.SetFileName("quiet.avi");
  player.Open();
  EXPECT_EQ(player.GetTextResName(resources), "");
  player.Close();
  player.SetFileName("talk.avi");
  EXPECT_EQ(player.GetTextResName(resources), "");
}

// Runs a call from the event loop, after whatever runs now.
void PostCall(std::function<void()> call) { QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection); }

class StdMediaPlayerTest : public ::testing::Test {
 protected:
  StdMediaPlayerTest() { plat::InstallMessagePump(&pump_); }
  ~StdMediaPlayerTest() override { plat::InstallMessagePump(nullptr); }

  plat::QtMessagePump pump_;
  PlayerRig<TVxStdMediaPlayer> rig_;
};

TEST_F(StdMediaPlayerTest, OpenRunsThePendingMessagesAfterNotifying1) {
  PostCall([this] { rig_.codes.push_back(-1); });
  rig_.Open();
  EXPECT_EQ(rig_.codes, (Codes{0, 1, -1}));
}

TEST_F(StdMediaPlayerTest, AFailedOpenRunsNoMessages) {
  rig_.Engine().openError = kEngineError;
  PostCall([this] { rig_.codes.push_back(-1); });
  EXPECT_THROW(rig_.Open(), plat::EMciDeviceError);
  EXPECT_EQ(rig_.codes, Codes{0});
}

TEST_F(StdMediaPlayerTest, PreviewShowsTheFirstFrameThenRunsThePendingMessages) {
  EXPECT_THROW(rig_.player().Preview(), plat::EMciDeviceError);
  rig_.Arrange(From::Open);
  rig_.player().Seek(3000);
  rig_.codes.clear();
  PostCall([this] { rig_.codes.push_back(-1); });
  rig_.player().Preview();
  EXPECT_EQ(rig_.Engine().calls.back(), "first frame");
  EXPECT_EQ(rig_.player().GetPosition(), 0);
  EXPECT_EQ(rig_.codes, Codes{-1});
}

TEST_F(StdMediaPlayerTest, TheVideoTakesTheWholeControlAsItOpens) {
  rig_.player().SetBounds(10, 10, 320, 240);
  rig_.Open();
  const auto surfaces = rig_.player().findChildren<plat::VideoSurface*>();
  ASSERT_EQ(surfaces.size(), 1);
  EXPECT_EQ(surfaces.front()->geometry(), QRect(0, 0, 320, 240));
}

TEST(IEMediaPlayer, TheControlFollowsThePlayersSizeAlsoWhileHidden) {
  vexa_test::FakeMediaEngines engines;
  TVxIEMediaPlayer player(nullptr, ka::AudioPlayer(), "");
  player.SetBounds(5, 5, 320, 240);
  auto* control = player.findChild<plat::MediaPlayerControl*>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->geometry(), QRect(0, 0, 320, 240));
  EXPECT_EQ(engines.Last().frameWidth, 320);
}

TEST(IEMediaPlayer, OpensWithoutRunningMessages) {
  plat::QtMessagePump pump;
  plat::InstallMessagePump(&pump);
  PlayerRig<TVxIEMediaPlayer> rig;
  PostCall([&rig] { rig.codes.push_back(-1); });
  rig.Open();
  EXPECT_EQ(rig.codes, (Codes{0, 1}));
  plat::InstallMessagePump(nullptr);
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vx
