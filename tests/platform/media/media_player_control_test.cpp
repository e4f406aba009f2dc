#include "platform/media/media_player_control.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

#include "platform/graphics/qt_color.h"
#include "support/fake_media_engine.h"
#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::FakeMediaEngine;
using vexa_test::FakeMediaEngines;
using Calls = std::vector<std::string>;

class MediaPlayerControlTest : public ::testing::Test {
 protected:
  MediaPlayerControlTest() {
    clipPath_ = scratch_.Write("media/clip.avi", "RIFF");
    parent_.resize(300, 200);
    control_.SetBounds(0, 0, 160, 120);
    control_.OnBuffering = [this](bool start) { events_.push_back(start ? "buffering" : "buffered"); };
    control_.OnEndOfStream = [this](int32_t result) { events_.push_back("end " + std::to_string(result)); };
    control_.OnClick = [this] { events_.push_back("click"); };
  }

  FakeMediaEngine& Engine() { return engines_.Last(); }

  vexa_test::ScratchDirectory scratch_;
  std::string clipPath_;
  FakeMediaEngines engines_;
  QWidget parent_;
  MediaPlayerControl control_{parent_, scratch_ / "media"};
  std::vector<std::string> events_;
};

TEST_F(MediaPlayerControlTest, SettingTheFileNameOpensItAndTheEmptyNameCloses) {
  EXPECT_EQ(control_.OpenState(), kMediaOpenStateClosed);
  control_.SetFileName("Clip.avi");
  EXPECT_EQ(control_.OpenState(), kMediaOpenStateOpen);
  EXPECT_EQ(control_.FileName(), "Clip.avi");
  control_.SetFileName("");
  EXPECT_EQ(control_.OpenState(), kMediaOpenStateClosed);
  control_.SetFileName("none.avi");
  EXPECT_EQ(control_.OpenState(), kMediaOpenStateClosed);
  control_.SetFileName("http://127.0.0.1/clip.avi");
  EXPECT_EQ(control_.OpenState(), kMediaOpenStateClosed);
  Engine().openError = "loading failed";
  control_.SetFileName("clip.avi");
  EXPECT_EQ(control_.OpenState(), kMediaOpenStateClosed);
  EXPECT_EQ(Engine().calls, (Calls{"open " + clipPath_, "close", "open " + clipPath_}));
}

TEST_F(MediaPlayerControlTest, PositionsAreInSeconds) {
  control_.SetFileName("clip.avi");
  Engine().length = 12345;
  control_.SetCurrentPosition(2.5);
  EXPECT_EQ(Engine().calls.back(), "seek 2500");
  EXPECT_DOUBLE_EQ(control_.CurrentPosition(), 2.5);
  EXPECT_DOUBLE_EQ(control_.Duration(), 12.345);
}

TEST_F(MediaPlayerControlTest, ReportsTheEndOfTheStreamAndBufferingFromTheEventLoop) {
  control_.SetFileName("clip.avi");
  control_.Play();
  control_.Stop();  // no end of the stream
  control_.Play();
  Engine().ReachEnd();
  control_.Play();  // from the start again
  Engine().ReportBuffering(true);
  Engine().ReportBuffering(false);
  Engine().FailPlay();
  EXPECT_TRUE(events_.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(events_, (std::vector<std::string>{"end 0", "buffering", "buffered", "end 1"}));
  EXPECT_EQ(Engine().calls, (Calls{"open " + clipPath_, "play", "stop", "play", "seek 0", "play"}));
}

TEST_F(MediaPlayerControlTest, ALeftPressAndReleaseOnTheControlClicks) {
  QTest::mouseClick(&control_, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(&control_, Qt::RightButton, {}, QPoint(5, 5));
  QTest::mousePress(&control_, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&control_, Qt::LeftButton, {}, QPoint(500, 5));  // let go elsewhere
  EXPECT_EQ(events_, std::vector<std::string>{"click"});
}

TEST_F(MediaPlayerControlTest, ShowsTheEnginesFrameAndBlackWhereThereIsNone) {
  EXPECT_EQ(Engine().frameWidth, 160);
  Bitmap frame(100, 120);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 100; ++x) frame.SetPixel(x, y, kRed);
  }
  Engine().videoFrame = frame;
  control_.SetFileName("clip.avi");
  const QImage shown = control_.grab().toImage();
  EXPECT_EQ(FromQRgb(shown.pixel(50, 60)), kRed);
  EXPECT_EQ(FromQRgb(shown.pixel(130, 60)), kBlack);
  control_.SetFileName("");
  EXPECT_EQ(FromQRgb(control_.grab().toImage().pixel(50, 60)), kBlack);
}

TEST_F(MediaPlayerControlTest, TheVideoFollowsTheControlsBoundsAlsoWhileHidden) {
  control_.SetBounds(4, 6, 80, 60);
  EXPECT_EQ(control_.geometry(), QRect(4, 6, 80, 60));
  EXPECT_EQ(Engine().frameWidth, 80);
  EXPECT_EQ(Engine().frameHeight, 60);
}

}  // namespace
}  // namespace plat
