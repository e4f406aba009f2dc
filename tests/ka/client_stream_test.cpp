#include "ka/client_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "ka/base/memory_stream.h"

namespace ka {
namespace {

// A base of 30 bytes "abcdefghij0123456789ABCDEFGHIJ" with a window over its middle ten.
class ClientStreamTest : public ::testing::Test {
 protected:
  MemoryStream base_{std::string("abcdefghij0123456789ABCDEFGHIJ")};
  // Declared after base_, since it is built on it and has to be destroyed before it.
  TKaClientStream window_{base_, 10, 10};

  std::string ReadAll(Stream& stream, int64_t count) {
    std::string bytes(static_cast<size_t>(count), '\0');
    // Cutting the string to the count returned makes a short read compare as exactly the bytes
    // delivered.
    bytes.resize(static_cast<size_t>(stream.Read(bytes.data(), count)));
    return bytes;
  }
};

TEST_F(ClientStreamTest, ReadsStopAtTheWindowsEnd) {
  EXPECT_EQ(ReadAll(window_, 100), "0123456789");
  EXPECT_EQ(ReadAll(window_, 100), "");
  EXPECT_EQ(window_.Position(), 10);
}

struct SeekCase {
  const char* label;
  int64_t from;
  int64_t offset;
  SeekOrigin origin;
  int64_t expected;
};

class ClientSeekTest : public ClientStreamTest, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(ClientSeekTest, ClampsThePositionToTheWindow) {
  const SeekCase& c = GetParam();
  // The starting position matters to the Current cases; the others must ignore it.
  window_.Seek(c.from, SeekOrigin::Beginning);
  EXPECT_EQ(window_.Seek(c.offset, c.origin), c.expected);
  EXPECT_EQ(window_.Position(), c.expected);
}

// BackFromEnd gives 10 - 5 = 5. In HugeOffset, 4 + INT64_MAX does not fit in an int64_t, so
// clamping after a plain addition would be too late.
INSTANTIATE_TEST_SUITE_P(
    Origins, ClientSeekTest,
    ::testing::Values(SeekCase{"BackFromEnd", 0, -5, SeekOrigin::End, 5},
                      SeekCase{"BeyondTheEnd", 0, 20, SeekOrigin::Beginning, 10},
                      SeekCase{"BeforeTheStart", 4, -1, SeekOrigin::Beginning, 0},
                      SeekCase{"Forward", 4, 3, SeekOrigin::Current, 7},
                      SeekCase{"BackPastTheStart", 4, -9, SeekOrigin::Current, 0},
                      SeekCase{"PastTheEndFromEnd", 4, 1, SeekOrigin::End, 10},
                      SeekCase{"HugeOffset", 4, INT64_MAX, SeekOrigin::Current, 10},
                      SeekCase{"HugeNegativeOffset", 4, INT64_MIN, SeekOrigin::End, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ClientStreamTest, ReadsAfterASeekComeFromTheRightPlace) {
  window_.Seek(-3, SeekOrigin::End);
  // The seek lands on 10 - 3 = 7, so two bytes are read in full and then just one is left.
  EXPECT_EQ(ReadAll(window_, 2), "78");
  EXPECT_EQ(ReadAll(window_, 2), "9");
}

TEST_F(ClientStreamTest, WritingPastTheEndGrowsTheWindow) {
  window_.Seek(10, SeekOrigin::Beginning);
  EXPECT_EQ(window_.Write("xyz", 3), 3);
  EXPECT_EQ(window_.Size(), 13);
  // The three bytes replace "ABC" at base positions 20 to 22. The base keeps its length of 30,
  // while the window grows from 10 to 13.
  EXPECT_EQ(base_.Bytes(), "abcdefghij0123456789xyzDEFGHIJ");
  EXPECT_EQ(window_.Seek(0, SeekOrigin::End), 13);
}

TEST_F(ClientStreamTest, WindowsOverOneBaseCanBeUsedInTurn) {
  TKaClientStream other(base_, 0, 10);
  std::string mixed;
  // Both windows move the same base, so each has to return to its own place before it reads. The
  // order in which the two operands are evaluated is unspecified, but the text comes out the same
  // either way.
  for (int i = 0; i < 3; ++i) mixed += ReadAll(window_, 2) + ReadAll(other, 2);
  EXPECT_EQ(mixed, "01ab23cd45ef");
}

TEST_F(ClientStreamTest, AWindowBeyondTheBaseReadsWhatThereIs) {
  TKaClientStream tail(base_, 25, 100);
  // The size stays as given, although the base has only 30 - 25 = 5 bytes for it.
  EXPECT_EQ(tail.Size(), 100);
  EXPECT_EQ(ReadAll(tail, 100), "FGHIJ");
}

struct EmptyCase {
  const char* label;
  int64_t start;
  int64_t size;
};

class EmptyWindowTest : public ClientStreamTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyWindowTest, ADamagedStartOrSizeGivesAnEmptyWindow) {
  TKaClientStream damaged(base_, GetParam().start, GetParam().size);
  EXPECT_EQ(damaged.Size(), 0);
  EXPECT_EQ(ReadAll(damaged, 50), "");
  // With size 0 the clamp leaves 0 as the one possible position.
  EXPECT_EQ(damaged.Seek(5, SeekOrigin::Beginning), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, EmptyWindowTest,
                         ::testing::Values(EmptyCase{"NegativeSize", 10, -5},
                                           EmptyCase{"NegativeStart", -5, 10},
                                           EmptyCase{"MostNegativeSize", 0, INT32_MIN},
                                           EmptyCase{"ZeroSize", 3, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace ka
