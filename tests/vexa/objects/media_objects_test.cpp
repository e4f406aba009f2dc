// The timer, the two player objects and the control strip as the course program drives them:
// made by the System object on the scene background, ticks and notifications reaching their
// routines, the strip given to a player through its director, and the ends of either side,
// also inside their own events.

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sprite_world.h"
#include "support/fake_media_engine.h"
#include "support/scratch_directory.h"
#include "vexa/media/media_controls.h"
#include "vexa/objects/classes/ie_media_player_object.h"
#include "vexa/objects/classes/media_buttons_object.h"
#include "vexa/objects/classes/media_player_object.h"
#include "vexa/objects/classes/std_media_player_object.h"
#include "vexa/objects/classes/timer_object.h"
#include "vexa/res/ini_settings.h"
#include "vexa/vm/quit.h"

namespace vx::test {
namespace {

// --- the timer

// Counts the starts, so that a restarted countdown shows.
class CountingTimer final : public plat::Timer {
 public:
  explicit CountingTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}
  void SetInterval(int milliseconds) override { interval_ = milliseconds; }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    if (enabled) ++starts;
    enabled_ = enabled;
  }
  bool Enabled() const override { return enabled_; }
  // True when it ticked; the tick may free the timer.
  bool Fire() {
    if (!enabled_) return false;
    onTick_();
    return true;
  }
  int starts = 0;

 private:
  std::function<void()> onTick_;
  int interval_ = 0;
  bool enabled_ = false;
};

constexpr std::string_view kTimerProgram = R"(
  var Timer timer;
  var Timer ticked;
  var int ticks;
  proc onTick(Timer t) { ticked = t; ticks++; }
  proc destroyOnTick(Timer t) { ticks++; destroy(t); }
  proc main() { timer = sys.createTimer(); }
  proc withTickRoutine() { timer.setTickRoutine(&onTick); }
  proc withSelfDestroyingTick() { timer.setTickRoutine(&destroyOnTick); }
  proc setInterval(int ms) { timer.setInterval(ms); }
  func int interval() { return timer.getInterval(); }
  func bool hasTickRoutine() { return timer.getTickRoutine() == &onTick; }
  proc start() { timer.start(); }
  proc stop() { timer.stop(); }
)";

class TimerObjectTest : public SpriteWorldTest {
 protected:
  TimerObjectTest() {
    // After the world's own factory, so that only the timer object's timer is one of these.
    SetUpCounting();
  }
  void SetUp() override { ASSERT_TRUE(Load(std::string(kTimerProgram))); }
  void TearDown() override { plat::SetTimerFactoryForTesting(nullptr); }

  void SetUpCounting() {
    plat::SetTimerFactoryForTesting([this](std::function<void()> onTick) {
      auto timer = std::make_unique<CountingTimer>(std::move(onTick));
      made_.push_back(timer.get());
      return timer;
    });
  }
  // The System object makes two timers of its own first.
  CountingTimer& Timer() { return *made_.back(); }

 private:
  std::vector<CountingTimer*> made_;
};

TEST_F(TimerObjectTest, MadeDisabledWithASecondAndNoRoutine) {
  EXPECT_EQ(CallFunction("interval"), 1000);
  EXPECT_FALSE(Timer().Enabled());
  EXPECT_TRUE(Manager().Find(Global("timer"))->SceneScoped());
  CallProcedure("start");
  EXPECT_TRUE(Timer().Fire()) << "a timer without routine ticks all the same";
  EXPECT_EQ(Global("ticks"), 0);
}

TEST_F(TimerObjectTest, TicksRunTheRoutineWithTheTimerUntilStopped) {
  CallProcedure("withTickRoutine");
  EXPECT_EQ(CallFunction("hasTickRoutine"), 1);
  CallProcedure("start");
  ASSERT_TRUE(Timer().Fire());
  ASSERT_TRUE(Timer().Fire());
  EXPECT_EQ(Global("ticks"), 2);
  EXPECT_EQ(Global("ticked"), Global("timer"));
  CallProcedure("stop");
  EXPECT_FALSE(Timer().Fire());
  EXPECT_EQ(Global("ticks"), 2);
}

struct RestartCase {
  const char* name;
  bool running;
  int32_t interval;  // given with message 0 after the start (if any)
  int startsAfter;   // starts of the platform timer in all
  bool enabledAfter;
};

class TimerRestartTest : public TimerObjectTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(TimerRestartTest, ANewIntervalRestartsOnlyARunningTimer) {
  const RestartCase& row = GetParam();
  if (row.running) CallProcedure("start");
  CallProcedure("setInterval", {row.interval});
  EXPECT_EQ(CallFunction("interval"), row.interval);
  EXPECT_EQ(Timer().starts, row.startsAfter);
  EXPECT_EQ(Timer().Enabled(), row.enabledAfter);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimerRestartTest,
                         ::testing::Values(RestartCase{"ChangedWhileRunning", true, 200, 2, true},
                                           RestartCase{"SameWhileRunning", true, 1000, 1, true},
                                           RestartCase{"ChangedWhileStopped", false, 200, 0, false},
                                           RestartCase{"ZeroWhileRunningNeverTicks", true, 0, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerObjectTest, StartOnARunningTimerStartsTheCountdownAgain) {
  CallProcedure("start");
  CallProcedure("start");
  EXPECT_EQ(Timer().starts, 2);
  EXPECT_TRUE(Timer().Enabled());
}

TEST_F(TimerObjectTest, ZeroIntervalNeverTicksUntilItGetsOneAgain) {
  CallProcedure("setInterval", {0});
  CallProcedure("start");
  EXPECT_FALSE(Timer().Enabled());
  CallProcedure("setInterval", {500});
  EXPECT_TRUE(Timer().Enabled()) << "the start still holds";
  CallProcedure("stop");
  CallProcedure("setInterval", {300});
  EXPECT_FALSE(Timer().Enabled());
}

TEST_F(TimerObjectTest, ATimerDestroyedInItsOwnTickGoesAfterIt) {
  CallProcedure("withSelfDestroyingTick");
  CallProcedure("start");
  Timer().Fire();
  EXPECT_EQ(Global("ticks"), 1);
  EXPECT_EQ(LiveObjects(TVxTimerObject::kClassIndex), 0);
}

// --- the players and the strip

struct PlayerKind {
  const char* name;
  const char* className;
  const char* create;
  const char* callback;
  int32_t classIndex;
};

const PlayerKind kStd{"Std", "StdMediaPlayer", "createStdMediaPlayer", "PlayerNotify", TVxStdMediaPlayerObject::kClassIndex};
const PlayerKind kIE{"IE", "IEMediaPlayer", "createIEMediaPlayer", "IEPlayerNotify", TVxIEMediaPlayerObject::kClassIndex};

std::string PlayerProgram(const PlayerKind& kind) {
  std::string text = R"(
  var PLAYER player;
  var MediaButtons strip;
  var Timer timer;
  var int[64] codes;
  var int count;
  var PLAYER notified;
  var int textClicks;
  proc onNotify(PLAYER p, int code) { notified = p; codes[count] = code; count++; }
  proc destroyOnEnd(PLAYER p, int code) { codes[count] = code; count++; if (code == 5) { destroy(p); } }
  proc onText(MediaButtons b) { textClicks++; }
  proc main() {
    player = sys.CREATE();
    player.setNotifyRoutine(&onNotify);
    strip = sys.createMediaButtons();
    timer = sys.createTimer();
  }
  proc open(str name) { player.open(name); }
  proc play() { player.play(); }
  proc stop() { player.stop(); }
  proc seek(int ms) { player.seek(ms); }
  proc close() { player.close(); }
  func int state() { return player.getState(); }
  func int length() { return player.getLength(); }
  func int position() { return player.getPosition(); }
  func str fileName() { return player.getFileName(); }
  func str textResName() { return player.getTextResName(); }
  func bool notifiesOnNotify() { return player.getNotifyRoutine() == &onNotify; }
  proc bounds(int l, int t, int w, int h) { player.setBounds(l, t, w, h); }
  proc visible(bool v) { player.setVisible(v); }
  proc bind() { player.setControls(strip); }
  proc selfDestroyingEnd() { player.setNotifyRoutine(&destroyOnEnd); }
  proc destroyPlayer() { destroy(player); }
  proc destroyStrip() { destroy(strip); }
  proc stripImage(str image) { strip.loadImage(image); }
  proc moveStrip(int l, int t) { strip.moveTo(l, t); }
  proc withTextRoutine() { strip.setTextButtonRoutine(&onText); }
  proc textVisible(bool v) { strip.setTextButtonVisible(v); }
  proc textEnabled(bool v) { strip.setTextButtonEnabled(v); }
  proc stopAll() { sys.stopMedia(); }
)";
  auto replace = [&](std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  };
  replace("PLAYER", kind.className);
  replace("CREATE", kind.create);
  return text;
}

// The media directory is "media" in scratch space; the companion pages are resources.
class PlayerObjectTest : public SpriteWorldTest, public ::testing::WithParamInterface<PlayerKind> {
 protected:
  PlayerObjectTest() { SetIniSettingsForTesting(&ini_); }
  ~PlayerObjectTest() override { SetIniSettingsForTesting(nullptr); }

  void SetUp() override {
    scratch_.Write("media/clip.wav", "RIFF");
    scratch_.Write("media/other.wav", "RIFF");
    ASSERT_TRUE(Load(PlayerProgram(GetParam())));
  }

  std::vector<int32_t> Codes() {
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < Global("count"); ++i) codes.push_back(Global("codes", i));
    return codes;
  }
  void Open(std::string_view name) { CallProcedure("open", {NewString(name)}); }
  TVxPlayerObject& Object() { return dynamic_cast<TVxPlayerObject&>(*Manager().Find(Global("player"))); }
  TVxCustomMediaPlayer* Widget() const { return background.findChild<TVxCustomMediaPlayer*>(); }
  TVxMediaControls* Strip() const { return background.findChild<TVxMediaControls*>(); }
  // A strip of 6 buttons of 10 x 10, from a picture of their 3 rows of states.
  void LoadStrip() {
    WriteMediaFile("strip.bmp", BmpPicture(60, 30, [](int, int) { return plat::Color(0x00FF00); }));
    CallProcedure("stripImage", {NewString("strip.img")});
  }

  vexa_test::FakeMediaEngines engines;
  vexa_test::ScratchDirectory scratch_;

 private:
  TVxIniSettings ini_{"", scratch_.Path()};
};

TEST_P(PlayerObjectTest, MadeAsABlackControlOnTheSceneBackground) {
  const TVxObject* player = Manager().Find(Global("player"));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->ClassIndex(), GetParam().classIndex);
  EXPECT_TRUE(player->SceneScoped());
  ASSERT_NE(Widget(), nullptr);
  EXPECT_EQ(Widget()->parentWidget(), &background);
  EXPECT_EQ(Widget()->geometry(), QRect(0, 0, 160, 120));
  EXPECT_EQ(CallFunction("state"), 0);
  EXPECT_EQ(CallFunction("notifiesOnNotify"), 1);
  CallProcedure("bounds", {10, 20, 320, 240});
  EXPECT_EQ(Widget()->geometry(), QRect(10, 20, 320, 240));
  CallProcedure("visible", {0});
  EXPECT_FALSE(Widget()->isVisibleTo(&background));
}

TEST_P(PlayerObjectTest, OpenPlayEndAndStopReachTheRoutineWithThePlayer) {
  Open("clip.wav");
  EXPECT_EQ(CallFunction("state"), 1);
  EXPECT_EQ(CallFunction("length"), 10000);
  EXPECT_EQ(TakeText(CallFunction("fileName")), "clip.wav");
  CallProcedure("play");
  EXPECT_EQ(CallFunction("state"), 2);
  engines.Last().ReachEnd();
  QCoreApplication::processEvents();
  EXPECT_EQ(CallFunction("state"), 1);
  EXPECT_EQ(CallFunction("position"), 10000);
  EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Global("notified"), Global("player"));
  CallProcedure("seek", {2500});
  EXPECT_EQ(CallFunction("position"), 2500);
  CallProcedure("close");
  EXPECT_EQ(CallFunction("state"), 0);
  EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 10}));
}

TEST_P(PlayerObjectTest, TheCompanionPageIsTheResourceBesideTheMedia) {
  EXPECT_EQ(TakeText(CallFunction("textResName")), "") << "closed";
  Open("clip.wav");
  EXPECT_EQ(TakeText(CallFunction("textResName")), "");
  WriteMediaFile("clip.htm", "<p>");
  EXPECT_EQ(TakeText(CallFunction("textResName")), "clip.htm");
}

TEST_P(PlayerObjectTest, StopMediaStopsThePlayer) {
  Open("clip.wav");
  CallProcedure("play");
  CallProcedure("stopAll");
  EXPECT_EQ(CallFunction("state"), 1);
  EXPECT_EQ(Codes().back(), 4);
}

TEST_P(PlayerObjectTest, TheStripGivenFollowsAndDrivesThePlayer) {
  LoadStrip();
  CallProcedure("bind");
  EXPECT_EQ(Object().Director()->Controls(), Strip());
  EXPECT_EQ(Strip()->EnabledMask(), 0) << "closed";
  Open("clip.wav");
  EXPECT_EQ(Strip()->ButtonState(kPlayButton), MediaButtonState::Up);
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(CallFunction("state"), 2);
  EXPECT_EQ(Strip()->ButtonState(kPlayButton), MediaButtonState::Disabled);
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(25, 5));
  EXPECT_EQ(CallFunction("state"), 1);
  EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_P(PlayerObjectTest, SetControlsTakesOnlyAStrip) {
  const size_t boxes = this->boxes.Boxes().size();
  Stack().Push(Global("timer"));
  EXPECT_THROW(Send(Global("player"), protocol::StdMediaPlayer::kSetControls), EVxInvalidHandle);
  EXPECT_GT(this->boxes.Boxes().size(), boxes) << "reported as a message to an invalid handle";
  EXPECT_EQ(Object().Director()->Controls(), nullptr);
}

TEST_P(PlayerObjectTest, AStripDestroyedFirstNoLongerHearsThePlayer) {
  LoadStrip();
  CallProcedure("bind");
  Open("clip.wav");
  QPointer<TVxMediaControls> strip = Strip();
  CallProcedure("destroyStrip");
  CallProcedure("play");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(strip.isNull());
  CallProcedure("stop");
  EXPECT_EQ(CallFunction("state"), 1);
  EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_P(PlayerObjectTest, APlayerDestroyedFirstLeavesAStripThatDrivesNothing) {
  LoadStrip();
  CallProcedure("bind");
  Open("clip.wav");
  QPointer<TVxCustomMediaPlayer> widget = Widget();
  CallProcedure("destroyPlayer");
  EXPECT_EQ(Strip()->EnabledMask(), 0);
  EXPECT_FALSE(Strip()->OnButtonClick);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 1})) << "no close reaches the routine of a destroyed player";
}

TEST_P(PlayerObjectTest, APlayerDestroyedInItsOwnNotificationGoesAfterIt) {
  LoadStrip();
  CallProcedure("bind");
  CallProcedure("selfDestroyingEnd");
  Open("clip.wav");
  CallProcedure("play");
  QPointer<TVxCustomMediaPlayer> widget = Widget();
  engines.Last().ReachEnd();
  QCoreApplication::processEvents();
  EXPECT_EQ(LiveObjects(GetParam().classIndex), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(widget.isNull());
  EXPECT_EQ(Codes(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_P(PlayerObjectTest, TheTextButtonRunsItsRoutineWithTheStrip) {
  LoadStrip();
  CallProcedure("bind");
  CallProcedure("withTextRoutine");
  CallProcedure("moveStrip", {10, 400});
  EXPECT_EQ(Strip()->geometry(), QRect(10, 400, 60, 10));
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(15, 5));
  EXPECT_EQ(Global("textClicks"), 0) << "disabled while the player is closed";
  Open("clip.wav");
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(15, 5));
  EXPECT_EQ(Global("textClicks"), 1);
  CallProcedure("textEnabled", {0});
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(15, 5));
  CallProcedure("textEnabled", {1});
  CallProcedure("textVisible", {0});
  EXPECT_FALSE(Strip()->TextButtonVisible());
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(15, 5));
  EXPECT_EQ(Global("textClicks"), 1);
}

INSTANTIATE_TEST_SUITE_P(Classes, PlayerObjectTest, ::testing::Values(kStd, kIE),
                         [](const auto& info) { return std::string(info.param.name); });

// Message 15 is the standard player's preview; the other class has none.
class PreviewTest : public PlayerObjectTest {};

TEST_P(PreviewTest, OnlyTheStandardPlayerPreviews) {
  Open("clip.wav");
  const int32_t player = Global("player");
  if (GetParam().classIndex == kStd.classIndex) {
    Send(player, protocol::StdMediaPlayer::kPreview);
    EXPECT_EQ(engines.Last().calls.back(), "first frame");
  } else {
    // Past the shape check, which refuses undeclared messages itself.
    EXPECT_THROW(Manager().SendMsg(player, protocol::StdMediaPlayer::kPreview), std::runtime_error);
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, PreviewTest, ::testing::Values(kStd, kIE),
                         [](const auto& info) { return std::string(info.param.name); });

// --- class 4

class MediaPlayerObjectTest : public SpriteWorldTest {
 protected:
  MediaPlayerObjectTest() { ClearQuitRequestForTesting(); }
  ~MediaPlayerObjectTest() override { ClearQuitRequestForTesting(); }
};

TEST_F(MediaPlayerObjectTest, CreationEndsTheProgram) {
  ASSERT_TRUE(Load("var int after; proc later() { after = 1; }"));
  Manager().CreateObject(TVxMediaPlayerObject::kClassIndex);
  EXPECT_TRUE(QuitRequested());
  EXPECT_EQ(host.transitions, (std::vector<int32_t>{0})) << "the end of the program, posted";
  CallProcedure("later");
  EXPECT_EQ(Global("after"), 0) << "the program ran on";
}

}  // namespace
}  // namespace vx::test
