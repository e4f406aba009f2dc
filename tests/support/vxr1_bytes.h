#pragma once

// Raw bytes of user data files (VXR1), written independently of the store's own writer so tests
// can check its output byte for byte and build damaged files: any magic, any count, any
// lengths, records cut anywhere.

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa_test {

class Vxr1Bytes {
 public:
  Vxr1Bytes& Raw(std::string_view bytes) {
    bytes_ += bytes;
    return *this;
  }
  Vxr1Bytes& Int(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return *this;
  }
  Vxr1Bytes& Magic(std::string_view magic = "VXR1") { return Raw(magic); }
  Vxr1Bytes& String(std::string_view text) {
    Int(static_cast<int32_t>(text.size()));
    return Raw(text);
  }
  Vxr1Bytes& Record(std::string_view name, std::string_view type, std::string_view value) {
    return String(name).String(type).String(value);
  }

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace vexa_test
