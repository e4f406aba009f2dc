#pragma once

// Helpers on the platform's bitmaps and fonts.

#include "platform/graphics/bitmap.h"
#include "platform/graphics/font.h"

namespace ka {

// True for no bitmap or an empty one.
bool IsBitmapEmpty(const plat::Bitmap* bitmap);

// Turns a picture into a masked strip: the upper half is the picture with every pixel of the
// transparent colour (that of the bottom-left pixel) black, the lower half, of the same size,
// is the mask, white where the picture had the transparent colour and black elsewhere. An
// empty bitmap is left alone.
void MakeMaskGlyph(plat::Bitmap& bitmap);

// White "Arial", 9 points, no style.
void SetDefaultTextFont(plat::Font& font);

}  // namespace ka
