#include "platform/html/html_color.h"

#include <array>
#include <charconv>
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

std::optional<Color> ReadRrggbb(std::string_view digits) {
  unsigned rgb = 0;
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, rgb, 16);
  if (digits.size() != 6 || error != std::errc() || end != last) return std::nullopt;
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
