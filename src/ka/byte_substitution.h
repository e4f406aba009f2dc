#pragma once

// Replaces every byte b of a buffer by table[b]: the substitution of cipher method 3. It is the
// costly step of reading such archives, so it runs on the vector units the processor has, chosen
// once at start; every kernel gives the same bytes.

#include <array>
#include <cstdint>
#include <vector>

namespace ka {

enum class SubstitutionKernel {
  Scalar,    // one table load per byte, on every processor
  Avx2,      // sixteen 16-byte shuffles over differences of rows, 64 bytes at a time
  Avx512Bw,  // sixteen masked shuffles, 128 bytes at a time
};

// The kernels this processor can run, Scalar first.
std::vector<SubstitutionKernel> SupportedSubstitutionKernels();

// With the fastest kernel for the length: 512-bit vectors for long runs only.
void SubstituteBytes(const std::array<uint8_t, 256>& table, uint8_t* bytes, int64_t count);
void SubstituteBytesWith(SubstitutionKernel kernel, const std::array<uint8_t, 256>& table,
                         uint8_t* bytes, int64_t count);

}  // namespace ka
