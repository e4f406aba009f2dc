// The recording scene on the real player: its settings, its screen, takes recorded from SDL's disk
// driver (a capture input of known samples, then silence, untimed), the take timer ticked by the
// test, the takes played back by their paths into the driver's output, and the take files of the
// temporary directory. Its own binary, since the audio driver is chosen once per process.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ka/base/wav_file.h"
#include "platform/fs/file_system.h"
#include "platform/gui/timer.h"
#include "support/audio_fixtures.h"
#include "support/course_player.h"
#include "support/manual_timer.h"
#include "support/picture_writer.h"
#include "support/scratch_directory.h"
#include "vexa/core/split_params.h"

namespace vexa_test {
namespace {

constexpr int kRate = 22050;
constexpr int kTakeTickMs = 500;

// A strip of frames of one colour each above its mask half, which is black: the mouse finds the
// whole frame.
std::string MaskedStrip(const std::vector<uint32_t>& frameColours, int frameWidth, int frameHeight) {
  BmpSpec spec;
  spec.width = frameWidth * static_cast<int>(frameColours.size());
  spec.height = 2 * frameHeight;
  spec.topDown = true;
  const size_t rowBytes = (static_cast<size_t>(spec.width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < spec.height; ++y) {
    std::string row;
    for (int x = 0; x < spec.width; ++x) {
      const uint32_t colour = y < frameHeight ? frameColours[static_cast<size_t>(x / frameWidth)] : 0;
      row += static_cast<char>(colour >> 16 & 0xFF);
      row += static_cast<char>(colour >> 8 & 0xFF);
      row += static_cast<char>(colour & 0xFF);
    }
    row.resize(rowBytes, '\0');
    spec.pixels += row;
  }
  return WriteBmp(spec);
}

// The scene's pictures: record buttons of 30 x 25, meters of 30 x 15 with 9 frames, toggles of
// 20 x 20 above their mask half, and the recording sign.
std::map<std::string, std::string> ScenePictures() {
  std::map<std::string, std::string> pictures;
  pictures["_rec1recsign.bmp"] = WriteFrameStripBmp({0x0000FF}, 50, 20);
  for (int k = 1; k <= 5; ++k) {
    pictures["_rec1recbtn" + std::to_string(k) + ".bmp"] = WriteFrameStripBmp({0x808080, 0x0000FF}, 30, 25);
  }
  pictures["_rec1recmeter.bmp"] = WriteFrameStripBmp(std::vector<uint32_t>(9, 0x00FF00), 30, 15);
  pictures["_rec1radiobtn.bmp"] = MaskedStrip({0x404040, 0xC0C0C0}, 20, 20);
  return pictures;
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

constexpr int kRecordButtonLefts[] = {229, 266, 305, 343, 380};
constexpr int kMeterLefts[] = {233, 271, 310, 348, 386};
constexpr int kPlayAreaLefts[] = {225, 263, 303, 341, 382};

// A manual timer that is listed while it lives: the scene's timer goes with the scene.
class ListedTimer final : public plat::Timer {
 public:
  ListedTimer(std::function<void()> onTick, std::vector<ManualTimer*>& live) : timer_(std::move(onTick)), live_(live) {
    live_.push_back(&timer_);
  }
  ~ListedTimer() override { std::erase(live_, &timer_); }
  void SetInterval(int milliseconds) override { timer_.SetInterval(milliseconds); }
  int Interval() const override { return timer_.Interval(); }
  void SetEnabled(bool enabled) override { timer_.SetEnabled(enabled); }
  bool Enabled() const override { return timer_.Enabled(); }

 private:
  ManualTimer timer_;
  std::vector<ManualTimer*>& live_;
};

class RecordingScene : public ::testing::Test {
 protected:
  RecordingScene() {
    plat::SetTimerFactoryForTesting([this](std::function<void()> onTick) {
      return std::make_unique<ListedTimer>(std::move(onTick), timers_);
    });
  }
  ~RecordingScene() override {
    player_.reset();
    plat::SetTimerFactoryForTesting(nullptr);
  }

  // Plays a course whose "main.sce" is the recording scene with these settings lines after its
  // type line; "other.sce" leads back to it.
  void Play(const std::vector<std::string>& settings) {
    CourseSetup setup;
    setup.resources = ScenePictures();
    std::vector<std::string> lines = {"//!type REC1"};
    lines.insert(lines.end(), settings.begin(), settings.end());
    setup.resources["main.sce"] = TextLines(lines);
    setup.resources["other.sce"] = SceneScript({"createSpriteEx1 back 10 10 40 40 `` main.sce", "END"});
    setup.mediaFiles["first.wav"] = WavFile(Tone(400, 1, kRate), 1, kRate);
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIODELAY", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIOFILEIN"}) {
      setup.environment[name] = std::getenv(name);
    }
    setup.environment["TMPDIR"] = temp_.Path();
    player_ = std::make_unique<CoursePlayer>(setup);
    player_->Start();
  }
  void PlayScene() {
    Play({"audioResList first.aud|second.aud|third.aud", "hintTextList \"Say it|Again\"",
          "returnBtnClickCmd other.sce"});
  }

  CoursePlayer& Player() { return *player_; }

  std::optional<SceneSprite> SpriteAt(int left, int top) const {
    for (const SceneSprite& sprite : player_->Sprites()) {
      if (sprite.bounds.Left == left && sprite.bounds.Top == top) return sprite;
    }
    return std::nullopt;
  }
  SceneSprite RecordButton(int take) const { return *SpriteAt(kRecordButtonLefts[take - 1], 267); }
  SceneSprite Meter(int take) const { return *SpriteAt(kMeterLefts[take - 1], 297); }
  SceneSprite Sign() const { return *SpriteAt(203, 381); }
  void ClickRecord(int take) { player_->Click(RecordButton(take).Centre()); }
  void ClickPlay(int take) { player_->Click(QPoint(kPlayAreaLefts[take - 1] + 15, 328)); }
  void ClickPlayAll() { player_->Click(QPoint(300, 350)); }
  void ClickClipArea() { player_->Click(QPoint(60, 56)); }
  void ClickReturnArea() { player_->Click(QPoint(580, 56)); }
  void ToggleClip(int n) { player_->Click(*ToggleCentre(n)); }
  std::optional<QPoint> ToggleCentre(int n) const {
    const std::optional<SceneSprite> toggle = player_->SpriteWithCaption(std::to_string(n));
    if (!toggle) return std::nullopt;
    return toggle->Centre();
  }

  // The take timer: the newest timer of 500 ms.
  ManualTimer& TakeTimer() const {
    for (auto it = timers_.rbegin(); it != timers_.rend(); ++it) {
      if ((*it)->Interval() == kTakeTickMs) return **it;
    }
    throw std::logic_error("no take timer");
  }
  void Tick(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      ASSERT_TRUE(TakeTimer().Fire()) << "tick " << i + 1;
      player_->PumpUntilIdle();
    }
  }

  std::vector<plat::DirEntry> TakeFiles() const { return plat::ListDirectory(temp_.Path()); }
  std::string TakePath(size_t index) const { return plat::JoinPath(temp_.Path(), TakeFiles().at(index).name); }

  // Whether the file is a WAV take that begins with the capture input.
  ::testing::AssertionResult HoldsTheInput(const std::string& path) const {
    const std::optional<ka::WavContents> take = ka::ReadPcmWav(ReadWholeFile(path));
    if (!take) return ::testing::AssertionFailure() << path << " is no WAV file";
    const std::string pcm = SampleBytes(input_);
    if (take->data.substr(0, pcm.size()) != pcm) return ::testing::AssertionFailure() << "the take does not begin with the input";
    return ::testing::AssertionSuccess();
  }

  DiskAudioRecorder output_;
  std::vector<int16_t> input_ = Tone(2000, 1, kRate);
  DiskCaptureInput captureInput_{SampleBytes(input_)};
  ScratchDirectory temp_;

 private:
  std::vector<ManualTimer*> timers_;
  std::unique_ptr<CoursePlayer> player_;
};

// --- settings

struct SettingsCase {
  const char* name;
  std::vector<std::string> lines;  // after the type line, which is line 1
  // The box's exact text; empty for a scene that builds.
  std::string box;
  int toggles = 0;  // built
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class RecordingSettings : public RecordingScene, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(RecordingSettings, AreReadLineByLineAndAnErrorBuildsNothing) {
  const SettingsCase& row = GetParam();
  Play(row.lines);
  EXPECT_EQ(Player().CurrentSceneName(), "recordingSceneProc");
  if (row.box.empty()) {
    EXPECT_TRUE(Player().BoxTexts().empty()) << Player().BoxTexts().front();
    int toggles = 0;
    for (int n = 1; n <= 5; ++n) toggles += ToggleCentre(n).has_value();
    EXPECT_EQ(toggles, row.toggles);
    return;
  }
  EXPECT_EQ(Player().BoxTexts(), std::vector<std::string>{row.box});
  EXPECT_TRUE(Player().Sprites().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordingSettings,
    ::testing::Values(
        SettingsCase{"TrailingBlank", {"// clips", "audioResList first.aud "}, "Error in 'main.sce' line 3:\r\n\r\naudioResList first.aud "},
        SettingsCase{"LeadingBlank", {" audioResList first.aud"}, "Error in 'main.sce' line 2:\r\n\r\n audioResList first.aud"},
        SettingsCase{"UnknownKey", {"", "audioreslist first.aud"}, "Error in 'main.sce' line 3:\r\n\r\naudioreslist first.aud"},
        SettingsCase{"ThreeTokens", {"audioResList first.aud second.aud"},
                     "Error in 'main.sce' line 2:\r\n\r\naudioResList first.aud second.aud"},
        SettingsCase{"OneTokenOtherThanEnd", {"audioResList"}, "Error in 'main.sce' line 2:\r\n\r\naudioResList"},
        SettingsCase{"QuotedValueWithBlanks", {"audioResList `first.aud|second one.aud`"}, "", 2},
        SettingsCase{"NoEndLine", {"audioResList first.aud"}, "", 1},
        SettingsCase{"LinesAfterEndAreIgnored", {"audioResList first.aud", "END", "no setting at all"}, "", 1},
        SettingsCase{"AKeyGivenTwiceKeepsTheLastValue", {"audioResList first.aud", "audioResList a.aud|b.aud|c.aud"}, "", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordingScene, AnUnbalancedQuoteIsTheTokenizersErrorAndBuildsNothing) {
  Play({"hintTextList \"Say it"});
  ASSERT_EQ(Player().BoxTexts().size(), 1u);
  EXPECT_NE(Player().BoxTexts()[0].find(vx::kQuotationMismatchText), std::string::npos) << Player().BoxTexts()[0];
  EXPECT_TRUE(Player().Sprites().empty());
}

// --- the screen

TEST_F(RecordingScene, TogglesCaptionsButtonsAndMetersStandWhereTheTableSays) {
  Play({"audioResList first.aud|second.aud|third.aud", "hintTextList One||Three"});
  ASSERT_TRUE(Player().BoxTexts().empty()) << Player().BoxTexts().front();
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const std::optional<SceneSprite> toggle = Player().SpriteWithCaption(std::to_string(n));
    ASSERT_TRUE(toggle.has_value());
    EXPECT_EQ(toggle->bounds.Left, 275 + (n - 1) * 30);
    EXPECT_EQ(toggle->bounds.Top, 191);
    EXPECT_EQ(toggle->bounds.Bottom - toggle->bounds.Top, 20) << "the mask half is no frame";
    EXPECT_EQ(toggle->frameCount, 2);
    EXPECT_TRUE(toggle->masked);
    EXPECT_EQ(toggle->captionFont.color, 0xFFFFFFu);
  }
  const std::optional<SceneSprite> one = Player().SpriteWithCaption("One");
  const std::optional<SceneSprite> three = Player().SpriteWithCaption("Three");
  ASSERT_TRUE(one && three);
  EXPECT_EQ(one->bounds, (ka::TRect{16, 143, 16 + 104, 143 + 29}));
  EXPECT_EQ(three->bounds, (ka::TRect{271, 145, 271 + 98, 145 + 27}));
  EXPECT_EQ(three->captionFont.color, 0u);
  EXPECT_FALSE(SpriteAt(144, 145).has_value()) << "the empty item's caption";
  for (int take = 1; take <= 5; ++take) {
    SCOPED_TRACE(take);
    EXPECT_EQ(RecordButton(take).frameCount, 2);
    EXPECT_EQ(RecordButton(take).frameIndex, 0);
    EXPECT_EQ(Meter(take).frameCount, 9);
    EXPECT_EQ(Meter(take).frameIndex, 0);
  }
  EXPECT_FALSE(Sign().visible);
}

TEST_F(RecordingScene, AMouseDownFlipsAToggleAndItsCaptionColour) {
  PlayScene();
  ToggleClip(2);
  EXPECT_EQ(Player().SpriteWithCaption("2")->frameIndex, 1);
  EXPECT_EQ(Player().SpriteWithCaption("2")->captionFont.color, 0u);
  ToggleClip(2);
  EXPECT_EQ(Player().SpriteWithCaption("2")->frameIndex, 0);
  EXPECT_EQ(Player().SpriteWithCaption("2")->captionFont.color, 0xFFFFFFu);
}

TEST_F(RecordingScene, TheTextAreaRunsItsCommandText) {
  Play({"textBtnClickCmd \"no such command\""});
  Player().Click(QPoint(60, 425));
  EXPECT_EQ(Player().BoxTexts(), std::vector<std::string>{"Invalid command: 'no such command'"});
}

// --- takes

TEST_F(RecordingScene, ATakeStoppedAfterTenSecondsKeepsItsMeterAtFrameTwoAndItsFileOwnerOnly) {
  PlayScene();
  ClickRecord(1);
  EXPECT_EQ(RecordButton(1).frameIndex, 1);
  EXPECT_EQ(Meter(1).frameIndex, 1);
  EXPECT_TRUE(Sign().visible);
  EXPECT_TRUE(TakeTimer().Enabled());
  Tick(20);
  EXPECT_EQ(Meter(1).frameIndex, 2);
  ClickRecord(1);
  EXPECT_FALSE(TakeTimer().Enabled());
  EXPECT_EQ(RecordButton(1).frameIndex, 0);
  EXPECT_EQ(Meter(1).frameIndex, 2);
  EXPECT_FALSE(Sign().visible);
  ASSERT_EQ(TakeFiles().size(), 1u) << "the recorder's temporary file is gone, the take is left";
  EXPECT_TRUE(HoldsTheInput(TakePath(0)));
  struct stat st {};
  ASSERT_EQ(::stat(TakePath(0).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(Player().BoxTexts().empty()) << Player().BoxTexts().front();
}

TEST_F(RecordingScene, ATakeLeftRunningBlinksAndStopsByItselfAfter56Seconds) {
  PlayScene();
  ClickRecord(2);
  Tick(96);  // tick count 112: the last 8 seconds begin
  EXPECT_EQ(Meter(2).frameIndex, 7);
  Tick(1);
  EXPECT_EQ(Meter(2).frameIndex, 0) << "odd tick counts blink";
  Tick(1);
  EXPECT_EQ(Meter(2).frameIndex, 7);
  Tick(14);
  EXPECT_FALSE(TakeTimer().Enabled());
  EXPECT_EQ(Meter(2).frameIndex, 8);
  EXPECT_EQ(RecordButton(2).frameIndex, 0);
  EXPECT_FALSE(Sign().visible);
  ASSERT_EQ(TakeFiles().size(), 1u);
  EXPECT_TRUE(HoldsTheInput(TakePath(0)));
}

TEST_F(RecordingScene, WhileATakeRecordsTheOtherButtonsAndEveryPlayControlAreDead) {
  PlayScene();
  ClickRecord(1);
  ClickRecord(1);
  // A take saved again is a new file renamed over the old one.
  const ino_t firstTake = Inode(TakePath(0));
  ToggleClip(1);
  ClickRecord(1);
  ClickRecord(2);
  EXPECT_EQ(RecordButton(2).frameIndex, 0);
  EXPECT_EQ(Meter(2).frameIndex, 0);
  ClickPlay(1);
  ClickPlayAll();
  ClickClipArea();
  EXPECT_TRUE(TakeTimer().Enabled());
  EXPECT_EQ(output_.Output(), "") << "something played";
  ClickRecord(1);
  // Had anything played, stopping all media would have ended the take unsaved.
  ASSERT_EQ(TakeFiles().size(), 1u);
  EXPECT_TRUE(HoldsTheInput(TakePath(0)));
  EXPECT_NE(Inode(TakePath(0)), firstTake) << "the take was not saved again";
  EXPECT_TRUE(Player().BoxTexts().empty()) << Player().BoxTexts().front();
}

TEST_F(RecordingScene, APlayAreaPlaysItsTakeByItsPathAndNothingBeforeTheTakeIsRecorded) {
  PlayScene();
  ClickPlay(3);
  EXPECT_EQ(output_.Output(), "");
  EXPECT_TRUE(Player().BoxTexts().empty());
  ClickRecord(3);
  ClickRecord(3);
  ClickPlay(3);
  const std::optional<ka::WavContents> take = ka::ReadPcmWav(ReadWholeFile(TakePath(0)));
  ASSERT_TRUE(take.has_value());
  EXPECT_TRUE(PlayedWholeClip(output_.Output(), take->data));
}

TEST_F(RecordingScene, TheClipAreaPlaysTheTickedModelClips) {
  PlayScene();
  ClickClipArea();
  EXPECT_EQ(output_.Output(), "") << "no clip is ticked";
  ToggleClip(1);
  ClickClipArea();
  EXPECT_TRUE(PlayedWholeClip(output_.Output(), SampleBytes(Tone(400, 1, kRate))));
}

TEST_F(RecordingScene, LeavingDeletesTheTakesAndEnteringAgainStartsWithFiveEmptyTakes) {
  PlayScene();
  ClickRecord(1);
  ClickRecord(1);
  ClickRecord(4);
  ClickRecord(4);
  ASSERT_EQ(TakeFiles().size(), 2u);
  ClickReturnArea();
  ASSERT_EQ(Player().CurrentSceneName(), "sceneScriptSceneProc");
  EXPECT_TRUE(TakeFiles().empty());
  Player().Click(Player().SpriteWithId("back")->Centre());
  ASSERT_EQ(Player().CurrentSceneName(), "recordingSceneProc");
  const std::string output = output_.Output();
  ClickPlayAll();
  EXPECT_EQ(output_.Output(), output) << "a take of the scene before played";
  for (int take = 1; take <= 5; ++take) EXPECT_EQ(Meter(take).frameIndex, 0);
  EXPECT_TRUE(Player().BoxTexts().empty()) << Player().BoxTexts().front();
}

}  // namespace
}  // namespace vexa_test
