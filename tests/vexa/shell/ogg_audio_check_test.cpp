/*
 * Checks the search for problems with the audio library: first that its file lies in the program
 * directory, then that its revision is at least 5. The revision comes from a callable, so most
 * tests need no real library and can count how often it is asked.
 */
#include "vexa/shell/ogg_audio_check.h"

#include <gtest/gtest.h>

#include "platform/oggaudio/oggaudio.h"
#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

class OggAudioCheck : public ::testing::Test {
 protected:
  // Plain text is enough as content, since the check only needs a file of this name.
  OggAudioCheck() { dir_.Write("liboggaudio.so", "the library"); }

  // The callable changes the fixture's counter through this and must not outlive the fixture.
  std::function<int32_t()> Revision(int32_t revision) {
    return [this, revision] {
      ++revisionQuestions_;
      return revision;
    };
  }

  ScratchDirectory dir_;
  int revisionQuestions_ = 0;
};

TEST_F(OggAudioCheck, RevisionFiveAndLaterAreAccepted) {
  EXPECT_EQ(FindOggAudioProblem(dir_.Path(), Revision(5)), std::nullopt);
  EXPECT_EQ(FindOggAudioProblem(dir_.Path(), Revision(6)), std::nullopt);
}

TEST_F(OggAudioCheck, EarlierRevisionIsTheWrongVersion) {
  EXPECT_EQ(FindOggAudioProblem(dir_.Path(), Revision(4)), std::string(kWrongOggAudioVersionText));
  EXPECT_EQ(kWrongOggAudioVersionText, "Wrong version of oggaudio.dll (need oggaudio.dll rev 5 or higher).");
}

TEST_F(OggAudioCheck, LibraryMissingBesideTheProgramIsNamedInCapitals) {
  ScratchDirectory other;
  EXPECT_EQ(FindOggAudioProblem(other.Path(), Revision(5)), RequiredFileNotFoundText(other / "liboggaudio.so"));
  // A missing file ends the check before the revision is asked.
  EXPECT_EQ(revisionQuestions_, 0);
  EXPECT_EQ(RequiredFileNotFoundText("/opt/kolt/liboggaudio.so"), "Required file /OPT/KOLT/LIBOGGAUDIO.SO not found.");
}

TEST_F(OggAudioCheck, DirectoryOfTheLibrarysNameIsNoLibrary) {
  ScratchDirectory other;
  other.MakeDirectory("liboggaudio.so");
  EXPECT_EQ(FindOggAudioProblem(other.Path(), Revision(5)), RequiredFileNotFoundText(other / "liboggaudio.so"));
}

// Asks the linked library itself, unlike the tests above.
TEST_F(OggAudioCheck, TheBuildsLibraryIsRecentEnough) { EXPECT_GE(OggGetRev(), kRequiredOggAudioRevision); }

}  // namespace
}  // namespace vx
