#pragma once

// The concrete sprite: one frame of a horizontal strip bitmap, optionally drawn through a mask,
// a filled rectangle while it has no strip, and a caption drawn over it.
//
// A strip holds FrameCount frames side by side, each (bitmap width div FrameCount) pixels wide;
// columns beyond FrameCount such frames are never shown. A masked strip is split into an upper
// and a lower half of (height div 2) rows: the upper half holds the frames with every
// transparent pixel black, the lower half, at the same x, each frame's mask, black where the
// frame is opaque and white where it is transparent (MakeMaskGlyph builds such a strip).

#include <cstdint>
#include <string_view>

#include "ka/draw_text.h"
#include "ka/sprite.h"
#include "platform/graphics/bitmap.h"

namespace ka {

inline constexpr std::string_view kFrameOutOfRangeText = "TCustomFrameSprite: Frame out of range";
inline constexpr std::string_view kFrameCountTooSmallText =
    "TCustomFrameSprite: FrameCount must be >= 1";
inline constexpr std::string_view kSpriteNotMaskedText = "TCustomFrameSprite: Sprite is not masked";

class TCustomFrameSprite : public TSprite {
 public:
  TCustomFrameSprite();

  const plat::Bitmap& Bitmap() const { return bitmap_; }
  // Copies the strip and repaints the whole background.
  void SetBitmap(const plat::Bitmap& bitmap);
  bool Masked() const { return masked_; }
  void SetMasked(bool value);
  // Fills the bounds while the strip is empty and Filled is on.
  plat::Color FillColor() const { return fillColor_; }
  void SetFillColor(plat::Color value);
  bool Filled() const { return filled_; }
  void SetFilled(bool value);
  int32_t FrameIndex() const { return frameIndex_; }
  // Raises kFrameOutOfRangeText outside 0 to FrameCount - 1.
  void SetFrameIndex(int32_t value);
  int32_t FrameCount() const { return frameCount_; }
  // Raises kFrameCountTooSmallText below 1; a frame index beyond the new count becomes the last.
  void SetFrameCount(int32_t value);

  TDrawText& Caption() { return caption_; }
  const TDrawText& Caption() const { return caption_; }

  // The strip's frame size, or the stored size while the strip is empty.
  int32_t GetWidth() const override;
  int32_t GetHeight() const override;
  // Store the size used while the strip is empty, without repainting.
  void SetWidth(int32_t value) override;
  void SetHeight(int32_t value) override;

  // In strip pixels. Both raise kFrameOutOfRangeText outside 0 to FrameCount - 1; the mask
  // rectangle raises kSpriteNotMaskedText for a strip without mask.
  TRect FrameRect(int32_t index) const;
  TRect MaskRect(int32_t index) const;

  // The strip pixel at (x, y) in strip coordinates, the mask half included; -1 when the strip
  // is empty or the point lies outside it.
  plat::Color GetPixel(int32_t x, int32_t y) const;

  // Sets the width to the widest caption line plus margin on either side and returns it.
  int32_t AdjustToCaptionWidth(int32_t margin);

  void Paint(plat::Canvas& canvas, const TRect& area) override;
  // With a masked strip and MaskMouse on, exactly the pixels whose mask is black.
  bool HitTest(int32_t x, int32_t y) override;

 protected:
  ~TCustomFrameSprite() override;
  virtual void BitmapChanged();

 private:
  void CheckFrameIndex(int32_t index) const;
  void RepaintBounds() { RepaintArea(GetBoundsRect()); }

  plat::Bitmap bitmap_;
  bool masked_ = false;
  plat::Color fillColor_ = plat::kBlack;
  bool filled_ = false;
  int32_t frameIndex_ = 0;
  int32_t frameCount_ = 1;
  int32_t storedWidth_ = 0;
  int32_t storedHeight_ = 0;
  TDrawText caption_;
};

// The frame sprite the script objects create; it adds nothing.
using TFrameSprite = TCustomFrameSprite;

}  // namespace ka
