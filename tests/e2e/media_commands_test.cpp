// The scene-script commands of the media players and the control strip on the real player, with
// the fake media engine in place of libmpv: a scene plays a clip, the strip follows and drives
// the player, the end-of-clip command runs once per end of the media, and a scene change stops
// and ends the player.

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/course_player.h"
#include "support/fake_media_engine.h"
#include "support/picture_writer.h"
#include "vexa/media/custom_media_player.h"
#include "vexa/media/media_controls.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

// The strip's six buttons of 10 x 10 at (10, 400); their centres in scene coordinates.
constexpr int kStripLeft = 10;
constexpr int kStripTop = 400;
QPoint StripButton(int button) { return {kStripLeft + button * 10 + 5, kStripTop + 5}; }

std::string StripPicture() {
  const std::vector<uint32_t> cells(6, 0x808080);
  return WriteFrameStripBmp(cells, 10, 30);
}

// A player "p" with the strip "b", whose end-of-clip command shows a box; sprites that stop,
// close and leave the scene.
const std::vector<std::string> kClipScene = {
    "createStdMediaPlayer p",
    "createMediaButtons b",
    "b.loadImage strip.img",
    "b.setPosition 10 400",
    "p.setMediaButtons b",
    "p.setEndOfClipCmd :ended",
    "p.open clip.wav",
    "createSpriteEx1 stop 100 200 20 20 g :stop",
    "createSpriteEx1 close 200 200 20 20 g :close",
    "createSpriteEx1 leave 300 200 20 20 g next.sce",
    "createSpriteEx1 far 400 200 20 20 g :far",
    "createSpriteEx1 back 500 200 20 20 g :back",
    "END",
    ":ended",
    "msgBox ended",
    "END",
    ":stop",
    "p.stop",
    "END",
    ":close",
    "p.close",
    "END",
    ":far",
    "p.setPosition +20000",
    "END",
    ":back",
    "p.setPosition -50000",
    "END",
};

class MediaCommands : public ::testing::Test {
 protected:
  void Play(const std::vector<std::string>& script) {
    CourseSetup setup;
    setup.resources["strip.bmp"] = StripPicture();
    setup.resources["main.sce"] = SceneScript(script);
    setup.resources["next.sce"] = SceneScript({"END"});
    setup.mediaFiles["clip.wav"] = "RIFF";
    player_ = std::make_unique<CoursePlayer>(setup);
    player_->Start();
  }

  CoursePlayer& Player() { return *player_; }
  vx::TVxCustomMediaPlayer& Media() { return *Player().Widgets<vx::TVxCustomMediaPlayer>().at(0); }
  vx::TVxMediaControls& Strip() { return *Player().Widgets<vx::TVxMediaControls>().at(0); }
  void ClickSprite(std::string_view id) { Player().Click(Player().SpriteWithId(id)->Centre()); }
  void EndOfMedia() {
    engines_.Last().ReachEnd();
    Player().PumpUntilIdle();
  }

  FakeMediaEngines engines_;

 private:
  std::unique_ptr<CoursePlayer> player_;
};

TEST_F(MediaCommands, TheStripFollowsAndDrivesThePlayerAndEachEndRunsTheCommandOnce) {
  Play(kClipScene);
  EXPECT_EQ(Media().GetState(), vx::MediaPlayerState::Open);
  EXPECT_EQ(Strip().ButtonState(vx::kPlayButton), vx::MediaButtonState::Up);
  EXPECT_EQ(Strip().ButtonState(vx::kStopButton), vx::MediaButtonState::Disabled);
  Player().Click(StripButton(vx::kPlayButton));
  EXPECT_EQ(Media().GetState(), vx::MediaPlayerState::Playing);
  EXPECT_EQ(Strip().ButtonState(vx::kPlayButton), vx::MediaButtonState::Disabled);
  EXPECT_EQ(Strip().ButtonState(vx::kStopButton), vx::MediaButtonState::Up);
  EndOfMedia();
  EXPECT_EQ(Player().BoxTexts(), (std::vector<std::string>{"ended"}));
  EXPECT_EQ(Strip().ButtonState(vx::kPlayButton), vx::MediaButtonState::Up);
  Player().Click(StripButton(vx::kToStartButton));
  Player().Click(StripButton(vx::kPlayButton));
  EndOfMedia();
  EXPECT_EQ(Player().BoxTexts(), (std::vector<std::string>{"ended", "ended"}));
}

TEST_F(MediaCommands, NoEndCommandAfterStopOrClose) {
  Play(kClipScene);
  Player().Click(StripButton(vx::kPlayButton));
  ClickSprite("stop");
  EXPECT_EQ(Media().GetState(), vx::MediaPlayerState::Open);
  EndOfMedia();
  Player().Click(StripButton(vx::kPlayButton));
  ClickSprite("close");
  EXPECT_EQ(Media().GetState(), vx::MediaPlayerState::Closed);
  EXPECT_EQ(Strip().EnabledMask(), 0);
  EXPECT_TRUE(Player().BoxTexts().empty());
}

TEST_F(MediaCommands, SignedPositionsMoveFromTheCurrentOneWithinTheMedia) {
  Play(kClipScene);
  ClickSprite("far");
  EXPECT_EQ(engines_.Last().calls.back(), "seek 10000");
  ClickSprite("back");
  EXPECT_EQ(engines_.Last().calls.back(), "seek 0");
}

TEST_F(MediaCommands, ASceneChangeStopsAndEndsThePlayer) {
  Play(kClipScene);
  Player().Click(StripButton(vx::kPlayButton));
  ClickSprite("leave");
  ASSERT_NE(Player().SceneInterpreter(), nullptr);
  EXPECT_EQ(Player().SceneInterpreter()->ScriptName(), "next.sce");
  const std::vector<std::string>& calls = engines_.Last().calls;
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()), (std::vector<std::string>{"play", "stop", "close"}));
  EXPECT_TRUE(Media().isHidden());
  EXPECT_EQ(Media().GetState(), vx::MediaPlayerState::Closed);
  EXPECT_TRUE(Strip().isHidden());
  // The controls go once the event that destroyed their objects has returned, as the program's
  // event loop deletes them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Player().Widgets<vx::TVxCustomMediaPlayer>().empty());
  EXPECT_TRUE(Player().Widgets<vx::TVxMediaControls>().empty());
  EXPECT_EQ(engines_.Count(), 0) << "the player's engine went with it";
  EXPECT_TRUE(Player().BoxTexts().empty());
}

struct StripErrorCase {
  const char* name;
  std::vector<std::string> script;
  int line;
  const char* text;
  const char* reason;
};

class MediaButtonsErrors : public MediaCommands, public ::testing::WithParamInterface<StripErrorCase> {};

TEST_P(MediaButtonsErrors, SetMediaButtonsNeedsTheScenesStripByItsId) {
  const StripErrorCase& row = GetParam();
  Play(row.script);
  EXPECT_EQ(Player().BoxTexts(), (std::vector<std::string>{ScriptErrorBox("main.sce", row.line, row.text, row.reason)}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MediaButtonsErrors,
    ::testing::Values(
        StripErrorCase{"NoStrip", {"createStdMediaPlayer p", "p.setMediaButtons b", "END"}, 3, "p.setMediaButtons b",
                       "No MediaButtons object in scene."},
        StripErrorCase{"OtherId", {"createMediaButtons b", "createIEMediaPlayer p", "p.setMediaButtons B", "END"}, 4,
                       "p.setMediaButtons B", "Object with ID 'B' not found."},
        StripErrorCase{"DestroyedStrip",
                       {"createMediaButtons b", "b.destroy", "createStdMediaPlayer p", "p.setMediaButtons b", "END"}, 5,
                       "p.setMediaButtons b", "No MediaButtons object in scene."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
