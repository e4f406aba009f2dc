#include "vexa/exercises/gap_text_picture.h"

namespace vx {
namespace {
constexpr std::string_view kMeasuredText = "Q";
}  // namespace

TVxGapTextPicture::TVxGapTextPicture(const plat::Font& textFont, plat::Color color) : canvas_(bitmap_), color_(color) {
  canvas_.font = textFont;
  canvas_.brush = {color, plat::BrushStyle::Solid};
}

int TVxGapTextPicture::TextWidth(std::string_view text) { return canvas_.TextWidth(text); }

int TVxGapTextPicture::TextHeight() { return canvas_.TextHeight(kMeasuredText); }

void TVxGapTextPicture::NewPicture(int width, int height) {
  bitmap_ = plat::Bitmap(width, height);
  canvas_.FillRect(0, 0, width, height);
}

void TVxGapTextPicture::SetPictureHeight(int height) {
  const int old = bitmap_.Height();
  bitmap_.SetHeight(height);
  if (height > old) canvas_.FillRect(0, old, bitmap_.Width(), height);
}

void TVxGapTextPicture::DrawWord(int x, int y, std::string_view word) { canvas_.TextOut(x, y, word); }

void TVxGapTextPicture::FillBlack(int left, int top, int right, int bottom) {
  canvas_.brush.color = plat::kBlack;
  canvas_.FillRect(left, top, right, bottom);
  canvas_.brush.color = color_;
}

}  // namespace vx
