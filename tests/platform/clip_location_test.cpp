/*
 * Checks how a location text splits into a path and an optional "@offset,size" window. When the
 * ending doesn't fit that form exactly, the whole text stays the path and both numbers are 0.
 */
#include "platform/oggaudio/clip_location.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(ClipLocation, IsAWindowOnlyWhenDigitsCommaDigitsEndTheTextAfterTheLastAt) {
  struct Case {
    std::string location;
    std::string path;
    bool isWindow;
    uint64_t offset;
    uint64_t size;
  };
  // The last @ decides: "/c/my@home,1.vxa@0,0" keeps its first @ in the path. Signs, blanks and a
  // third number rule out a window, and so does a number above 18446744073709551615, the largest
  // that 64 bits hold.
  const Case cases[] = {
      {"/c/course.vxa@1024,2048", "/c/course.vxa", true, 1024, 2048},
      {"/c/my@home,1.vxa@0,0", "/c/my@home,1.vxa", true, 0, 0},
      {"@5,6", "", true, 5, 6},
      {"/c/a.vxa@18446744073709551615,1", "/c/a.vxa", true, UINT64_MAX, 1},
      {"/c/clip.ogg", "/c/clip.ogg", false, 0, 0},
      {"/c/a@b/clip.ogg", "/c/a@b/clip.ogg", false, 0, 0},
      {"/c/x@1,2/clip.ogg", "/c/x@1,2/clip.ogg", false, 0, 0},
      {"/c/a.vxa@12", "/c/a.vxa@12", false, 0, 0},
      {"/c/a.vxa@12,", "/c/a.vxa@12,", false, 0, 0},
      {"/c/a.vxa@,12", "/c/a.vxa@,12", false, 0, 0},
      {"/c/a.vxa@1,2,3", "/c/a.vxa@1,2,3", false, 0, 0},
      {"/c/a.vxa@-1,2", "/c/a.vxa@-1,2", false, 0, 0},
      {"/c/a.vxa@+1,2", "/c/a.vxa@+1,2", false, 0, 0},
      {"/c/a.vxa@ 1,2", "/c/a.vxa@ 1,2", false, 0, 0},
      {"/c/a.vxa@1,2 ", "/c/a.vxa@1,2 ", false, 0, 0},
      {"/c/a.vxa@18446744073709551616,1", "/c/a.vxa@18446744073709551616,1", false, 0, 0},
      {"", "", false, 0, 0},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all rows share one test.
    SCOPED_TRACE(c.location);
    ClipLocation location = ParseClipLocation(c.location);
    EXPECT_EQ(location.path, c.path);
    EXPECT_EQ(location.isWindow, c.isWindow);
    EXPECT_EQ(location.offset, c.offset);
    EXPECT_EQ(location.size, c.size);
  }
}

}  // namespace
}  // namespace plat
