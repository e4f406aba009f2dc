#pragma once

// SHA-256 of FIPS 180-4, for checking downloaded files against the digests an administrator
// lists.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ka {

class Sha256 {
 public:
  Sha256();

  void Update(const void* data, size_t length);
  // The digest of everything given; the object is spent afterwards.
  std::array<uint8_t, 32> Finish();

 private:
  void Compress(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t totalBytes_ = 0;
};

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::array<uint8_t, 32>& digest);
std::string Sha256Hex(std::string_view bytes);

}  // namespace ka
