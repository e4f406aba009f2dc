#pragma once

// The canvas of the gap-fill layout for the real control: texts are measured in the text font on
// a plat::Canvas, and the words and lines are drawn, opaque on the control colour, into a bitmap
// of the picture's final size once the layout is done. So the picture's growth while the layout
// runs costs no copies, and each drawing is clipped to the height the picture had when it was
// drawn, as if it had been drawn then.

#include <string>
#include <string_view>
#include <vector>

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
  int PictureHeight() const override { return height_; }
  void SetPictureHeight(int height) override { height_ = height; }
  void DrawWord(int x, int y, std::string_view word) override;
  void FillBlack(int left, int top, int right, int bottom) override;

  // The canvas the gaps measure on; its font is the text font, and a gap that measures in its
  // own font puts it back.
  plat::Canvas& Canvas() { return canvas_; }

  // The picture with everything drawn on it, on the canvas that measured it.
  plat::Bitmap Render();

 private:
  struct Drawing {
    plat::Rect box;  // the black box, or the word at box.left and box.top
    std::string word;
    bool black = false;
    int heightThen = 0;
  };
  // Empty while the layout runs: the canvas only measures. Render draws on it.
  plat::Bitmap picture_;
  plat::Canvas canvas_;
  plat::Color color_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Drawing> drawings_;
};

}  // namespace vx
