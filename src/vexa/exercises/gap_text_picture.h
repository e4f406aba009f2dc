#pragma once

// The canvas of the gap-fill layout on a bitmap: the words in the text font, opaque on the
// control colour. The gaps measure their texts on the same canvas.

#include <string_view>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "vexa/exercises/gap_text_layout.h"

namespace vx {

class TVxGapTextPicture final : public TVxGapTextCanvas {
 public:
  TVxGapTextPicture(const plat::Font& textFont, plat::Color color);

  int TextWidth(std::string_view text) override;
  int TextHeight() override;
  void NewPicture(int width, int height) override;
  int PictureHeight() const override { return bitmap_.Height(); }
  void SetPictureHeight(int height) override;
  void DrawWord(int x, int y, std::string_view word) override;
  void FillBlack(int left, int top, int right, int bottom) override;

  // Its font is the text font; a gap that measures in its own font puts this one back.
  plat::Canvas& Canvas() { return canvas_; }
  const plat::Bitmap& Bitmap() const { return bitmap_; }

 private:
  plat::Bitmap bitmap_;
  plat::Canvas canvas_;
  plat::Color color_;
};

}  // namespace vx
