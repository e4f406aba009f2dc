#pragma once

// A picture in memory, 32-bit RGB unless it was made from an image of another format (a
// paletted BMP keeps its palette until a pixel is set). Copies are cheap: the pixels are shared
// until one of the copies changes.

#include <memory>

#include "platform/graphics/color.h"

class QImage;

namespace plat {

class Bitmap {
 public:
  Bitmap();                       // empty
  Bitmap(int width, int height);  // white; empty when either size is 0 or below
  explicit Bitmap(const QImage& image);
  Bitmap(const Bitmap& other);
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(const Bitmap& other);
  Bitmap& operator=(Bitmap&& other) noexcept;
  ~Bitmap();

  int Width() const;
  int Height() const;
  bool Empty() const;  // an empty bitmap is 0 x 0

  // kInvalidColor outside the bitmap.
  Color Pixel(int x, int y) const;
  // Nothing happens outside the bitmap. A paletted picture becomes 32-bit RGB first.
  void SetPixel(int x, int y, Color color);

  // Changing the size keeps the pixels of the part both sizes share; new pixels are white. A
  // size of 0 or below in either direction empties the bitmap.
  void SetSize(int width, int height);
  void SetWidth(int width);
  void SetHeight(int height);

  // Keeps the pixels as 32-bit RGB, the form drawing works on without converting them each
  // time; a paletted picture drops its palette (the colours stay).
  void MakeRgb32();

  // The picture itself, for the platform's own drawing and decoding code.
  QImage& Image();
  const QImage& Image() const;

 private:
  std::unique_ptr<QImage> image_;  // never null
};

}  // namespace plat
