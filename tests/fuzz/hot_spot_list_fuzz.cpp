// The image dialog's hot-spot list and hit test on arbitrary texts and points: every complete
// group of five fields is a spot or a skipped group, never both, and a hit is the first listed
// spot that holds the point.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "vexa/dialogs/hot_spot_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 * sizeof(int32_t)) return 0;
  int32_t x = 0;
  int32_t y = 0;
  std::memcpy(&x, data, sizeof x);
  std::memcpy(&y, data + sizeof x, sizeof y);
  const std::string_view text(reinterpret_cast<const char*>(data) + 2 * sizeof(int32_t), size - 2 * sizeof(int32_t));
  const vx::TVxHotSpotList list(text);

  size_t fields = text.empty() ? 0 : 1;
  for (char c : text) fields += c == '/' || c == ',' ? 1 : 0;
  if (list.Spots().size() + list.SkippedGroups().size() != fields / 5) __builtin_trap();

  const vx::TVxHotSpot* hit = list.SpotAt(x, y);
  for (const vx::TVxHotSpot& spot : list.Spots()) {
    if (&spot == hit) break;
    if (spot.Contains(x, y)) __builtin_trap();  // an earlier spot holds the point
  }
  if (hit != nullptr && !hit->Contains(x, y)) __builtin_trap();
  if (hit == nullptr) {
    for (const vx::TVxHotSpot& spot : list.Spots()) {
      if (spot.Contains(x, y)) __builtin_trap();
    }
  }
  return 0;
}
