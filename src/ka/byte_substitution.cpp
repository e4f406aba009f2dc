#include "ka/byte_substitution.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ka {
namespace {

void SubstituteScalar(const uint8_t* table, uint8_t* bytes, int64_t count) {
  for (int64_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
}

#if defined(__x86_64__)

// A shuffle looks up 16 entries by the low nibble and gives 0 where bit 7 of the index is set.
// Seen as sixteen rows of 16 entries (the row is the high nibble), row j equals the XOR of the
// differences D[h] = row h XOR row h-1 for h up to j. Shuffling D[h] by the byte minus 16 h
// contributes exactly for h from 0 to j as long as j < 8, so one pass over D[0..7] gives the
// bytes below 128, a second pass with bit 7 flipped over D[8..15] those from 128 on, and bit 7
// of the byte picks between them. Rows are repeated in both 128-bit lanes; two vectors at a
// time keep the shuffle unit busy.
__attribute__((target("avx2"))) void SubstituteAvx2(const uint8_t* table, uint8_t* bytes,
                                                    int64_t count) {
  alignas(32) __m256i differences[16];
  for (int row = 0; row < 16; ++row) {
    alignas(16) uint8_t entries[16];
    for (int column = 0; column < 16; ++column) {
      uint8_t previous = row % 8 == 0 ? 0 : table[16 * (row - 1) + column];
      entries[column] = table[16 * row + column] ^ previous;
    }
    differences[row] =
        _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(entries)));
  }
  const __m256i sixteen = _mm256_set1_epi8(16);
  const __m256i topBit = _mm256_set1_epi8(static_cast<char>(0x80));
  int64_t i = 0;
  for (; i + 64 <= count; i += 64) {
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i + 32));
    __m256i lowFirst = _mm256_setzero_si256();
    __m256i highFirst = lowFirst;
    __m256i lowSecond = lowFirst;
    __m256i highSecond = lowFirst;
    __m256i lowIndexFirst = first;
    __m256i highIndexFirst = _mm256_xor_si256(first, topBit);
    __m256i lowIndexSecond = second;
    __m256i highIndexSecond = _mm256_xor_si256(second, topBit);
#pragma GCC unroll 8
    for (int row = 0; row < 8; ++row) {
      const __m256i low = _mm256_load_si256(&differences[row]);
      const __m256i high = _mm256_load_si256(&differences[8 + row]);
      lowFirst = _mm256_xor_si256(lowFirst, _mm256_shuffle_epi8(low, lowIndexFirst));
      highFirst = _mm256_xor_si256(highFirst, _mm256_shuffle_epi8(high, highIndexFirst));
      lowSecond = _mm256_xor_si256(lowSecond, _mm256_shuffle_epi8(low, lowIndexSecond));
      highSecond = _mm256_xor_si256(highSecond, _mm256_shuffle_epi8(high, highIndexSecond));
      lowIndexFirst = _mm256_sub_epi8(lowIndexFirst, sixteen);
      highIndexFirst = _mm256_sub_epi8(highIndexFirst, sixteen);
      lowIndexSecond = _mm256_sub_epi8(lowIndexSecond, sixteen);
      highIndexSecond = _mm256_sub_epi8(highIndexSecond, sixteen);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + i),
                        _mm256_blendv_epi8(lowFirst, highFirst, first));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + i + 32),
                        _mm256_blendv_epi8(lowSecond, highSecond, second));
  }
  SubstituteScalar(table, bytes + i, count - i);
}

// Each byte takes the shuffle of the row its high nibble names, through a mask per row. Two
// vectors and two accumulators each keep the chains of dependent shuffles short.
__attribute__((target("avx512bw"))) void SubstituteAvx512Bw(const uint8_t* table, uint8_t* bytes,
                                                            int64_t count) {
  __m512i rows[16];
  for (int row = 0; row < 16; ++row) {
    alignas(64) uint8_t lanes[64];
    for (int lane = 0; lane < 4; ++lane) std::memcpy(lanes + 16 * lane, table + 16 * row, 16);
    rows[row] = _mm512_load_si512(lanes);
  }
  const __m512i lowNibble = _mm512_set1_epi8(0x0F);
  int64_t i = 0;
  for (; i + 128 <= count; i += 128) {
    __m512i first = _mm512_loadu_si512(bytes + i);
    __m512i second = _mm512_loadu_si512(bytes + i + 64);
    __m512i firstRow = _mm512_and_si512(_mm512_srli_epi16(first, 4), lowNibble);
    __m512i secondRow = _mm512_and_si512(_mm512_srli_epi16(second, 4), lowNibble);
    __m512i firstColumn = _mm512_and_si512(first, lowNibble);
    __m512i secondColumn = _mm512_and_si512(second, lowNibble);
    __m512i evenFirst = _mm512_setzero_si512();
    __m512i oddFirst = evenFirst;
    __m512i evenSecond = evenFirst;
    __m512i oddSecond = evenFirst;
#pragma GCC unroll 8
    for (int row = 0; row < 16; row += 2) {
      const __m512i even = _mm512_set1_epi8(static_cast<char>(row));
      const __m512i odd = _mm512_set1_epi8(static_cast<char>(row + 1));
      evenFirst = _mm512_mask_shuffle_epi8(evenFirst, _mm512_cmpeq_epi8_mask(firstRow, even),
                                           rows[row], firstColumn);
      oddFirst = _mm512_mask_shuffle_epi8(oddFirst, _mm512_cmpeq_epi8_mask(firstRow, odd),
                                          rows[row + 1], firstColumn);
      evenSecond = _mm512_mask_shuffle_epi8(evenSecond, _mm512_cmpeq_epi8_mask(secondRow, even),
                                            rows[row], secondColumn);
      oddSecond = _mm512_mask_shuffle_epi8(oddSecond, _mm512_cmpeq_epi8_mask(secondRow, odd),
                                           rows[row + 1], secondColumn);
    }
    _mm512_storeu_si512(bytes + i, _mm512_or_si512(evenFirst, oddFirst));
    _mm512_storeu_si512(bytes + i + 64, _mm512_or_si512(evenSecond, oddSecond));
  }
  SubstituteScalar(table, bytes + i, count - i);
}

#endif

// 512-bit work lowers the clock of the core for a while after it, which costs the code that
// follows (decoding the picture just read, say) more than short runs gain; so only long runs use
// the widest kernel.
constexpr int64_t kWideRunBytes = 128 * 1024;

struct KernelChoice {
  SubstitutionKernel shortRuns = SubstitutionKernel::Scalar;
  SubstitutionKernel longRuns = SubstitutionKernel::Scalar;
};

KernelChoice ChooseKernels() {
  KernelChoice choice;
  for (SubstitutionKernel kernel : SupportedSubstitutionKernels()) {
    if (kernel != SubstitutionKernel::Avx512Bw) choice.shortRuns = kernel;
    choice.longRuns = kernel;
  }
  return choice;
}

}  // namespace

std::vector<SubstitutionKernel> SupportedSubstitutionKernels() {
  std::vector<SubstitutionKernel> kernels{SubstitutionKernel::Scalar};
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) kernels.push_back(SubstitutionKernel::Avx2);
  if (__builtin_cpu_supports("avx512bw")) kernels.push_back(SubstitutionKernel::Avx512Bw);
#endif
  return kernels;
}

void SubstituteBytesWith(SubstitutionKernel kernel, const std::array<uint8_t, 256>& table,
                         uint8_t* bytes, int64_t count) {
  switch (kernel) {
#if defined(__x86_64__)
    case SubstitutionKernel::Avx2: SubstituteAvx2(table.data(), bytes, count); return;
    case SubstitutionKernel::Avx512Bw: SubstituteAvx512Bw(table.data(), bytes, count); return;
#endif
    default: SubstituteScalar(table.data(), bytes, count); return;
  }
}

void SubstituteBytes(const std::array<uint8_t, 256>& table, uint8_t* bytes, int64_t count) {
  static const KernelChoice choice = ChooseKernels();
  SubstituteBytesWith(count >= kWideRunBytes ? choice.longRuns : choice.shortRuns, table, bytes,
                      count);
}

}  // namespace ka
