#include "vexa/dialogs/hot_spot_list.h"

#include <algorithm>

#include "ka/str_to_int.h"

namespace vx {
namespace {

constexpr size_t kFieldsPerSpot = 5;

std::vector<std::string_view> SplitFields(std::string_view list) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == '/' || list[i] == ',') {
      fields.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

}  // namespace

bool TVxHotSpot::Contains(int32_t x, int32_t y) const {
  return x >= left && int64_t{x} < int64_t{left} + width && y >= top &&
         int64_t{y} < int64_t{top} + height;
}

TVxHotSpotList::TVxHotSpotList(std::string_view list) {
  if (list.empty()) return;
  const std::vector<std::string_view> fields = SplitFields(list);
  for (size_t first = 0; first + kFieldsPerSpot <= fields.size(); first += kFieldsPerSpot) {
    TVxHotSpot spot{std::string(fields[first])};
    if (ka::TryStrToInt(fields[first + 1], spot.left) &&
        ka::TryStrToInt(fields[first + 2], spot.top) &&
        ka::TryStrToInt(fields[first + 3], spot.width) &&
        ka::TryStrToInt(fields[first + 4], spot.height)) {
      spots_.push_back(std::move(spot));
      continue;
    }
    std::string group(fields[first]);
    for (size_t i = first + 1; i < first + kFieldsPerSpot; ++i)
      group += "/" + std::string(fields[i]);
    skipped_.push_back(std::move(group));
  }
}

const TVxHotSpot* TVxHotSpotList::SpotAt(int32_t x, int32_t y) const {
  const auto found = std::find_if(spots_.begin(), spots_.end(),
                                  [x, y](const TVxHotSpot& spot) { return spot.Contains(x, y); });
  return found == spots_.end() ? nullptr : &*found;
}

std::string SkippedHotSpotText(std::string_view group) {
  return "Image dialog: hot spot \"" + std::string(group) +
         "\" skipped (a field is not an integer)";
}

}  // namespace vx
