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
    if (e.Message() != std::string(vx::kQuotationMismatchText) + std::string(text)) __builtin_trap();
    return 0;
  }
  size_t total = 0;
  for (const std::string& token : tokens) total += token.size();
  if (total > size) __builtin_trap();
  return 0;
}
