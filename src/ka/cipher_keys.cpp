#include "ka/cipher_keys.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>

#include "ka/ark_cipher_constants.h"
#include "ka/byte_substitution.h"
#include "ka/text_utils.h"

namespace ka {
namespace {

// Hexadecimal byte pairs, blanks allowed between pairs; nothing for any other text.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  size_t i = 0;
  while (i < text.size()) {
    // The cast keeps bytes from 128 up from counting as negative and passing for blanks.
    if (static_cast<unsigned char>(text[i]) <= ' ') {
      ++i;
      continue;
    }
    // A lone last digit is refused, as in "4A F". A blank inside a pair fails below, since
    // HexDigit gives -1 for it.
    if (i + 1 >= text.size()) return std::nullopt;
    int high = HexDigit(text[i]);
    int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    i += 2;
  }
  return bytes;
}

std::vector<uint8_t> RequireHexBytes(const KeysFile& keys, const char* name,
                                     const std::string& value, size_t minCount, size_t maxCount) {
  std::optional<std::vector<uint8_t>> bytes = ParseHexBytes(value);
  if (!bytes) throw EKeysFileError(keys.ErrorText(name, "not hexadecimal bytes"));
  if (bytes->size() < minCount || bytes->size() > maxCount) {
    std::string wanted = minCount == 1 && maxCount == 1 ? "1 byte"
                         : minCount == maxCount         ? std::to_string(minCount) + " bytes"
                                                        : std::to_string(minCount) + " to " +
                                                      std::to_string(maxCount) + " bytes";
    throw EKeysFileError(keys.ErrorText(name, "needs " + wanted));
  }
  return *bytes;
}

uint8_t RequireModulus(const KeysFile& keys, const std::string& value) {
  // At most three digits, so the value cannot overflow whatever the key's length.
  constexpr size_t kMaxDigits = 3;
  bool digits = !value.empty() && value.size() <= kMaxDigits;
  int modulus = 0;
  for (size_t i = 0; digits && i < value.size(); ++i) {
    digits = value[i] >= '0' && value[i] <= '9';
    modulus = modulus * 10 + (value[i] - '0');
  }
  if (!digits || modulus < 1 || modulus > 255) {
    throw EKeysFileError(keys.ErrorText(kCounterModulusKey, "needs a number from 1 to 255"));
  }
  return static_cast<uint8_t>(modulus);
}

// Thirty-two bytes as one value of the compiler's generic vectors, which it maps onto whatever
// vector unit the target has. XOR is the whole cost of methods 1 and 2, and plain byte loops stay
// scalar at our optimisation level; the AVX2 clone does each block in one instruction, where the
// x86-64 baseline takes two SSE2 ones.
using XorBlock = uint8_t __attribute__((vector_size(32)));

#if defined(__x86_64__)
#define VEXA_XOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VEXA_XOR_CLONES
#endif

// Copies through memcpy because neither pointer need be aligned. With 70 bytes, two blocks cover
// 64 and the last loop does 6.
VEXA_XOR_CLONES void XorWith(uint8_t* bytes, const uint8_t* key, int64_t count) {
  int64_t i = 0;
  for (; i + 32 <= count; i += 32) {
    XorBlock block;
    XorBlock keyBlock;
    std::memcpy(&block, bytes + i, 32);
    std::memcpy(&keyBlock, key + i, 32);
    block ^= keyBlock;
    std::memcpy(bytes + i, &block, 32);
  }
  for (; i < count; ++i) bytes[i] ^= key[i];
}

VEXA_XOR_CLONES void XorWithByte(uint8_t* bytes, uint8_t key, int64_t count) {
  XorBlock keyBlock;
  std::memset(&keyBlock, key, 32);
  int64_t i = 0;
  for (; i + 32 <= count; i += 32) {
    XorBlock block;
    std::memcpy(&block, bytes + i, 32);
    block ^= keyBlock;
    std::memcpy(bytes + i, &block, 32);
  }
  for (; i < count; ++i) bytes[i] ^= key;
}

}  // namespace

CipherKeys::CipherKeys()
    : xorByte_(ark_cipher::kXorByte),
      counterModulus_(ark_cipher::kCounterModulus),
      counterTable_(ark_cipher::kCounterTable.begin(), ark_cipher::kCounterTable.end()),
      substitution_(ark_cipher::kSubstitution) {
  Prepare();
}

CipherKeys CipherKeys::FromKeysFile(const KeysFile& keys) {
  CipherKeys cipher;
  if (auto value = keys.Value(kXorByteKey)) {
    cipher.xorByte_ = RequireHexBytes(keys, kXorByteKey, *value, 1, 1)[0];
  }
  if (auto value = keys.Value(kCounterModulusKey))
    cipher.counterModulus_ = RequireModulus(keys, *value);
  if (auto value = keys.Value(kCounterTableKey)) {
    cipher.counterTable_ = RequireHexBytes(keys, kCounterTableKey, *value, 1, 255);
  }
  if (auto value = keys.Value(kSubstitutionKey)) {
    std::vector<uint8_t> bytes = RequireHexBytes(keys, kSubstitutionKey, *value, 256, 256);
    std::array<bool, 256> seen{};
    for (uint8_t b : bytes) {
      if (seen[b])
        throw EKeysFileError(
            keys.ErrorText(kSubstitutionKey, "not a permutation of the 256 byte values"));
      seen[b] = true;
    }
    std::copy(bytes.begin(), bytes.end(), cipher.substitution_.begin());
  }
  cipher.Prepare();
  return cipher;
}

void CipherKeys::Prepare() {
  for (int b = 0; b < 256; ++b) inverse_[substitution_[b]] = static_cast<uint8_t>(b);
  const int64_t tableSize = static_cast<int64_t>(counterTable_.size());
  period_ = std::lcm(static_cast<int64_t>(counterModulus_), tableSize);
  counterStream_.resize(static_cast<size_t>(2 * period_));
  for (int64_t i = 0; i < 2 * period_; ++i) {
    counterStream_[static_cast<size_t>(i)] = static_cast<uint8_t>(
        (i % counterModulus_) ^ counterTable_[static_cast<size_t>(i % tableSize)]);
  }
}

void CipherKeys::ApplyCounterStream(int64_t position, uint8_t* bytes, int64_t count) const {
  // The position must not be negative, or the phase would index before the stream. With period 20,
  // position 47 and 50 bytes, the phase is 7 and the runs are 20, 20 and 10.
  int64_t phase = position % period_;
  while (count > 0) {
    int64_t run = std::min(count, period_);
    XorWith(bytes, counterStream_.data() + phase, run);
    bytes += run;
    count -= run;
    phase = (phase + run) % period_;
  }
}

void CipherKeys::Encipher(uint8_t method, int64_t position, uint8_t* bytes, int64_t count) const {
  switch (method) {
    case 1: XorWithByte(bytes, xorByte_, count); break;
    case 2: ApplyCounterStream(position, bytes, count); break;
    case 3: SubstituteBytes(substitution_, bytes, count); break;
    default: break;
  }
}

void CipherKeys::Decipher(uint8_t method, int64_t position, uint8_t* bytes, int64_t count) const {
  // XOR undoes itself, so only the substitution needs a separate inverse.
  if (method == 3) {
    SubstituteBytes(inverse_, bytes, count);
  } else {
    Encipher(method, position, bytes, count);
  }
}

const CipherKeys& ActiveCipherKeys() {
  // Initialised once, even with several threads calling. If reading the keys throws, the next call
  // tries again.
  static const CipherKeys keys = CipherKeys::FromKeysFile(ProcessKeysFile());
  return keys;
}

void EncipherBuffer(uint8_t method, int64_t position, void* buffer, int64_t count) {
  if (method >= 1 && method <= 3)
    ActiveCipherKeys().Encipher(method, position, static_cast<uint8_t*>(buffer), count);
}

void DecipherBuffer(uint8_t method, int64_t position, void* buffer, int64_t count) {
  if (method >= 1 && method <= 3)
    ActiveCipherKeys().Decipher(method, position, static_cast<uint8_t*>(buffer), count);
}

}  // namespace ka
