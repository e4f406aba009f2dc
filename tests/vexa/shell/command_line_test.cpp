/*
 * Checks that a version request is a single argument spelled exactly /version, and pins the text
 * shown for it.
 */
#include "vexa/shell/command_line.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

struct ArgumentsCase {
  const char* name;
  std::vector<std::string> arguments;
  bool versionRequest;
};

class VersionRequests : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(VersionRequests, AreExactlyOneArgumentSlashVersion) {
  EXPECT_EQ(IsVersionRequest(GetParam().arguments), GetParam().versionRequest);
}

// Each refused case breaks one condition: capitals fail because the comparison respects case, a
// second argument fails in either position, and an empty list is no request rather than an error.
INSTANTIATE_TEST_SUITE_P(CommandLines, VersionRequests,
                         ::testing::Values(ArgumentsCase{"Alone", {"/version"}, true},
                                           ArgumentsCase{"InCapitals", {"/VERSION"}, false},
                                           ArgumentsCase{"FirstOfTwo", {"/version", "x"}, false},
                                           ArgumentsCase{"SecondOfTwo", {"x", "/version"}, false},
                                           ArgumentsCase{"None", {}, false},
                                           ArgumentsCase{"WithoutSlash", {"version"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VersionRequest, TextOfTheBox) { EXPECT_EQ(kVersionText, "exe 14.9.04 R8"); }

}  // namespace
}  // namespace vx
