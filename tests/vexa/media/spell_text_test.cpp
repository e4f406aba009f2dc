#include "vexa/media/spell_text.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "support/recording_clip_outputs.h"

namespace vx {
namespace {

using Log = std::vector<std::string>;

// The resource manager's audio lookup over a fixed table of clips.
class TableAudioFiles : public TVxAudioFileFinder {
 public:
  explicit TableAudioFiles(Log& log) : log_(log) {}

  std::map<std::string, std::string> clips;  // name -> location
  std::string failingName;                   // a lookup of this name raises

  std::string FindAudioFile(std::string_view name, bool& isOgg) override {
    log_.push_back("find " + std::string(name));
    if (name == failingName) throw std::runtime_error("lookup failed");
    auto clip = clips.find(std::string(name));
    if (clip == clips.end()) {
      isOgg = false;
      return std::string();
    }
    isOgg = !clip->second.ends_with(".wav");
    return clip->second;
  }

 private:
  Log& log_;
};

class LoggedHourglass : public TVxHourglass {
 public:
  explicit LoggedHourglass(Log& log) : log_(log) {}
  void Show() override { log_.push_back("hourglass"); }
  void Restore() override { log_.push_back("cursor back"); }

 private:
  Log& log_;
};

class SpellTextTest : public ::testing::Test {
 protected:
  SpellTextTest() {
    for (int code : {32, 39, 97, 98, 99, 105, 115, 116, 233}) {
      std::string name = SpellingClipName(static_cast<unsigned char>(code));
      files_.clips[name] = "/c/kolt.vxa@" + std::to_string(code) + ",10";
    }
  }

  void Spell(std::string_view text) { SpellText(text, files_, hourglass_, player_); }

  // Every line of the log that names a clip played, in order.
  Log Played() const {
    Log played;
    for (const std::string& line : log_) {
      if (line.starts_with("ogg /") || line.starts_with("wav ")) played.push_back(line);
    }
    return played;
  }

  Log log_;
  TableAudioFiles files_{log_};
  LoggedHourglass hourglass_{log_};
  vexa_test::RecordingClipOutputs outputs_{log_};
  ka::TKaAudioPlayer player_{outputs_};
};

TEST(SpellingClipName, IsSayAndTheCodeInThreeDigits) {
  EXPECT_EQ(SpellingClipName('a'), "say_097.aud");
  EXPECT_EQ(SpellingClipName(' '), "say_032.aud");
  EXPECT_EQ(SpellingClipName(7), "say_007.aud");
  EXPECT_EQ(SpellingClipName(0xE9), "say_233.aud");
}

TEST_F(SpellTextTest, PlaysTheClipOfEachNormalisedCharacterInOrderEachToItsEnd) {
  Spell("Ab c");
  EXPECT_EQ(Played(), (Log{"ogg /c/kolt.vxa@97,10 -1", "ogg /c/kolt.vxa@98,10 -1", "ogg /c/kolt.vxa@32,10 -1",
                           "ogg /c/kolt.vxa@99,10 -1"}));
}

TEST_F(SpellTextTest, SpellsTheTextAsAnswersAreCompared) {
  Spell("  It\x92S  \xC9 ");  // blanks trimmed, apostrophe unified, lower case
  EXPECT_EQ(Played(), (Log{"ogg /c/kolt.vxa@105,10 -1", "ogg /c/kolt.vxa@116,10 -1", "ogg /c/kolt.vxa@39,10 -1",
                           "ogg /c/kolt.vxa@115,10 -1", "ogg /c/kolt.vxa@32,10 -1", "ogg /c/kolt.vxa@233,10 -1"}));
}

TEST_F(SpellTextTest, PlaysWavClipsOfTheMediaDirectoryToo) {
  files_.clips["say_098.aud"] = "/media/say_098.wav";
  Spell("ab");
  EXPECT_EQ(Played(), (Log{"ogg /c/kolt.vxa@97,10 -1", "wav /media/say_098.wav wait"}));
}

TEST_F(SpellTextTest, SkipsCharactersWithoutAClipOrWhoseClipFails) {
  files_.clips.erase("say_032.aud");
  outputs_.failing.insert("/c/kolt.vxa@98,10");
  Spell("ab c");
  EXPECT_EQ(Played(), (Log{"ogg /c/kolt.vxa@97,10 -1", "ogg /c/kolt.vxa@98,10 -1", "ogg /c/kolt.vxa@99,10 -1"}));
}

TEST_F(SpellTextTest, ShowsTheHourglassFromBeforeTheFirstLookupUntilAfterTheLastClip) {
  Spell("a");
  EXPECT_EQ(log_, (Log{"hourglass", "find say_097.aud", "stop wav", "ogg /c/kolt.vxa@97,10 -1", "cursor back"}));
}

TEST_F(SpellTextTest, DoesNothingForATextOfBlanks) {
  Spell(" \t  ");
  Spell("");
  EXPECT_TRUE(log_.empty());
}

TEST_F(SpellTextTest, ALookupErrorEndsTheSpellingWithTheCursorRestored) {
  files_.failingName = "say_098.aud";
  EXPECT_THROW(Spell("abc"), std::runtime_error);
  EXPECT_EQ(log_, (Log{"hourglass", "find say_097.aud", "stop wav", "ogg /c/kolt.vxa@97,10 -1", "find say_098.aud",
                       "cursor back"}));
}

}  // namespace
}  // namespace vx
