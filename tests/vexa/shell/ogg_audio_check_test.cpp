#include "vexa/shell/ogg_audio_check.h"

#include <gtest/gtest.h>

#include "support/scratch_directory.h"

namespace vx {
namespace {

using vexa_test::ScratchDirectory;

TEST(OggAudioCheck, RevisionFiveIsAccepted) { EXPECT_EQ(FindOggAudioProblem(VEXA_OGGAUDIO_REV5_DIR), std::nullopt); }

TEST(OggAudioCheck, RevisionFourIsTheWrongVersion) {
  EXPECT_EQ(FindOggAudioProblem(VEXA_OGGAUDIO_REV4_DIR), std::string(kWrongOggAudioVersionText));
  EXPECT_EQ(kWrongOggAudioVersionText, "Wrong version of oggaudio.dll (need oggaudio.dll rev 5 or higher).");
}

TEST(OggAudioCheck, MissingLibraryIsNamedInCapitals) {
  ScratchDirectory dir;
  EXPECT_EQ(FindOggAudioProblem(dir.Path()), RequiredFileNotFoundText(dir / "liboggaudio.so"));
  EXPECT_EQ(RequiredFileNotFoundText("/opt/kolt/liboggaudio.so"), "Required file /OPT/KOLT/LIBOGGAUDIO.SO not found.");
}

TEST(OggAudioCheck, DirectoryOfTheLibrarysNameIsNoLibrary) {
  ScratchDirectory dir;
  dir.MakeDirectory("liboggaudio.so");
  EXPECT_EQ(FindOggAudioProblem(dir.Path()), RequiredFileNotFoundText(dir / "liboggaudio.so"));
}

TEST(OggAudioCheck, FileThatIsNoLibraryIsTheWrongVersion) {
  ScratchDirectory dir;
  dir.Write("liboggaudio.so", "not a shared library");
  EXPECT_EQ(FindOggAudioProblem(dir.Path()), std::string(kWrongOggAudioVersionText));
}

}  // namespace
}  // namespace vx
