/*
 * Turns the engine's font description into a QFont in two steps: the face name goes through a
 * small substitution table, and the point size becomes a pixel size. Setting pixels rather than
 * points keeps Qt from applying the screen's own resolution.
 */
#include "platform/graphics/font.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics/qt_font.h"
#include "platform/text/ansi_text.h"
#include "platform/text/qt_text.h"

namespace plat {
namespace {

struct FaceSubstitute {
  std::string_view name;
  std::string_view family;
};

constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

}  // namespace

std::string ResolveFontFamily(std::string_view name) {
  for (const FaceSubstitute& substitute : kFaceSubstitutes) {
    // The whole name must match apart from case.
    if (AnsiSameText(name, substitute.name)) return std::string(substitute.family);
  }
  return std::string(name);
}

int FontPixelSize(int points) {
  // Widened before negating, because the lowest int has no positive counterpart.
  int64_t magnitude = points < 0 ? -static_cast<int64_t>(points) : points;
  // Adding 36, half of 72, rounds to nearest: 8 points give (768 + 36) / 72 = 11 pixels.
  int64_t pixels = (magnitude * kTextDpi + 36) / 72;
  return static_cast<int>(std::clamp<int64_t>(pixels, 1, INT32_MAX));
}

QFont ToQFont(const Font& font) {
  QFont qfont(ToQString(ResolveFontFamily(font.name)));
  qfont.setPixelSize(FontPixelSize(font.size));
  qfont.setBold((font.style & kFontBold) != 0);
  qfont.setItalic((font.style & kFontItalic) != 0);
  qfont.setUnderline((font.style & kFontUnderline) != 0);
  qfont.setStrikeOut((font.style & kFontStrikeOut) != 0);
  return qfont;
}

}  // namespace plat
