#pragma once

// The hot spots of the image dialog, read from their list text: fields separated by "/" (each ","
// counts as "/"), in groups of five: name, left, top, width, height, in picture pixels, as in
// yes/10/200/80/30/no/110/200/80/30. A spot covers left <= x < left + width and
// top <= y < top + height. An incomplete group at the end is ignored; a group whose numbers are
// not all integers is skipped and remembered, so that the dialog can log it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct TVxHotSpot {
  std::string name;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  // Computed in 64 bits, so that spots near the integer limits neither wrap nor overflow.
  bool Contains(int32_t x, int32_t y) const;
};

class TVxHotSpotList {
 public:
  explicit TVxHotSpotList(std::string_view list);

  const std::vector<TVxHotSpot>& Spots() const { return spots_; }
  // Without a valid spot any click closes the dialog.
  bool Empty() const { return spots_.empty(); }
  // The groups skipped for a field that is not an integer, each as its five fields joined by "/".
  const std::vector<std::string>& SkippedGroups() const { return skipped_; }

  // The first spot in list order that contains the point; nullptr when none does.
  const TVxHotSpot* SpotAt(int32_t x, int32_t y) const;

 private:
  std::vector<TVxHotSpot> spots_;
  std::vector<std::string> skipped_;
};

// The text of the debug-log line for a skipped group.
std::string SkippedHotSpotText(std::string_view group);

}  // namespace vx
