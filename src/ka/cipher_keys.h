#pragma once

// The constants of the archive cipher and the four methods that use them. Every byte is keyed by
// its absolute file offset, so any byte range of an archive deciphers on its own:
//   0  no change;
//   1  XOR with one fixed byte;
//   2  byte XOR c1 XOR T[c2], with c1 = offset mod M1 and c2 = offset mod M2, T a table of M2
//      bytes (methods 1 and 2 are their own inverse);
//   3  substitution by a fixed permutation of the 256 byte values, deciphered by its inverse.
// Any other method leaves the bytes unchanged.

#include <array>
#include <cstdint>
#include <vector>

#include "ka/keys_file.h"

namespace ka {

// Keys-file names of the cipher constants (keys_file.h). Bytes are written as hexadecimal pairs,
// blanks between them allowed; the modulus is decimal.
inline constexpr const char* kXorByteKey = "CipherXorByte";                // 1 byte
inline constexpr const char* kCounterModulusKey = "CipherCounterModulus";  // M1, 1 to 255
inline constexpr const char* kCounterTableKey = "CipherCounterTable";      // T, 1 to 255 bytes (M2)
inline constexpr const char* kSubstitutionKey = "CipherSubstitution";  // 256 bytes, a permutation

class CipherKeys {
 public:
  // The built-in constants (ark_cipher_constants.h).
  CipherKeys();

  // The built-in constants with those that the keys file names replaced. A value of the wrong
  // form raises EKeysFileError.
  static CipherKeys FromKeysFile(const KeysFile& keys);

  // Change count bytes in place; position is the absolute file offset of the first byte.
  void Encipher(uint8_t method, int64_t position, uint8_t* bytes, int64_t count) const;
  void Decipher(uint8_t method, int64_t position, uint8_t* bytes, int64_t count) const;

 private:
  // Derives the inverse permutation and the XOR stream of method 2 from the constants.
  void Prepare();
  void ApplyCounterStream(int64_t position, uint8_t* bytes, int64_t count) const;

  uint8_t xorByte_;
  uint8_t counterModulus_;
  std::vector<uint8_t> counterTable_;
  std::array<uint8_t, 256> substitution_{};
  std::array<uint8_t, 256> inverse_{};

  // Method 2's XOR bytes repeat with the period lcm(M1, M2); the stream holds two periods so that
  // a run of up to one period starts at any phase without wrapping.
  int64_t period_ = 0;
  std::vector<uint8_t> counterStream_;
};

// The constants of the process: the keys file's (ProcessKeysFile) over the built-in ones, fixed
// on first use.
const CipherKeys& ActiveCipherKeys();

// The cipher with the active constants, as the archive reader and every archive writer use it.
void EncipherBuffer(uint8_t method, int64_t position, void* buffer, int64_t count);
void DecipherBuffer(uint8_t method, int64_t position, void* buffer, int64_t count);

}  // namespace ka
