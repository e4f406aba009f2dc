#pragma once

// Drawing on a bitmap with the rules the engine's drawing code was written for: rectangles and
// ellipses are given by their bounding box with the right and bottom edges excluded, the pen
// is one pixel wide, a clear brush leaves the inside alone, and a rectangle drawn with a clear
// pen fills one pixel less in width and height. Text is drawn at 96 dpi with its top-left
// corner at the given point.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/color.h"
#include "platform/graphics/font.h"
#include "platform/graphics/rect.h"

namespace plat {

enum class PenStyle { Solid, Dot, Clear };
enum class BrushStyle { Solid, Clear };

// How Draw and CopyRect combine the source pixels with the canvas: copy, and, or, exclusive or.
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
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Pen pen;
  Brush brush;
  Font font;
  CopyMode copyMode = CopyMode::SrcCopy;

  // Outlined with the pen, filled with the brush.
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);

  // Fills with the brush; nothing with a clear brush.
  void FillRect(int left, int top, int right, int bottom);

  // From (x1, y1) towards (x2, y2) with the pen, the end point left out.
  void Line(int x1, int y1, int x2, int y2);

  // kInvalidColor outside the bitmap; nothing is set there.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);

  // In the font's colour; with a solid brush the text's cell is filled with the brush first.
  void TextOut(int x, int y, std::string_view text);
  // The same, drawing nothing outside clip (cell included).
  void TextOutClipped(const Rect& clip, int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;  // the font's line height, whatever the text

  // The whole source with its top-left corner at (x, y), combined by the copy mode.
  void Draw(int x, int y, const Bitmap& source);
  // The same without the source's pixels of the transparent colour, which leave the canvas as
  // it is; the copy mode does not apply.
  void DrawTransparent(int x, int y, const Bitmap& source, Color transparent);

  // The part sourceRect of source into dest, combined by the copy mode. When both have the same
  // size, only the pixels that lie inside the source bitmap are copied (the rest of dest keeps
  // what it has); otherwise the source part is stretched to dest. Empty rectangles copy nothing.
  void CopyRect(const Rect& dest, const Bitmap& source, const Rect& sourceRect);

 private:
  struct ResolvedFont;

  // The Qt font and metrics of the font, with the widths of the texts measured in it. The last
  // few fonts measured or drawn with are kept, so that texts in a few fonts, in any order,
  // resolve each font once.
  ResolvedFont& Resolved() const;

  Bitmap& bitmap_;
  mutable std::vector<std::unique_ptr<ResolvedFont>> resolved_;  // the latest first
};

}  // namespace plat
