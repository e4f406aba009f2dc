#include "vexa/exercises/gap_text_picture.h"

#include <algorithm>

namespace vx {
namespace {
constexpr std::string_view kMeasuredText = "Q";
}  // namespace

TVxGapTextPicture::TVxGapTextPicture(const plat::Font& textFont, plat::Color color)
    : canvas_(picture_), color_(color) {
  canvas_.font = textFont;
}

int TVxGapTextPicture::TextWidth(std::string_view text) { return canvas_.TextWidth(text); }

int TVxGapTextPicture::TextHeight() { return canvas_.TextHeight(kMeasuredText); }

void TVxGapTextPicture::NewPicture(int width, int height) {
  width_ = width;
  height_ = height;
  drawings_.clear();
}

void TVxGapTextPicture::DrawWord(int x, int y, std::string_view word) {
  drawings_.push_back({plat::Rect{x, y, x, y}, std::string(word), false, height_});
}

void TVxGapTextPicture::FillBlack(int left, int top, int right, int bottom) {
  drawings_.push_back({plat::Rect{left, top, right, bottom}, {}, true, height_});
}

plat::Bitmap TVxGapTextPicture::Render() {
  picture_ = plat::Bitmap(width_, height_);
  canvas_.brush = {color_, plat::BrushStyle::Solid};
  // A new bitmap is white already.
  if (color_ != plat::kWhite) canvas_.FillRect(0, 0, width_, height_);
  const int textHeight = canvas_.TextHeight(kMeasuredText);
  for (const Drawing& drawing : drawings_) {
    const plat::Rect then{0, 0, width_, drawing.heightThen};
    if (!drawing.black) {
      // Clipping costs; a word whose cell lay inside the picture when drawn needs none.
      if (drawing.box.top + textHeight <= drawing.heightThen) {
        canvas_.TextOut(drawing.box.left, drawing.box.top, drawing.word);
      } else {
        canvas_.TextOutClipped(then, drawing.box.left, drawing.box.top, drawing.word);
      }
      continue;
    }
    const int bottom = std::min(drawing.box.bottom, then.bottom);
    if (bottom <= drawing.box.top) continue;
    canvas_.brush.color = plat::kBlack;
    canvas_.FillRect(drawing.box.left, drawing.box.top, drawing.box.right, bottom);
    canvas_.brush.color = color_;
  }
  return std::move(picture_);
}

}  // namespace vx
