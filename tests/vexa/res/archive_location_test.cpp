/*
 * Checks that a path, offset and size written as "path@offset,size" parse back to the same values,
 * and that text of another shape gives an empty optional.
 */
#include "vexa/res/archive_location.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ArchiveLocation, FormatsAndParsesBack) {
  std::string location = FormatArchiveLocation("/opt/kolt/kolt.x01", 1234, 567);
  EXPECT_EQ(location, "/opt/kolt/kolt.x01@1234,567");
  std::optional<ArchiveLocation> parsed = ParseArchiveLocation(location);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->path, "/opt/kolt/kolt.x01");
  EXPECT_EQ(parsed->offset, 1234);
  EXPECT_EQ(parsed->size, 567);
}

// Splitting at the first "@" would give "/home/a" as the path and fail on the rest.
TEST(ArchiveLocation, TheLastAtDecidesSoPathsMayHoldAts) {
  std::optional<ArchiveLocation> parsed = ParseArchiveLocation("/home/a@b/x@1,2/kolt.vxa@9,10");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->path, "/home/a@b/x@1,2/kolt.vxa");
  EXPECT_EQ(parsed->offset, 9);
  EXPECT_EQ(parsed->size, 10);
}

class PlainPathTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PlainPathTest, IsNoArchiveLocation) { EXPECT_FALSE(ParseArchiveLocation(GetParam())); }

// The near misses lack a number, add a letter or path after it, use a minus or semicolon, or
// overflow 64 bits.
INSTANTIATE_TEST_SUITE_P(Paths, PlainPathTest,
                         ::testing::Values("/media/voice.wav", "/me@home/voice.wav", "/x@1,2/voice.wav", "/x@1,",
                                           "/x@,2", "/x@1,2a", "/x@-1,2", "/x@1;2", "/x@99999999999999999999,1"),
                         [](const auto& info) { return "Path" + std::to_string(info.index); });

}  // namespace
}  // namespace vx
