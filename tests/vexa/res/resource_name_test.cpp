/*
 * Feeds a table of names to IsSafeResourceName and compares the answer with the expected one. The
 * expected answer is false for names that have ".." as a whole component, start with a slash of
 * either kind, or carry a drive prefix.
 */
#include "vexa/res/resource_name.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct NameCase {
  const char* label;
  const char* name;
  // The expected answer, not a precondition: false marks names that must be refused.
  bool safe;
};

class ResourceNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResourceNameTest, AcceptsOnlyNamesThatStayInsideTheirDirectory) {
  EXPECT_EQ(IsSafeResourceName(GetParam().name), GetParam().safe);
}

// Dots count per component, not per text: "a..b.txt" passes, while "pics/.." fails on its last
// component. "d:intro.jpg" has no slash at all, yet its drive prefix is enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Names, ResourceNameTest,
    ::testing::Values(NameCase{"Plain", "intro.jpg", true},
                      NameCase{"SubFolderBackslash", "pics\\intro.jpg", true},
                      NameCase{"SubFolderSlash", "pics/intro.jpg", true},
                      NameCase{"DotsInsideAName", "a..b.txt", true},
                      NameCase{"SingleDotComponent", ".\\intro.jpg", true},
                      NameCase{"Probe", "<DIRVXA_TEST>", true},
                      NameCase{"Empty", "", true},
                      NameCase{"ParentBackslash", "..\\secret.txt", false},
                      NameCase{"ParentSlash", "../secret.txt", false},
                      NameCase{"ParentInside", "pics\\..\\..\\secret.txt", false},
                      NameCase{"ParentAtEnd", "pics/..", false},
                      NameCase{"ParentAlone", "..", false},
                      NameCase{"AbsoluteSlash", "/etc/passwd", false},
                      NameCase{"AbsoluteBackslash", "\\windows\\win.ini", false},
                      NameCase{"Drive", "C:\\autoexec.bat", false},
                      NameCase{"DriveRelative", "d:intro.jpg", false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vx
