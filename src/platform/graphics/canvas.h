#pragma once

// Drawing on a bitmap with the rules the engine's drawing code was written for: rectangles and
// ellipses are given by their bounding box with the right and bottom edges excluded, the pen
// is one pixel wide, a clear brush leaves the inside alone, and a rectangle drawn with a clear
// pen fills one pixel less in width and height. Text is drawn at 96 dpi with its top-left
// corner at the given point.

#include <string_view>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"

namespace plat {

enum class PenStyle { Solid, Dot, Clear };
enum class BrushStyle { Solid, Clear };

// How Draw combines the source pixels with the canvas: copy, and, or, exclusive or.
enum class CopyMode { SrcCopy, SrcAnd, SrcPaint, SrcInvert };

struct Pen {
  Color color = kBlack;
  PenStyle style = PenStyle::Solid;
};

struct Brush {
  Color color = kWhite;
  BrushStyle style = BrushStyle::Solid;
};

class Canvas {
 public:
  // The canvas draws on the bitmap, which must outlive it.
  explicit Canvas(Bitmap& bitmap);

  Pen pen;
  Brush brush;
  Font font;
  CopyMode copyMode = CopyMode::SrcCopy;

  // Outlined with the pen, filled with the brush.
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);

  // Fills with the brush; nothing with a clear brush.
  void FillRect(int left, int top, int right, int bottom);

  // In the font's colour; with a solid brush the text's cell is filled with the brush first.
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;  // the font's line height, whatever the text

  // The whole source with its top-left corner at (x, y), combined by the copy mode.
  void Draw(int x, int y, const Bitmap& source);

 private:
  Bitmap& bitmap_;
};

}  // namespace plat
