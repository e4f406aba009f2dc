// SplitParams on arbitrary text: it either raises the quotation error naming the whole text or
// returns tokens that are disjoint pieces of the text, so together never longer than it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexa/core/split_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> tokens;
  try {
    vx::SplitParams(text, tokens);
  } catch (const vx::EQuotationMismatch& e) {
    // Exception messages are C strings, so the text shows up to its first NUL byte.
    std::string expected = std::string(vx::kQuotationMismatchText) + std::string(text);
    expected.resize(expected.find('\0') == std::string::npos ? expected.size() : expected.find('\0'));
    if (e.Message() != expected) __builtin_trap();
    return 0;
  }
  size_t total = 0;
  for (const std::string& token : tokens) total += token.size();
  if (total > size) __builtin_trap();
  return 0;
}
