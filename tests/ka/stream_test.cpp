#include "ka/base/memory_stream.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(MemoryStream, ReadsWhatWasWrittenAndStopsAtTheEnd) {
  MemoryStream s;
  s.WriteBuffer("hello", 5);
  EXPECT_EQ(s.Size(), 5);
  s.SetPosition(3);
  char buf[8] = {};
  // Read returns the smaller count at the end, where ReadBuffer raises an error.
  EXPECT_EQ(s.Read(buf, 8), 2);
  EXPECT_EQ(std::string(buf, 2), "lo");
  EXPECT_EQ(s.Remaining(), 0);
}

TEST(MemoryStream, ReadBufferPastTheEndRaisesReadError) {
  MemoryStream s(std::string("abc"));
  char buf[4];
  EXPECT_THROW(s.ReadBuffer(buf, 4), EReadError);
}

TEST(MemoryStream, WriteBeyondTheEndPadsWithZeros) {
  MemoryStream s;
  s.SetPosition(2);
  s.WriteBuffer("x", 1);
  // The explicit length keeps the leading zero bytes, which would otherwise end the literal.
  EXPECT_EQ(s.Bytes(), std::string("\0\0x", 3));
}

TEST(MemoryStream, CopyFromWholeSourceStartsAtItsBeginning) {
  MemoryStream source(std::string(200000, 'q'));
  source.SetPosition(100);
  MemoryStream target;
  // A count of 0 means the whole source, so copying starts at 0 and not at position 100.
  EXPECT_EQ(target.CopyFrom(source, 0), 200000);
  EXPECT_EQ(target.Bytes(), source.Bytes());
}

}  // namespace
}  // namespace ka
