#include "platform/media/mci_player.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/media/media_path.h"
#include "support/fake_media_engine.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::FakeMediaEngine;
using vexa_test::FakeMediaEngines;
using Calls = std::vector<std::string>;

class MciPlayerTest : public ::testing::Test {
 protected:
  MciPlayerTest() {
    clipPath_ = scratch_.Write("media/clip.wav", "RIFF");
    display_.resize(160, 120);
    device_.OnNotify = [this](MciNotifyValue value) { notified_.push_back(value); };
  }

  FakeMediaEngine& Engine() { return engines_.Last(); }

  void OpenClip() {
    device_.SetFileName("clip.wav");
    device_.Open();
  }

  std::string DeviceError(const std::function<void()>& command) {
    try {
      command();
    } catch (const EMciDeviceError& error) {
      return error.Message();
    }
    return "no error";
  }

  vexa_test::ScratchDirectory scratch_;
  std::string clipPath_;
  FakeMediaEngines engines_;
  QWidget display_;
  MciPlayer device_{display_, scratch_ / "media"};
  std::vector<MciNotifyValue> notified_;
};

TEST_F(MciPlayerTest, OpensTheFileNamedInTheMediaDirectory) {
  device_.SetFileName("CLIP.WAV");
  device_.Open();
  EXPECT_TRUE(device_.IsOpen());
  EXPECT_EQ(device_.FileName(), "CLIP.WAV");
  EXPECT_EQ(Engine().calls, Calls{"open " + clipPath_});
  EXPECT_EQ(device_.Length(), 10000);
}

TEST_F(MciPlayerTest, ANameThatIsNoLocalFileFailsAsAMissingFileWithoutReachingTheEngine) {
  for (const char* name : {"none.wav", "http://127.0.0.1/clip.wav", "file:clip.wav", "av://lavfi:sine"}) {
    device_.SetFileName(name);
    EXPECT_EQ(DeviceError([this] { device_.Open(); }), kMediaFileNotFoundText) << name;
    EXPECT_FALSE(device_.IsOpen()) << name;
  }
  EXPECT_EQ(Engine().calls, Calls{});
}

TEST_F(MciPlayerTest, AMediaFileTheEngineCannotOpenRaisesItsReasonAndLeavesTheDeviceClosed) {
  OpenClip();
  Engine().openError = "unrecognized file format";
  EXPECT_EQ(DeviceError([this] { device_.Open(); }), "unrecognized file format");
  EXPECT_FALSE(device_.IsOpen());
  EXPECT_EQ(device_.Mode(), MciMode::NotReady);
}

TEST_F(MciPlayerTest, CommandsOnAClosedDeviceRaiseButClosingAndReadingDoNot) {
  for (const auto& command : std::vector<std::function<void()>>{[this] { device_.Play(); }, [this] { device_.Stop(); },
                                                                 [this] { device_.SetPosition(100); },
                                                                 [this] { device_.ShowFirstFrame(); }}) {
    EXPECT_EQ(DeviceError(command), kNoMciDeviceOpenText);
  }
  EXPECT_EQ(DeviceError([this] { device_.Close(); }), "no error");
  EXPECT_EQ(device_.Position(), 0);
  EXPECT_EQ(device_.Length(), 0);
}

TEST_F(MciPlayerTest, EachPlayIsNotifiedOnceFromTheEventLoopWithHowItEnded) {
  OpenClip();
  device_.Play();
  device_.Stop();
  device_.Play();
  Engine().ReachEnd();
  device_.Play();  // at the end: it starts again from the beginning
  Engine().FailPlay();
  EXPECT_TRUE(notified_.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(notified_, (std::vector<MciNotifyValue>{MciNotifyValue::Aborted, MciNotifyValue::Successful,
                                                    MciNotifyValue::Failure}));
}

TEST_F(MciPlayerTest, PlayRewindsFirstOnlyWhenThePositionIsAtTheEnd) {
  OpenClip();
  Engine().SetPosition(4000);
  device_.Play();
  device_.Stop();
  Engine().SetPosition(10000);
  device_.Play();
  EXPECT_EQ(Engine().calls, (Calls{"open " + clipPath_, "play", "stop", "seek 0", "play"}));
}

TEST_F(MciPlayerTest, ModeFollowsOpeningAndPlaying) {
  EXPECT_EQ(device_.Mode(), MciMode::NotReady);
  OpenClip();
  EXPECT_EQ(device_.Mode(), MciMode::Stopped);
  device_.Play();
  EXPECT_EQ(device_.Mode(), MciMode::Playing);
  Engine().ReachEnd();
  EXPECT_EQ(device_.Mode(), MciMode::Stopped);
  device_.Close();
  EXPECT_EQ(device_.Mode(), MciMode::NotReady);
}

TEST_F(MciPlayerTest, TheVideoShowsInTheDisplayRectangle) {
  device_.SetDisplayRect(10, 20, 64, 48);
  const auto surfaces = display_.findChildren<VideoSurface*>();
  ASSERT_EQ(surfaces.size(), 1);
  EXPECT_EQ(surfaces.front()->geometry(), QRect(10, 20, 64, 48));
  EXPECT_EQ(Engine().frameWidth, 64);
  EXPECT_EQ(Engine().frameHeight, 48);
}

TEST(MciPlayer, OutlivesItsDisplay) {
  FakeMediaEngines engines;
  auto display = std::make_unique<QWidget>();
  MciPlayer device(*display, "");
  display.reset();
  device.SetDisplayRect(0, 0, 10, 10);  // its surface went with the display
  EXPECT_NE(engines.Last().frameWidth, 10);
}

}  // namespace
}  // namespace plat
