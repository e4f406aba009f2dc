#include "vexa/dialogs/dialog.h"

#include <algorithm>

#include "vexa/dialogs/image_dialogs.h"

namespace vx {
namespace {

constexpr int32_t kDefaultTextBoxSize = 20;
constexpr size_t kTextPrefixLength = 5;

bool IsEmptyRect(const ka::TRect& rect) {
  return rect.Right <= rect.Left || rect.Bottom <= rect.Top;
}

// The Part's order: past the far edge first, then before the near one, so a window larger than
// the screen ends at the screen's near edge.
int64_t Place(int64_t areaStart, int64_t areaEnd, int64_t size, int64_t adjust, int64_t screenStart,
              int64_t screenEnd) {
  int64_t start = areaStart + (areaEnd - areaStart - size) / 2 + adjust;
  if (start > screenEnd - size) start = screenEnd - size;
  if (start < screenStart) start = screenStart;
  return start;
}

int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string TVxDialog::Execute() const { return CurrentImageDialogs().Execute(*this); }

ka::TPoint DialogPosition(const ka::TRect& area, int32_t width, int32_t height, int32_t horzAdjust,
                          int32_t vertAdjust, const ka::TRect& screen) {
  const ka::TRect& within = IsEmptyRect(area) ? screen : area;
  return {Clamped(Place(within.Left, within.Right, width, horzAdjust, screen.Left, screen.Right)),
          Clamped(Place(within.Top, within.Bottom, height, vertAdjust, screen.Top, screen.Bottom))};
}

ka::TRect TextBoxBounds(const ka::TRect& textBox) {
  if (IsEmptyRect(textBox)) return {0, 0, kDefaultTextBoxSize, kDefaultTextBoxSize};
  return textBox;
}

TVxTextSource ReadTextSource(std::string_view text) {
  const std::string_view prefix = text.substr(0, kTextPrefixLength);
  TVxTextSource source;
  if (prefix == "FILE:") {
    source.kind = TVxTextSourceKind::File;
  } else if (prefix == "HTML:") {
    source.kind = TVxTextSourceKind::Html;
  } else if (prefix == "TEXT:") {
    source.kind = TVxTextSourceKind::Text;
  } else {
    return source;
  }
  source.content = text.substr(kTextPrefixLength);
  return source;
}

}  // namespace vx
