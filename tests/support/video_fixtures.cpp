#include "support/video_fixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vexa_test {
namespace {

int Red(plat::Color color) { return color & 0xFF; }
int Green(plat::Color color) { return (color >> 8) & 0xFF; }
int Blue(plat::Color color) { return (color >> 16) & 0xFF; }

char Sample(double value) { return static_cast<char>(std::clamp(static_cast<int>(std::lround(value)), 0, 255)); }

}  // namespace

std::string Y4mVideo(int width, int height, int fps, const std::vector<plat::Color>& frameColors) {
  std::string video = "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) + " F" +
                      std::to_string(fps) + ":1 Ip A1:1 C444\n";
  const size_t plane = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (plat::Color color : frameColors) {
    const double r = Red(color), g = Green(color), b = Blue(color);
    // ITU-R BT.601, luma 16 to 235 and chroma 16 to 240.
    video += "FRAME\n";
    video.append(plane, Sample(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255));
    video.append(plane, Sample(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255));
    video.append(plane, Sample(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255));
  }
  return video;
}

::testing::AssertionResult NearColor(plat::Color actual, plat::Color expected, int tolerance) {
  if (std::abs(Red(actual) - Red(expected)) <= tolerance && std::abs(Green(actual) - Green(expected)) <= tolerance &&
      std::abs(Blue(actual) - Blue(expected)) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  char text[64];
  std::snprintf(text, sizeof text, "colour $%06X where $%06X was expected", actual, expected);
  return ::testing::AssertionFailure() << text;
}

}  // namespace vexa_test
