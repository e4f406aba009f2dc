#pragma once

// A text font as the engine describes it: a face name, a size in points, style bits and a
// colour. Text is laid out at 96 pixels per inch whatever the screen, so a size gives the same
// pixels as on the systems the courses were made for.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"

namespace plat {

// Style bits, numbered as script font objects number them.
using FontStyles = uint8_t;
inline constexpr FontStyles kFontBold = 1;
inline constexpr FontStyles kFontItalic = 2;
inline constexpr FontStyles kFontUnderline = 4;
inline constexpr FontStyles kFontStrikeOut = 8;
inline constexpr FontStyles kAllFontStyles = 15;

inline constexpr int kTextDpi = 96;

struct Font {
  std::string name = "MS Sans Serif";  // 8-bit
  int size = 8;                        // points
  FontStyles style = 0;
  Color color = kBlack;

  friend bool operator==(const Font&, const Font&) = default;
};

// The installed face that stands in for a face name: the faces courses name most are replaced
// by their metric-compatible Liberation faces; any other name is left to the font matcher.
std::string ResolveFontFamily(std::string_view name);

// Pixel height of the characters of a size in points at 96 dpi, rounded half up, at least 1.
// A negative size (a cell height in points) is taken by its magnitude.
int FontPixelSize(int points);

}  // namespace plat
