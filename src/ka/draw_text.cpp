#include "ka/draw_text.h"

#include <algorithm>
#include <cstdlib>

#include "ka/bitmap_utils.h"
#include "ka/rect_utils.h"
#include "ka/text_utils.h"
#include "platform/graphics/bitmap.h"

namespace ka {

TCustomDrawText::TCustomDrawText() { SetDefaultTextFont(font_); }

void TCustomDrawText::Changed() {
  // Calling an empty std::function throws, so a caption without a handler must skip the call.
  if (OnChange) OnChange(*this);
}

void TCustomDrawText::SetText(std::string_view text) {
  text_ = std::string(text);
  SplitByString(text_, kLineBreakMarker, lines_);
  Changed();
}

void TCustomDrawText::SetColor(plat::Color value) {
  color_ = value;
  Changed();
}

void TCustomDrawText::SetOpaque(bool value) {
  opaque_ = value;
  Changed();
}

void TCustomDrawText::SetFont(const plat::Font& value) {
  font_ = value;
  Changed();
}

void TCustomDrawText::SetHorzAdjust(int32_t value) {
  horzAdjust_ = value;
  Changed();
}

void TCustomDrawText::SetHorzAlignment(TAlignment value) {
  horzAlignment_ = value;
  Changed();
}

void TCustomDrawText::SetShadowColor(plat::Color value) {
  shadowColor_ = value;
  Changed();
}

void TCustomDrawText::SetShadowDX(int32_t value) {
  shadowDX_ = value;
  Changed();
}

void TCustomDrawText::SetShadowDY(int32_t value) {
  shadowDY_ = value;
  Changed();
}

void TCustomDrawText::SetVertAdjust(int32_t value) {
  vertAdjust_ = value;
  Changed();
}

void TCustomDrawText::SetVertAlignment(TAlignment value) {
  vertAlignment_ = value;
  Changed();
}

// Finds one anchor for the whole block, then places each line against it. The 64-bit arithmetic
// keeps sums of 32-bit coordinates from overflowing before WrapInt32 narrows them.
std::vector<TPoint> TCustomDrawText::LineOrigins(const std::vector<int>& lineWidths, int lineHeight,
                                                 const TRect& area) const {
  // The shadow makes the text taller by its vertical offset, whichever way it points.
  const int64_t textHeight =
      int64_t{lineHeight} * static_cast<int64_t>(lineWidths.size()) + std::abs(int64_t{shadowDY_});
  const int64_t width = int64_t{area.Right} - area.Left;
  const int64_t height = int64_t{area.Bottom} - area.Top;
  int64_t anchorX = horzAdjust_;
  if (horzAlignment_ == TAlignment::Right) anchorX = width - horzAdjust_;
  if (horzAlignment_ == TAlignment::Center) anchorX = width / 2 + horzAdjust_;
  int64_t anchorY = vertAdjust_;
  // Right means bottom here. With height 100, adjustment 5 and two lines of 12 without a shadow,
  // the block starts at 100 - 5 - 24 = 71.
  if (vertAlignment_ == TAlignment::Right) anchorY = height - vertAdjust_ - textHeight;
  if (vertAlignment_ == TAlignment::Center) anchorY = (height - textHeight) / 2 + vertAdjust_;
  // A negative anchor is raised to 0, so a block too tall for its alignment starts at the area's
  // top and its first lines stay visible.
  const int64_t x0 = area.Left + std::max<int64_t>(anchorX, 0);
  const int64_t y0 = area.Top + std::max<int64_t>(anchorY, 0);

  std::vector<TPoint> origins;
  origins.reserve(lineWidths.size());
  for (size_t k = 0; k < lineWidths.size(); ++k) {
    int64_t x = x0;
    // The anchor is the line's right edge or middle in these cases, so each line moves left by its
    // own width or half of it: in an area 200 wide, a centred line of 50 starts at 100 - 25 = 75.
    // This follows the clamping, so a line wider than the area can begin left of it.
    if (horzAlignment_ == TAlignment::Right) x -= lineWidths[k];
    if (horzAlignment_ == TAlignment::Center) x -= lineWidths[k] / 2;
    origins.push_back({WrapInt32(x), WrapInt32(y0 + static_cast<int64_t>(k) * lineHeight)});
  }
  return origins;
}

void TCustomDrawText::DrawLines(plat::Canvas& canvas, const TRect& area,
                                const std::vector<TPoint>& origins, int32_t dx, int32_t dy) const {
  for (size_t k = 0; k < lines_.size(); ++k) {
    canvas.TextOutClipped(ToCanvasRect(area), WrapInt32(int64_t{origins[k].X} + dx),
                          WrapInt32(int64_t{origins[k].Y} + dy), lines_[k]);
  }
}

void TCustomDrawText::Draw(plat::Canvas& canvas, const TRect& area) const {
  if (lines_.empty()) return;
  const plat::Brush savedBrush = canvas.brush;
  const plat::Font savedFont = canvas.font;

  canvas.brush = opaque_ ? plat::Brush{color_, plat::BrushStyle::Solid}
                         : plat::Brush{savedBrush.color, plat::BrushStyle::Clear};
  canvas.font.name = font_.name;
  canvas.font.size = font_.size;
  canvas.font.style = font_.style;

  std::vector<int> widths;
  int lineHeight = 0;
  for (const std::string& line : lines_) {
    widths.push_back(canvas.TextWidth(line));
    lineHeight = std::max(lineHeight, canvas.TextHeight(line));
  }
  const std::vector<TPoint> origins = LineOrigins(widths, lineHeight, area);
  if (shadowDX_ != 0 || shadowDY_ != 0) {
    canvas.font.color = shadowColor_;
    DrawLines(canvas, area, origins, shadowDX_, shadowDY_);
  }
  canvas.font.color = font_.color;
  DrawLines(canvas, area, origins, 0, 0);

  canvas.brush = savedBrush;
  canvas.font = savedFont;
}

int TCustomDrawText::TextWidth(plat::Canvas& canvas) const {
  const plat::Font saved = canvas.font;
  canvas.font = font_;
  const int width = canvas.TextWidth(text_);
  canvas.font = saved;
  return width;
}

int TCustomDrawText::MaxLineWidth() const {
  // Measuring needs a canvas; a bitmap of one pixel provides it without asking the caller for one.
  plat::Bitmap scratch(1, 1);
  plat::Canvas canvas(scratch);
  canvas.font = font_;
  int widest = 0;
  for (const std::string& line : lines_) widest = std::max(widest, canvas.TextWidth(line));
  return widest;
}

}  // namespace ka
