/*
 * Checks in-place byte substitution through a 256-entry table, both with a chosen kernel and
 * through SubstituteBytes, which is given none. Expected bytes come from plain table lookups, so a
 * kernel is measured against an independent result and not against another kernel.
 */
#include "ka/byte_substitution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

namespace ka {
namespace {

std::string KernelName(SubstitutionKernel kernel) {
  switch (kernel) {
    case SubstitutionKernel::Scalar:
      return "Scalar";
    case SubstitutionKernel::Avx2:
      return "Avx2";
    case SubstitutionKernel::Avx512Bw:
      return "Avx512Bw";
  }
  return "Unknown";
}

TEST(ByteSubstitution, EveryKernelOfThisProcessorSubstitutesEveryByteAtAnyLengthAndOffset) {
  std::mt19937 generator(5);
  std::array<uint8_t, 256> table{};
  std::iota(table.begin(), table.end(), 0);
  std::shuffle(table.begin(), table.end(), generator);
  std::vector<uint8_t> source(1000);
  // The factor 37 is odd, so a full block of 256 holds every byte value once, and i >> 8 shifts
  // the pattern from block to block: source[0] is 0, source[256] is 1.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 37 + (i >> 8));
  for (SubstitutionKernel kernel : SupportedSubstitutionKernels()) {
    for (size_t offset : {0, 1, 31}) {
      // The lengths sit on and beside 32, 128 and 256 to exercise leftovers. The furthest run ends
      // at 31 + 600 = 631, so there are bytes behind it that must stay unchanged.
      for (size_t length : {0, 1, 31, 32, 33, 127, 128, 129, 255, 256, 600}) {
        std::vector<uint8_t> bytes = source;
        SubstituteBytesWith(kernel, table, bytes.data() + offset, static_cast<int64_t>(length));
        for (size_t i = 0; i < bytes.size(); ++i) {
          bool inside = i >= offset && i < offset + length;
          ASSERT_EQ(bytes[i], inside ? table[source[i]] : source[i])
              << KernelName(kernel) << " offset " << offset << " length " << length << " byte " << i;
        }
      }
    }
  }
}

TEST(ByteSubstitution, ShortAndLongRunsGiveTheSameBytes) {
  std::array<uint8_t, 256> table{};
  // 255 - b equals b for no byte, so a skipped byte shows up as a difference.
  for (int b = 0; b < 256; ++b) table[b] = static_cast<uint8_t>(255 - b);
  for (size_t length : {size_t{300}, size_t{200 * 1024 + 7}}) {
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + (i >> 9));
    std::vector<uint8_t> expected = bytes;
    for (uint8_t& b : expected) b = table[b];
    SubstituteBytes(table, bytes.data(), static_cast<int64_t>(length));
    EXPECT_EQ(bytes, expected) << length;
  }
  EXPECT_EQ(SupportedSubstitutionKernels().front(), SubstitutionKernel::Scalar);
}

}  // namespace
}  // namespace ka
