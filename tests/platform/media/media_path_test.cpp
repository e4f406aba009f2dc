#include "platform/media/media_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scratch_directory.h"

namespace plat {
namespace {

using vexa_test::ScratchDirectory;

struct MediaPathCase {
  const char* name;
  std::string mediaName;  // "<scratch>" stands for the scratch directory's path
  std::optional<std::string> expected;  // relative to the scratch directory
};

void PrintTo(const MediaPathCase& row, std::ostream* out) { *out << row.name; }

std::string Expand(const std::string& text, const std::string& scratch) {
  const std::string marker = "<scratch>";
  return text.starts_with(marker) ? scratch + text.substr(marker.size()) : text;
}

class MediaPathTest : public ::testing::TestWithParam<MediaPathCase> {
 protected:
  MediaPathTest() {
    scratch_.Write("media/clip.wav", "RIFF");
    scratch_.Write("media/Sub/Talk.avi", "RIFF");
    scratch_.Write("media/file:clip.wav", "RIFF");
    scratch_.Write("elsewhere/other.wav", "RIFF");
    scratch_.MakeDirectory("media/folder.wav");
  }

  ScratchDirectory scratch_;
};

TEST_P(MediaPathTest, ResolvesOnlyExistingLocalFiles) {
  const MediaPathCase& row = GetParam();
  const std::optional<std::string> path = ResolveMediaPath(Expand(row.mediaName, scratch_.Path()), scratch_ / "media");
  if (row.expected) {
    EXPECT_EQ(path, scratch_ / *row.expected);
  } else {
    EXPECT_EQ(path, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, MediaPathTest,
    ::testing::Values(MediaPathCase{"InTheMediaDirectory", "clip.wav", "media/clip.wav"},
                      MediaPathCase{"WithoutRegardToCase", "CLIP.Wav", "media/clip.wav"},
                      MediaPathCase{"InASubfolderWithBackslashes", "sub\\talk.AVI", "media/Sub/Talk.avi"},
                      MediaPathCase{"AbsolutePathAsItStands", "<scratch>/elsewhere/other.wav", "elsewhere/other.wav"},
                      MediaPathCase{"Missing", "none.wav", std::nullopt},
                      MediaPathCase{"Empty", "", std::nullopt},
                      MediaPathCase{"Directory", "folder.wav", std::nullopt},
                      MediaPathCase{"Url", "http://127.0.0.1/clip.wav", std::nullopt},
                      MediaPathCase{"FileUrl", "file:///clip.wav", std::nullopt},
                      // Refused although the media directory holds a file of exactly that name.
                      MediaPathCase{"ProtocolPrefix", "file:clip.wav", std::nullopt},
                      MediaPathCase{"EngineProtocol", "av://lavfi:sine", std::nullopt},
                      MediaPathCase{"DriveLetter", "c:clip.wav", std::nullopt}),
    [](const ::testing::TestParamInfo<MediaPathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plat
