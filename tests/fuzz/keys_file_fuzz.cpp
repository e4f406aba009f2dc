// Arbitrary keys-file text: it parses or raises the keys-file error, and so does taking the
// cipher's constants and the engine probe from it. Constants that are taken encipher and
// decipher back by every method, at an offset that the text's length picks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ka/cipher_keys.h"
#include "ka/keys_file.h"
#include "vexa/objects/engine_probe/engine_probe.h"

namespace {

void CheckRoundTrip(const ka::CipherKeys& cipher, int64_t position) {
  std::string plain;
  for (int b = 0; b < 600; ++b) plain += static_cast<char>(b * 31);
  for (uint8_t method = 0; method <= 3; ++method) {
    std::string bytes = plain;
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    cipher.Encipher(method, position, data, static_cast<int64_t>(bytes.size()));
    cipher.Decipher(method, position, data, static_cast<int64_t>(bytes.size()));
    if (bytes != plain) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ka::KeysFile keys;
  try {
    keys = ka::KeysFile::Parse(text, "fuzz.keys");
  } catch (const ka::EKeysFileError&) {
    return 0;
  }
  try {
    CheckRoundTrip(ka::CipherKeys::FromKeysFile(keys), static_cast<int64_t>(size) * 7919);
  } catch (const ka::EKeysFileError&) {
  }
  try {
    vx::EngineProbeFromKeysFile(keys);
  } catch (const ka::EKeysFileError&) {
  }
  return 0;
}
