#pragma once

// Colours as the engine stores them: 32-bit values $00BBGGRR (red in the low byte). Values
// above $FFFFFF are not colours of their own; drawing uses their low 24 bits.

#include <cstdint>

namespace plat {

using Color = int32_t;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kRed = 0x0000FF;
inline constexpr Color kGreen = 0x00FF00;
inline constexpr Color kBlue = 0xFF0000;

// What a pixel read outside a bitmap gives.
inline constexpr Color kInvalidColor = -1;

inline constexpr Color RgbColor(int red, int green, int blue) {
  return static_cast<Color>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

}  // namespace plat
