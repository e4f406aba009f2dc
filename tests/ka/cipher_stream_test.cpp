#include "ka/cipher_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ka/base/memory_stream.h"
#include "ka/cipher_keys.h"

namespace ka {
namespace {

std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator());
  return bytes;
}

// A memory stream that records the size of every write and accepts at most limit bytes in all.
class RecordingStream : public MemoryStream {
 public:
  explicit RecordingStream(int64_t limit = INT64_MAX) : limit_(limit) {}

  int64_t Write(const void* buffer, int64_t count) override {
    // The size asked for is recorded before the limit cuts it: with 70000 bytes allowed, two
    // writes of 65536 are logged, though the second stores only 4464.
    writes.push_back(count);
    int64_t accepted = std::min(count, limit_);
    limit_ -= accepted;
    return MemoryStream::Write(buffer, accepted);
  }

  std::vector<int64_t> writes;

 private:
  int64_t limit_;
};

class CipherStreamTest : public ::testing::TestWithParam<uint8_t> {};

TEST_P(CipherStreamTest, WritesInChunksOfTheWorkBufferAndLeavesTheSourceAlone) {
  const uint8_t method = GetParam();
  const std::string source = RandomBytes(200000, 1);
  std::string copy = source;
  RecordingStream base;
  base.WriteBuffer("12345", 5);
  // Only the cipher's own writes are to be compared below, so whatever the prefix recorded is
  // dropped.
  base.writes.clear();
  TKaCipherStream cipher(base, method);
  EXPECT_EQ(cipher.Write(copy.data(), static_cast<int64_t>(copy.size())), 200000);
  // 200000 = 3 * 65536 + 3392.
  EXPECT_EQ(base.writes, (std::vector<int64_t>{65536, 65536, 65536, 3392}));
  EXPECT_EQ(copy, source);
  std::string expected = source;
  // The cipher's first byte lands at base position 5, after the prefix, so the expected bytes are
  // enciphered for that offset and not for 0.
  EncipherBuffer(method, 5, expected.data(), static_cast<int64_t>(expected.size()));
  EXPECT_EQ(base.Bytes().substr(5), expected);
}

TEST_P(CipherStreamTest, ReadsTheSameBytesWholeOrByteByByteFromAnyOffset) {
  const uint8_t method = GetParam();
  const std::string plain = RandomBytes(70000, 2);
  MemoryStream base;
  TKaCipherStream cipher(base, method);
  cipher.WriteBuffer(plain.data(), static_cast<int64_t>(plain.size()));
  // 65537 lies just past one full work buffer, and 69999 is the last byte.
  for (int64_t start : {0, 1, 239, 65537, 69999}) {
    std::string whole(plain.size() - static_cast<size_t>(start), '\0');
    cipher.Seek(start, SeekOrigin::Beginning);
    // Asking for ten bytes more than are left must return just what is left.
    EXPECT_EQ(cipher.Read(whole.data(), static_cast<int64_t>(whole.size()) + 10),
              static_cast<int64_t>(whole.size()));
    EXPECT_EQ(whole, plain.substr(static_cast<size_t>(start))) << "whole from " << start;
    cipher.Seek(start, SeekOrigin::Beginning);
    std::string single;
    char c = 0;
    while (cipher.Read(&c, 1) == 1) single += c;
    EXPECT_EQ(single, whole) << "byte by byte from " << start;
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, CipherStreamTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Method" + std::to_string(info.param); });

TEST(CipherStream, StopsAtTheFirstShortWrite) {
  RecordingStream base(70000);
  TKaCipherStream cipher(base, 3);
  std::string source = RandomBytes(200000, 4);
  // 65536 + 4464 = 70000. The second chunk comes back short, so the third is never tried.
  EXPECT_EQ(cipher.Write(source.data(), static_cast<int64_t>(source.size())), 70000);
  EXPECT_EQ(base.writes, (std::vector<int64_t>{65536, 65536}));
  EXPECT_EQ(base.Size(), 70000);
}

TEST(CipherStream, RefusesAnUnknownMethod) {
  MemoryStream base;
  try {
    TKaCipherStream cipher(base, 4);
    FAIL() << "created";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Error #2719");
  }
}

TEST(CipherStream, SeekingMovesTheBase) {
  MemoryStream base(std::string(100, 'x'));
  TKaCipherStream cipher(base, 1);
  EXPECT_EQ(cipher.Seek(-10, SeekOrigin::End), 90);
  EXPECT_EQ(base.Position(), 90);
  EXPECT_EQ(cipher.Size(), 100);
}

}  // namespace
}  // namespace ka
