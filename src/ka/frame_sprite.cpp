#include "ka/frame_sprite.h"

#include <string>

#include "ka/background.h"
#include "ka/base/exception.h"
#include "ka/rect_utils.h"

namespace ka {

TCustomFrameSprite::TCustomFrameSprite() {
  caption_.OnChange = [this](TCustomDrawText&) { RepaintBounds(); };
}

TCustomFrameSprite::~TCustomFrameSprite() = default;

void TCustomFrameSprite::SetBitmap(const plat::Bitmap& bitmap) {
  bitmap_ = bitmap;
  // Converted before BitmapChanged runs, so an override of that hook already sees the 32-bit
  // strip.
  bitmap_.MakeRgb32();
  BitmapChanged();
}

// The previous strip, and the size that came from it, are gone by now, so the whole client area is
// invalidated instead of the bounds.
void TCustomFrameSprite::BitmapChanged() {
  TBackground* background = Background();
  if (background == nullptr) return;
  TUpdateLock lock(background);
  background->InvalidateArea(background->ClientRect());
}

void TCustomFrameSprite::SetMasked(bool value) {
  TUpdateLock lock(Background());
  RepaintBounds();
  // The mask setting halves the height: a strip 200 rows high gives a sprite of 200 rows unmasked
  // and 100 masked.
  masked_ = value;
  RepaintBounds();
}

void TCustomFrameSprite::SetFillColor(plat::Color value) {
  fillColor_ = value;
  RepaintBounds();
}

void TCustomFrameSprite::SetFilled(bool value) {
  filled_ = value;
  RepaintBounds();
}

void TCustomFrameSprite::CheckFrameIndex(int32_t index) const {
  if (index < 0 || index >= frameCount_) throw Exception(std::string(kFrameOutOfRangeText));
}

void TCustomFrameSprite::SetFrameIndex(int32_t value) {
  CheckFrameIndex(value);
  // Frames share one size, so a single repaint is enough, and an unchanged index needs none.
  if (value == frameIndex_) return;
  frameIndex_ = value;
  RepaintBounds();
}

void TCustomFrameSprite::SetFrameCount(int32_t value) {
  // GetWidth and FrameRect divide by the count, so zero must never be stored.
  if (value <= 0) throw Exception(std::string(kFrameCountTooSmallText));
  TUpdateLock lock(Background());
  RepaintBounds();
  frameCount_ = value;
  // Paint takes its frame through CheckFrameIndex and would throw on a stale index; index 5 with a
  // new count of 4 becomes 3.
  if (frameIndex_ >= frameCount_) frameIndex_ = frameCount_ - 1;
  RepaintBounds();
}

int32_t TCustomFrameSprite::GetWidth() const {
  return bitmap_.Empty() ? storedWidth_ : bitmap_.Width() / frameCount_;
}

int32_t TCustomFrameSprite::GetHeight() const {
  if (bitmap_.Empty()) return storedHeight_;
  return masked_ ? bitmap_.Height() / 2 : bitmap_.Height();
}

void TCustomFrameSprite::SetWidth(int32_t value) { storedWidth_ = value; }

void TCustomFrameSprite::SetHeight(int32_t value) { storedHeight_ = value; }

TRect TCustomFrameSprite::FrameRect(int32_t index) const {
  CheckFrameIndex(index);
  const int64_t width = bitmap_.Width() / frameCount_;
  const int32_t height = masked_ ? bitmap_.Height() / 2 : bitmap_.Height();
  // With a strip 100 pixels wide and 3 frames, each is 33 wide and frame 2 spans 66 to 99. The
  // products are formed in 64 bits before wrapping.
  return {WrapInt32(index * width), 0, WrapInt32((index + 1) * width), height};
}

TRect TCustomFrameSprite::MaskRect(int32_t index) const {
  CheckFrameIndex(index);
  if (!masked_) throw Exception(std::string(kSpriteNotMaskedText));
  return OffsetRect(FrameRect(index), 0, GetHeight());
}

plat::Color TCustomFrameSprite::GetPixel(int32_t x, int32_t y) const { return bitmap_.Pixel(x, y); }

int32_t TCustomFrameSprite::AdjustToCaptionWidth(int32_t margin) {
  TUpdateLock lock(Background());
  RepaintBounds();
  const int32_t width = WrapInt32(int64_t{caption_.MaxLineWidth()} + 2 * int64_t{margin});
  SetWidth(width);
  RepaintBounds();
  return width;
}

void TCustomFrameSprite::Paint(plat::Canvas& canvas, const TRect& area) {
  const TRect bounds = GetBoundsRect();
  const TRect part = IntersectRect(bounds, area);
  if (bitmap_.Empty()) {
    if (filled_) {
      canvas.brush = {fillColor_, plat::BrushStyle::Solid};
      canvas.FillRect(part.Left, part.Top, part.Right, part.Bottom);
    }
  } else if (!IsRectEmpty(part)) {
    // The same part in sprite coordinates, then in the strip.
    const TRect inSprite =
        OffsetRect(part, WrapInt32(-int64_t{Left()}), WrapInt32(-int64_t{Top()}));
    const TRect frame = FrameRect(frameIndex_);
    const TRect framePart = OffsetRect(inSprite, frame.Left, frame.Top);
    if (masked_) {
      // The mask's black clears the opaque pixels, then the frame's black leaves the rest.
      const TRect mask = MaskRect(frameIndex_);
      canvas.copyMode = plat::CopyMode::SrcAnd;
      canvas.CopyRect(ToCanvasRect(part), bitmap_,
                      ToCanvasRect(OffsetRect(inSprite, mask.Left, mask.Top)));
      canvas.copyMode = plat::CopyMode::SrcPaint;
    } else {
      canvas.copyMode = plat::CopyMode::SrcCopy;
    }
    canvas.CopyRect(ToCanvasRect(part), bitmap_, ToCanvasRect(framePart));
  }
  caption_.Draw(canvas, bounds);
}

bool TCustomFrameSprite::HitTest(int32_t x, int32_t y) {
  if (bitmap_.Empty()) return true;
  if (x < 0 || x >= GetWidth() || y < 0 || y >= GetHeight()) return false;
  if (!masked_ || !MaskMouse()) return true;
  const TRect mask = MaskRect(frameIndex_);
  return GetPixel(WrapInt32(int64_t{mask.Left} + x), WrapInt32(int64_t{mask.Top} + y)) ==
         plat::kBlack;
}

}  // namespace ka
