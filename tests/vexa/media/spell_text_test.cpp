#include "vexa/media/spell_text.h"

#include <gtest/gtest.h>

#include "platform/fs/file_system.h"
#include "support/ark_writer.h"
#include "support/recording_clip_outputs.h"
#include "support/recording_dialogs.h"
#include "support/scratch_directory.h"
#include "vexa/res/archive_discovery.h"

namespace vx {
namespace {

using Log = std::vector<std::string>;
using vexa_test::ScratchDirectory;

class LoggedHourglass : public TVxHourglass {
 public:
  explicit LoggedHourglass(Log& log) : log_(log) {}
  void Show() override { log_.push_back("hourglass"); }
  void Restore() override { log_.push_back("cursor back"); }

 private:
  Log& log_;
};

// The archive item that holds the clip of a character.
std::string OggItemName(char c) { return plat::ChangeFileExt(SpellingClipName(static_cast<unsigned char>(c)), ".ogg"); }

// A course beside the program "Course/kolt" whose archive holds the Ogg clips of "a", "b", "c",
// the blank, the apostrophe, "i", "t", "s" and "\xE9", and whose media directory holds a WAV clip
// for "d" and an Ogg clip for "e". The clips' bytes do not matter: the player's outputs only
// record what they are asked to play.
class SpellTextTest : public ::testing::Test {
 protected:
  SpellTextTest() {
    for (char c : std::string("ab c'its\xE9")) archive_.Add(OggItemName(c), "OggS");
    scratch_.Write("Course/kolt.vxa", archive_.Bytes());
    scratch_.Write("Course/media/say_100.wav", "RIFF");
    scratch_.Write("Course/media/say_101.ogg", "OggS");
  }

  void Spell(std::string_view text) { SpellText(text, hourglass_, Resources(), player_); }

  TVxResManager& Resources() {
    if (!resources_) {
      TVxResServices services;
      services.createArchiveSet = [this] { return CreateArchiveSet(scratch_ / "Course/kolt", dialogs_); };
      services.findMediaFile = [this](std::string_view name) {
        log_.push_back("media " + std::string(name));
        if (name == failingMediaName_) throw ka::Exception("the media directory cannot be read");
        std::string path = scratch_ / ("Course/media/" + std::string(name));
        return plat::FileExists(path) ? path : std::string();
      };
      resources_ = std::make_unique<TVxResManager>(std::move(services));
    }
    return *resources_;
  }

  // The archive location of the clip of a character.
  std::string Stored(char c) const {
    for (const auto& entry : archive_.Entries()) {
      if (entry.name == OggItemName(c)) {
        return scratch_ / "Course/kolt.vxa" + "@" + std::to_string(entry.offset) + "," + std::to_string(entry.size);
      }
    }
    return "none";
  }

  // What the player was asked to play, in order.
  Log Played() const {
    Log played;
    for (const std::string& line : log_) {
      if (line.starts_with("ogg /") || line.starts_with("wav /")) played.push_back(line);
    }
    return played;
  }

  ScratchDirectory scratch_;
  vexa_test::ArkWriter archive_{3};
  plat::RecordingDialogs dialogs_;
  std::string failingMediaName_;
  std::unique_ptr<TVxResManager> resources_;
  Log log_;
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
  EXPECT_EQ(Played(), (Log{"ogg " + Stored('a') + " -1", "ogg " + Stored('b') + " -1", "ogg " + Stored(' ') + " -1",
                           "ogg " + Stored('c') + " -1"}));
}

TEST_F(SpellTextTest, SpellsTheTextAsAnswersAreCompared) {
  Spell("  It\x92S  \xC9 ");  // blanks trimmed, apostrophe unified, lower case
  EXPECT_EQ(Played(), (Log{"ogg " + Stored('i') + " -1", "ogg " + Stored('t') + " -1", "ogg " + Stored('\'') + " -1",
                           "ogg " + Stored('s') + " -1", "ogg " + Stored(' ') + " -1", "ogg " + Stored('\xE9') + " -1"}));
}

TEST_F(SpellTextTest, PlaysClipsOfTheMediaDirectoryToo) {
  Spell("de");
  EXPECT_EQ(Played(), (Log{"wav " + scratch_ / "Course/media/say_100.wav" + " wait",
                           "ogg " + scratch_ / "Course/media/say_101.ogg" + " -1"}));
}

TEST_F(SpellTextTest, SkipsCharactersWithoutAClipOrWhoseClipFails) {
  outputs_.failing.insert(Stored('b'));
  Spell("a b-c");  // no clip for "-"
  EXPECT_EQ(Played(), (Log{"ogg " + Stored('a') + " -1", "ogg " + Stored(' ') + " -1", "ogg " + Stored('b') + " -1",
                           "ogg " + Stored('c') + " -1"}));
}

TEST_F(SpellTextTest, ShowsTheHourglassFromBeforeTheFirstLookupUntilAfterTheLastClip) {
  Resources();
  Spell("d");
  EXPECT_EQ(log_, (Log{"hourglass", "media say_100.ogg", "media say_100.wav", "stop wav", "stop ogg",
                       "wav " + scratch_ / "Course/media/say_100.wav" + " wait", "cursor back"}));
}

TEST_F(SpellTextTest, DoesNothingForATextOfBlanks) {
  Resources();
  Spell(" \t  ");
  Spell("");
  EXPECT_TRUE(log_.empty());
}

TEST_F(SpellTextTest, AResourceErrorEndsTheSpellingWithTheCursorRestored) {
  failingMediaName_ = "say_100.ogg";
  EXPECT_THROW(Spell("ad"), ka::Exception);
  EXPECT_EQ(log_, (Log{"hourglass", "stop wav", "ogg " + Stored('a') + " -1", "media say_100.ogg", "cursor back"}));
}

}  // namespace
}  // namespace vx
