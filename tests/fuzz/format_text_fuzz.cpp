// The formatter of replaceable texts on arbitrary texts and values. The input is a count of
// values (first byte, modulo 8), each value as a kind byte (0 integer, 1 real, 2 text) with its
// bytes (eight, eight, or a length byte and that many), then the text. Each value is copied into
// a buffer of its own exact size, so that any read outside the values is found; a text without
// "%" comes out as it is, and there is at most one problem per "%".

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ka/format_text.h"

namespace {

// Takes count bytes from the input, or nothing when fewer are left.
bool Take(std::string_view& input, size_t count, std::string_view& taken) {
  if (input.size() < count) return false;
  taken = input.substr(0, count);
  input.remove_prefix(count);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view field;
  if (!Take(input, 1, field)) return 0;
  const int count = static_cast<unsigned char>(field[0]) % 8;
  std::vector<ka::FormatArg> args;
  for (int i = 0; i < count; ++i) {
    if (!Take(input, 1, field)) return 0;
    const int kind = static_cast<unsigned char>(field[0]) % 3;
    if (kind == 2) {
      if (!Take(input, 1, field)) return 0;
      if (!Take(input, static_cast<unsigned char>(field[0]), field)) return 0;
      const auto exact = std::make_unique<char[]>(field.size());
      std::memcpy(exact.get(), field.data(), field.size());
      args.emplace_back(std::string_view(exact.get(), field.size()));
      continue;
    }
    if (!Take(input, 8, field)) return 0;
    int64_t integer;
    double real;
    std::memcpy(&integer, field.data(), 8);
    std::memcpy(&real, field.data(), 8);
    if (kind == 0) {
      args.emplace_back(integer);
    } else {
      args.emplace_back(real);
    }
  }
  const auto format = std::make_unique<char[]>(input.size());
  std::memcpy(format.get(), input.data(), input.size());
  const std::string_view text(format.get(), input.size());
  const ka::FormattedText result = ka::FormatText(text, args);
  size_t percents = 0;
  for (char c : text) percents += c == '%';
  if (percents == 0 && result.text != text) __builtin_trap();
  if (result.problems.size() > percents) __builtin_trap();
  return 0;
}
