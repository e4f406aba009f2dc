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

// The table as sixteen rows of 16 bytes, each repeated in every 128-bit lane, since a shuffle
// looks up only within its lane; the row is chosen by the byte's high nibble.
__attribute__((target("avx2"))) void SubstituteAvx2(const uint8_t* table, uint8_t* bytes, int64_t count) {
  alignas(32) __m256i rows[16];
  for (int row = 0; row < 16; ++row) {
    rows[row] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * row)));
  }
  const __m256i lowNibble = _mm256_set1_epi8(0x0F);
  int64_t i = 0;
  for (; i + 32 <= count; i += 32) {
    __m256i value = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    __m256i column = _mm256_and_si256(value, lowNibble);
    // A blend selects by bit 7 of each byte, so bit 4, 5 and 6 are shifted there in turn.
    __m256i select = _mm256_slli_epi16(value, 3);
    __m256i pick[8];
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      pick[k] = _mm256_blendv_epi8(_mm256_shuffle_epi8(_mm256_load_si256(&rows[2 * k]), column),
                                   _mm256_shuffle_epi8(_mm256_load_si256(&rows[2 * k + 1]), column), select);
    }
    select = _mm256_slli_epi16(value, 2);
    pick[0] = _mm256_blendv_epi8(pick[0], pick[1], select);
    pick[2] = _mm256_blendv_epi8(pick[2], pick[3], select);
    pick[4] = _mm256_blendv_epi8(pick[4], pick[5], select);
    pick[6] = _mm256_blendv_epi8(pick[6], pick[7], select);
    select = _mm256_slli_epi16(value, 1);
    pick[0] = _mm256_blendv_epi8(pick[0], pick[2], select);
    pick[4] = _mm256_blendv_epi8(pick[4], pick[6], select);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + i), _mm256_blendv_epi8(pick[0], pick[4], value));
  }
  SubstituteScalar(table, bytes + i, count - i);
}

// Each byte takes the shuffle of the row its high nibble names, through a mask per row. Two
// vectors and two accumulators each keep the chains of dependent shuffles short.
__attribute__((target("avx512bw"))) void SubstituteAvx512Bw(const uint8_t* table, uint8_t* bytes, int64_t count) {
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
      evenFirst = _mm512_mask_shuffle_epi8(evenFirst, _mm512_cmpeq_epi8_mask(firstRow, even), rows[row], firstColumn);
      oddFirst = _mm512_mask_shuffle_epi8(oddFirst, _mm512_cmpeq_epi8_mask(firstRow, odd), rows[row + 1], firstColumn);
      evenSecond = _mm512_mask_shuffle_epi8(evenSecond, _mm512_cmpeq_epi8_mask(secondRow, even), rows[row], secondColumn);
      oddSecond = _mm512_mask_shuffle_epi8(oddSecond, _mm512_cmpeq_epi8_mask(secondRow, odd), rows[row + 1], secondColumn);
    }
    _mm512_storeu_si512(bytes + i, _mm512_or_si512(evenFirst, oddFirst));
    _mm512_storeu_si512(bytes + i + 64, _mm512_or_si512(evenSecond, oddSecond));
  }
  SubstituteScalar(table, bytes + i, count - i);
}

#endif

SubstitutionKernel FastestKernel() {
  std::vector<SubstitutionKernel> kernels = SupportedSubstitutionKernels();
  return kernels.back();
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

void SubstituteBytesWith(SubstitutionKernel kernel, const std::array<uint8_t, 256>& table, uint8_t* bytes,
                         int64_t count) {
  switch (kernel) {
#if defined(__x86_64__)
    case SubstitutionKernel::Avx2:
      SubstituteAvx2(table.data(), bytes, count);
      return;
    case SubstitutionKernel::Avx512Bw:
      SubstituteAvx512Bw(table.data(), bytes, count);
      return;
#endif
    default:
      SubstituteScalar(table.data(), bytes, count);
      return;
  }
}

void SubstituteBytes(const std::array<uint8_t, 256>& table, uint8_t* bytes, int64_t count) {
  static const SubstitutionKernel kernel = FastestKernel();
  SubstituteBytesWith(kernel, table, bytes, count);
}

}  // namespace ka
