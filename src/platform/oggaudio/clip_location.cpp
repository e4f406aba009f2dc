#include "platform/oggaudio/clip_location.h"

#include <charconv>

namespace plat {
namespace {

// The whole text as a decimal number; false for an empty text, any other character or overflow.
bool ParseDecimal(std::string_view text, uint64_t& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

ClipLocation ParseClipLocation(std::string_view location) {
  ClipLocation result;
  result.path = location;
  size_t at = location.rfind('@');
  if (at == std::string_view::npos) return result;
  std::string_view window = location.substr(at + 1);
  size_t comma = window.find(',');
  if (comma == std::string_view::npos) return result;
  uint64_t offset = 0;
  uint64_t size = 0;
  if (!ParseDecimal(window.substr(0, comma), offset) ||
      !ParseDecimal(window.substr(comma + 1), size)) {
    return result;
  }
  result.path = location.substr(0, at);
  result.isWindow = true;
  result.offset = offset;
  result.size = size;
  return result;
}

}  // namespace plat
