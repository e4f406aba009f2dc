#pragma once

// Colours as course pages write them in attributes and link parameters.

#include <optional>
#include <string_view>

#include "platform/graphics/color.h"

namespace plat {

// One of the sixteen colour names of HTML 4 (BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL,
// GRAY, SILVER, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE) in any case, or else the text
// less its first "#" as exactly six hexadecimal digits RRGGBB. Anything else names no colour.
std::optional<Color> ReadHtmlColor(std::string_view text);

}  // namespace plat
