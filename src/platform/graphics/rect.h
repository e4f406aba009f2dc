#pragma once

namespace plat {

// A rectangle of pixels given by its edges; the right and bottom edges are not part of it, so
// (0, 0, 2, 2) holds four pixels and a rectangle whose right or bottom edge is not beyond its
// left or top edge holds none.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace plat
