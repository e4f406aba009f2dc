#include "platform/html/html_color.h"

#include <array>
#include <string>
#include <utility>

#include "platform/text/ansi_text.h"

namespace plat {
namespace {

constexpr std::array<std::pair<std::string_view, Color>, 16> kColorNames{{
    {"BLACK", RgbColor(0x00, 0x00, 0x00)},
    {"MAROON", RgbColor(0x80, 0x00, 0x00)},
    {"GREEN", RgbColor(0x00, 0x80, 0x00)},
    {"OLIVE", RgbColor(0x80, 0x80, 0x00)},
    {"NAVY", RgbColor(0x00, 0x00, 0x80)},
    {"PURPLE", RgbColor(0x80, 0x00, 0x80)},
    {"TEAL", RgbColor(0x00, 0x80, 0x80)},
    {"GRAY", RgbColor(0x80, 0x80, 0x80)},
    {"SILVER", RgbColor(0xC0, 0xC0, 0xC0)},
    {"RED", RgbColor(0xFF, 0x00, 0x00)},
    {"LIME", RgbColor(0x00, 0xFF, 0x00)},
    {"YELLOW", RgbColor(0xFF, 0xFF, 0x00)},
    {"BLUE", RgbColor(0x00, 0x00, 0xFF)},
    {"FUCHSIA", RgbColor(0xFF, 0x00, 0xFF)},
    {"AQUA", RgbColor(0x00, 0xFF, 0xFF)},
    {"WHITE", RgbColor(0xFF, 0xFF, 0xFF)},
}};

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

std::optional<Color> ReadRrggbb(std::string_view digits) {
  if (digits.size() != 6) return std::nullopt;
  int rgb = 0;
  for (char c : digits) {
    const std::optional<int> value = HexValue(c);
    if (!value) return std::nullopt;
    rgb = rgb * 16 + *value;
  }
  return RgbColor(rgb >> 16, rgb >> 8, rgb);
}

}  // namespace

std::optional<Color> ReadHtmlColor(std::string_view text) {
  const std::string upper = AnsiUpperCase(text);
  for (const auto& [name, color] : kColorNames) {
    if (upper == name) return color;
  }
  std::string digits(text);
  if (const size_t hash = digits.find('#'); hash != std::string::npos) digits.erase(hash, 1);
  return ReadRrggbb(digits);
}

}  // namespace plat
