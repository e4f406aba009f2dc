#include "ka/stream_utils.h"

#include <gtest/gtest.h>

#include "ka/base/memory_stream.h"

namespace ka {
namespace {

// Takes unsigned char because values such as 0xFE do not fit a signed char in a braced list.
std::string Bytes(std::initializer_list<unsigned char> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(StreamInt, IsLittleEndian) {
  MemoryStream s;
  WriteStreamInt(s, 0x12345678);
  WriteStreamInt(s, -2);
  EXPECT_EQ(s.Bytes(), Bytes({0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF}));
  s.SetPosition(0);
  EXPECT_EQ(ReadStreamInt(s), 0x12345678);
  EXPECT_EQ(ReadStreamInt(s), -2);
}

TEST(StreamInt, FewerThanFourBytesRaiseReadError) {
  for (size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    MemoryStream s(std::string(n, 'x'));
    EXPECT_THROW(ReadStreamInt(s), EReadError);
  }
}

TEST(StreamString, WritesTheLengthThenTheBytes) {
  MemoryStream s;
  WriteStreamString(s, "abc");
  WriteStreamString(s, "");
  EXPECT_EQ(s.Bytes(), Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0}));
}

TEST(StreamString, RoundTripsEveryByteValue) {
  std::string all;
  // The counter is an int because an 8-bit one could not reach 256 to end the loop.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  MemoryStream s;
  WriteStreamString(s, all);
  WriteStreamString(s, "");
  WriteStreamString(s, "tail");
  s.SetPosition(0);
  EXPECT_EQ(ReadStreamString(s), all);
  EXPECT_EQ(ReadStreamString(s), "");
  EXPECT_EQ(ReadStreamString(s), "tail");
  EXPECT_EQ(s.Remaining(), 0);
}

TEST(StreamString, LengthOfZeroOrBelowReadsEmptyAndNoFurtherBytes) {
  for (int32_t length : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(length);
    MemoryStream s;
    WriteStreamInt(s, length);
    s.WriteBuffer("xyz", 3);
    s.SetPosition(0);
    EXPECT_EQ(ReadStreamString(s), "");
    // Only the four length bytes are consumed, so whatever follows the string can still be read.
    EXPECT_EQ(s.Position(), 4);
  }
}

TEST(StreamString, EveryTruncationRaisesReadError) {
  MemoryStream whole;
  WriteStreamString(whole, "hello");
  // The whole is 9 bytes long: cuts of 0 to 3 break the length, and cuts of 4 to 8 leave a full
  // length with too little text.
  for (size_t cut = 0; cut < whole.Bytes().size(); ++cut) {
    SCOPED_TRACE(cut);
    MemoryStream s(whole.Bytes().substr(0, cut));
    EXPECT_THROW(ReadStreamString(s), EReadError);
  }
}

TEST(StreamString, LengthExactlyTheBytesLeftReads) {
  MemoryStream s(Bytes({2, 0, 0, 0, 'o', 'k'}));
  EXPECT_EQ(ReadStreamString(s), "ok");
}

// A damaged length near 2^31 must fail on the length alone, before any byte of the text is
// read (or allocated).
TEST(StreamString, HugeLengthOnAShortStreamRaisesBeforeReadingTheText) {
  // Ten bytes follow the length, so 11 is the smallest length that has to fail.
  for (int32_t length : {INT32_MAX, 1 << 30, 11}) {
    SCOPED_TRACE(length);
    MemoryStream s;
    WriteStreamInt(s, length);
    s.WriteBuffer("0123456789", 10);
    s.SetPosition(0);
    EXPECT_THROW(ReadStreamString(s), EReadError);
    EXPECT_EQ(s.Position(), 4);
  }
}

}  // namespace
}  // namespace ka
