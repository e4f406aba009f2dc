// The media players on libmpv itself, in-process: no sound output, which plays as fast as the
// media decode, and video through the software render.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/qt_color.h"
#include "platform/media/mci_player.h"
#include "platform/media/mpv_media_engine.h"
#include "support/audio_fixtures.h"
#include "support/recording_clip_outputs.h"
#include "support/scratch_directory.h"
#include "support/video_fixtures.h"
#include "vexa/media/ie_media_player.h"
#include "vexa/media/std_media_player.h"

namespace vx {
namespace {

using Codes = std::vector<int>;
using plat::Color;

constexpr int kRate = 22050;
constexpr int kClipMs = 400;
constexpr int kVideoWidth = 160;
constexpr int kVideoHeight = 120;
constexpr int kVideoFps = 25;  // a frame every 40 ms
const std::vector<Color> kFrameColors = {plat::kRed, plat::kGreen, plat::kBlue, plat::kWhite};

// How long the engine gets for what takes it a fraction of a second.
constexpr int kPatienceMs = 5000;

class MediaEngineTest : public ::testing::Test {
 protected:
  MediaEngineTest() {
    plat::SetMediaEngineFactoryForTesting([] { return plat::NewMpvMediaEngine(plat::MpvAudio::Silent); });
    scratch_.Write("media/clip.wav", vexa_test::WavFile(vexa_test::Tone(kRate * kClipMs / 1000, 1, kRate), 1, kRate));
  }
  ~MediaEngineTest() override { plat::SetMediaEngineFactoryForTesting(nullptr); }

  template <class Player>
  std::unique_ptr<Player> NewPlayer() {
    auto player = std::make_unique<Player>(nullptr, clipPlayer_, scratch_ / "media");
    player->SetNotifyHandler([this](TVxCustomMediaPlayer&, MediaNotifyCode code) { codes_.push_back(static_cast<int>(code)); });
    return player;
  }

  // Runs the event loop until the code has arrived.
  bool WaitForCode(MediaNotifyCode code) {
    return QTest::qWaitFor([&] { return std::find(codes_.begin(), codes_.end(), static_cast<int>(code)) != codes_.end(); },
                           kPatienceMs);
  }

  vexa_test::ScratchDirectory scratch_;
  std::vector<std::string> clipLog_;
  vexa_test::RecordingClipOutputs outputs_{clipLog_};
  ka::TKaAudioPlayer clipPlayer_{outputs_};
  Codes codes_;
};

TEST_F(MediaEngineTest, AWavClipPlaysToItsEndWhichArrivesFromTheEventLoop) {
  auto player = NewPlayer<TVxStdMediaPlayer>();
  player->SetFileName("clip.wav");
  player->Open();
  EXPECT_EQ(player->GetLength(), kClipMs);
  EXPECT_EQ(player->GetPosition(), 0);
  player->Play();
  EXPECT_EQ(codes_, (Codes{0, 1, 2, 3}));
  ASSERT_TRUE(WaitForCode(MediaNotifyCode::EndOfMedia));
  EXPECT_EQ(codes_, (Codes{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(player->GetPosition(), player->GetLength());
  EXPECT_EQ(player->GetState(), MediaPlayerState::Open);
}

TEST_F(MediaEngineTest, ASeekWhilePlayingStopsExactlyThere) {
  auto player = NewPlayer<TVxStdMediaPlayer>();
  player->SetFileName("clip.wav");
  player->Open();
  player->Play();
  codes_.clear();
  player->Seek(250);  // before the event loop can bring the play's end
  EXPECT_EQ(codes_, (Codes{4, 6, 7}));
  EXPECT_EQ(player->GetState(), MediaPlayerState::Open);
  EXPECT_EQ(player->GetPosition(), 250);
  QTest::qWait(100);  // the stopped play's own end counts for nothing, and nothing plays on
  EXPECT_EQ(codes_, (Codes{4, 6, 7}));
  EXPECT_EQ(player->GetPosition(), 250);
}

TEST_F(MediaEngineTest, TheControlBackEndPlaysToTheEndOfTheStream) {
  auto player = NewPlayer<TVxIEMediaPlayer>();
  player->SetFileName("clip.wav");
  player->Open();
  EXPECT_EQ(player->GetLength(), kClipMs);
  player->Play();
  ASSERT_TRUE(WaitForCode(MediaNotifyCode::EndOfMedia));
  EXPECT_EQ(codes_, (Codes{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(player->GetPosition(), player->GetLength());
}

class MediaEngineVideoTest : public MediaEngineTest {
 protected:
  MediaEngineVideoTest() {
    scratch_.Write("media/talk.y4m", vexa_test::Y4mVideo(kVideoWidth, kVideoHeight, kVideoFps, kFrameColors));
  }

  std::unique_ptr<TVxStdMediaPlayer> OpenVideo() {
    auto player = NewPlayer<TVxStdMediaPlayer>();
    player->SetFileName("talk.y4m");
    player->Open();
    return player;
  }

  // What the player shows, once what is pending has been painted.
  static QImage Shown(QWidget& player) {
    QCoreApplication::processEvents();
    return player.grab().toImage();
  }
};

TEST_F(MediaEngineVideoTest, PreviewShowsTheFirstFrameOfTheVideo) {
  auto player = OpenVideo();
  EXPECT_EQ(player->GetLength(), 1000 * static_cast<int>(kFrameColors.size()) / kVideoFps);
  player->Seek(2 * 1000 / kVideoFps);
  EXPECT_TRUE(vexa_test::NearColor(plat::FromQRgb(Shown(*player).pixel(80, 60)), plat::kBlue));
  player->Preview();
  EXPECT_TRUE(vexa_test::NearColor(plat::FromQRgb(Shown(*player).pixel(80, 60)), plat::kRed));
  EXPECT_EQ(player->GetPosition(), 0);
}

// Video plays in real time, unlike the silent sound.
TEST_F(MediaEngineVideoTest, APlayAtTheEndStartsAgainFromTheBeginning) {
  auto player = OpenVideo();
  const int32_t length = player->GetLength();
  player->Seek(length);
  EXPECT_EQ(player->GetPosition(), length);
  codes_.clear();
  player->Play();
  EXPECT_LT(player->GetPosition(), length / 2);
  ASSERT_TRUE(WaitForCode(MediaNotifyCode::EndOfMedia));
  EXPECT_EQ(codes_, (Codes{2, 3, 4, 5}));
  EXPECT_EQ(player->GetPosition(), length);
}

TEST_F(MediaEngineVideoTest, ASubtitleFileBesideTheVideoNeverShows) {
  scratch_.Write("media/talk.srt", "1\n00:00:00,000 --> 00:00:10,000\nSUBTITLE SUBTITLE\n\n");
  auto player = OpenVideo();
  player->Preview();
  const QImage shown = Shown(*player);
  int off = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) off += vexa_test::NearColor(plat::FromQRgb(shown.pixel(x, y)), plat::kRed) ? 0 : 1;
  }
  EXPECT_EQ(off, 0);
}

// Names that open nothing: what reaches the engine must be a local media file, and nothing in
// it is followed.
struct RefusedCase {
  const char* name;
  std::string mediaName;
};

void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.name; }

class RefusedMediaTest : public MediaEngineTest, public ::testing::WithParamInterface<RefusedCase> {
 protected:
  RefusedMediaTest() {
    // A file of that name exists, so only its prefix can refuse it.
    scratch_.Write("media/file:clip.wav", vexa_test::WavFile(vexa_test::Tone(kRate / 10, 1, kRate), 1, kRate));
    const std::string clip = scratch_ / "media/clip.wav";
    scratch_.Write("media/list.wav", clip + "\n" + clip + "\n");
    // A list of the engine's own that names a file beside it by a name it may open.
    scratch_.Write("media/concat.wav", "ffconcat version 1.0\nfile clip.wav\nfile clip.wav\n");
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919) % 251);
    scratch_.Write("media/noise.wav", noise);
    scratch_.Write("media/empty.wav", "");
    scratch_.Write("media/header.wav", vexa_test::WavFile(vexa_test::Tone(kRate, 1, kRate), 1, kRate).substr(0, 40));
  }
};

TEST_P(RefusedMediaTest, TheDeviceBackEndRaisesTheOpenError) {
  auto player = NewPlayer<TVxStdMediaPlayer>();
  player->SetFileName(GetParam().mediaName);
  EXPECT_THROW(player->Open(), plat::EMciDeviceError);
  EXPECT_EQ(codes_, Codes{0});
  EXPECT_EQ(player->GetState(), MediaPlayerState::Closed);
}

TEST_P(RefusedMediaTest, TheControlBackEndNotifiesItClosed) {
  auto player = NewPlayer<TVxIEMediaPlayer>();
  player->SetFileName(GetParam().mediaName);
  player->Open();
  EXPECT_EQ(codes_, (Codes{0, 10}));
  EXPECT_EQ(player->GetState(), MediaPlayerState::Closed);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedMediaTest,
                         ::testing::Values(RefusedCase{"Url", "http://127.0.0.1:9/clip.wav"},
                                           RefusedCase{"ProtocolPrefix", "file:clip.wav"},
                                           RefusedCase{"EngineProtocol", "av://lavfi:sine"},
                                           RefusedCase{"PlaylistInAWavName", "list.wav"},
                                           RefusedCase{"ConcatListInAWavName", "concat.wav"},
                                           RefusedCase{"Noise", "noise.wav"},
                                           RefusedCase{"EmptyFile", "empty.wav"},
                                           RefusedCase{"HeaderOnly", "header.wav"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vx
