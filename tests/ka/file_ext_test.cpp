/*
 * Checks LowerExt and ChangeFileExt on the same names, so that both agree on where an extension
 * begins: at the last dot after the last slash or backslash.
 */
#include "ka/file_ext.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

struct ExtCase {
  const char* label;
  const char* name;
  const char* lowerExt;
  const char* withJpg;  // ChangeFileExt(name, ".jpg")
};

class FileExtTest : public ::testing::TestWithParam<ExtCase> {};

TEST_P(FileExtTest, FindsTheExtensionOfTheFileNamePart) {
  const ExtCase& c = GetParam();
  EXPECT_EQ(LowerExt(c.name), c.lowerExt);
  EXPECT_EQ(ChangeFileExt(c.name, ".jpg"), c.withJpg);
}

// Without an extension the new one is appended; a lone trailing dot counts as one and is replaced.
// AnsiLetters lowers the byte C9 to E9 in the extension only.
INSTANTIATE_TEST_SUITE_P(
    Names, FileExtTest,
    ::testing::Values(ExtCase{"Lowered", "Intro.IMG", ".img", "Intro.jpg"},
                      ExtCase{"None", "readme", "", "readme.jpg"},
                      ExtCase{"LastDotWins", "a.b.img", ".img", "a.b.jpg"},
                      ExtCase{"DotInFolderBackslash", "pics.d\\intro", "", "pics.d\\intro.jpg"},
                      ExtCase{"DotInFolderSlash", "pics.d/intro.Bmp", ".bmp", "pics.d/intro.jpg"},
                      ExtCase{"TrailingDot", "name.", ".", "name.jpg"},
                      ExtCase{"AnsiLetters", "caf\xC9.\xC9XT", ".\xE9xt", "caf\xC9.jpg"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ka
