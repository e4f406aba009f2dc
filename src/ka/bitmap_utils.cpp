/*
 * Tests for missing bitmaps, builds picture-and-mask strips and sets the standard text font.
 */
#include "ka/bitmap_utils.h"

namespace ka {

bool IsBitmapEmpty(const plat::Bitmap* bitmap) { return bitmap == nullptr || bitmap->Empty(); }

void MakeMaskGlyph(plat::Bitmap& bitmap) {
  if (IsBitmapEmpty(&bitmap)) return;
  const int width = bitmap.Width();
  const int height = bitmap.Height();
  const plat::Color transparent = bitmap.Pixel(0, height - 1);
  // Both loops compare with this untouched copy; the first one blackens the transparent pixels in
  // bitmap, so the mask could no longer be told from it.
  const plat::Bitmap original = bitmap;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (original.Pixel(x, y) == transparent) bitmap.SetPixel(x, y, plat::kBlack);
    }
  }
  // A 16 by 16 picture becomes 16 by 32, with the mask starting at row 16.
  bitmap.SetHeight(2 * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool clear = original.Pixel(x, y) == transparent;
      bitmap.SetPixel(x, height + y, clear ? plat::kWhite : plat::kBlack);
    }
  }
}

void SetDefaultTextFont(plat::Font& font) {
  font.color = plat::kWhite;
  font.name = "Arial";
  font.size = 9;
  font.style = 0;
}

}  // namespace ka
