/*
 * Checks Crc32 against known checksums and checks that a result can be passed back in to continue
 * over the next piece of data.
 */
#include "ka/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace ka {
namespace {

uint32_t CrcOf(const std::string& data) { return Crc32(0, data.data(), data.size()); }

TEST(Crc32, KnownVectors) {
  struct Case {
    std::string data;
    uint32_t expected;
  };
  const Case cases[] = {
      {"123456789", 0xCBF43926u},
      {"", 0u},
      {"a", 0xE8B7BE43u},
      {"abc", 0x352441C2u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {std::string(32, '\0'), 0x190A55ADu},
      {std::string(32, '\xFF'), 0xFF6CAB0Bu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(CrcOf(c.data), c.expected);
  }
}

TEST(Crc32, EmptyBufferReturnsTheCrcUnchanged) {
  for (uint32_t crc : {0u, 1u, 0xCBF43926u, 0xFFFFFFFFu}) {
    // The pointer is null, so length 0 must be enough to keep the buffer from being read.
    EXPECT_EQ(Crc32(crc, nullptr, 0), crc);
  }
}

TEST(Crc32, ContinuesFromAPreviousResultAtEverySplit) {
  const std::string data = "The quick brown fox jumps over the lazy dog";
  const uint32_t whole = CrcOf(data);
  // Both ends are included: split 0 leaves the first piece empty, split 43 the second.
  for (size_t split = 0; split <= data.size(); ++split) {
    SCOPED_TRACE(split);
    uint32_t first = Crc32(0, data.data(), split);
    EXPECT_EQ(Crc32(first, data.data() + split, data.size() - split), whole);
  }
}

}  // namespace
}  // namespace ka
