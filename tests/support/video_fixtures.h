#pragma once

// Video for tests: a short uncompressed YUV4MPEG2 (".y4m") file of solid-colour frames, which
// the media engine reads as any other video.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/color.h"

namespace vexa_test {

// One frame per colour, width x height pixels at fps frames per second, 8-bit 4:4:4 with the
// colours converted as standard-definition video (limited range), so that a decoder gives each
// colour back within a few steps.
std::string Y4mVideo(int width, int height, int fps, const std::vector<plat::Color>& frameColors);

// Whether a colour differs from the expected one by at most tolerance in each of red, green and
// blue; the message names both.
::testing::AssertionResult NearColor(plat::Color actual, plat::Color expected, int tolerance = 6);

}  // namespace vexa_test
