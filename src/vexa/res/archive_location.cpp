/*
 * Writes and reads the text form of an item's place in an archive, with ParseArchiveLocation
 * taking apart what FormatArchiveLocation puts together.
 */
#include "vexa/res/archive_location.h"

#include <charconv>

namespace vx {
namespace {

// A whole run of decimal digits that fits the number.
std::optional<int64_t> ParseDigits(std::string_view text) {
  int64_t value = 0;
  // std::from_chars accepts a minus sign for a signed type, so the first character must be a
  // digit: "-5" gives nothing.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatArchiveLocation(std::string_view path, int64_t offset, int64_t size) {
  return std::string(path) + "@" + std::to_string(offset) + "," + std::to_string(size);
}

std::optional<ArchiveLocation> ParseArchiveLocation(std::string_view location) {
  // The last "@" is taken because the path may hold one too: "/a@b/k.x01@12,34" gives the path
  // "/a@b/k.x01", offset 12 and size 34.
  size_t at = location.rfind('@');
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view window = location.substr(at + 1);
  size_t comma = window.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  std::optional<int64_t> offset = ParseDigits(window.substr(0, comma));
  std::optional<int64_t> size = ParseDigits(window.substr(comma + 1));
  if (!offset || !size) return std::nullopt;
  return ArchiveLocation{std::string(location.substr(0, at)), *offset, *size};
}

}  // namespace vx
