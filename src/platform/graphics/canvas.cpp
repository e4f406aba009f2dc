#include "platform/graphics/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/graphics/qt_color.h"
#include "platform/graphics/qt_font.h"
#include "platform/text/qt_text.h"

namespace plat {
namespace {

// The pen's dots: three pixels on, three off, counted along the outline.
constexpr int kDotRun = 3;

// How many resolved fonts a canvas keeps: enough for a text font and the few it alternates with.
constexpr size_t kResolvedFontsKept = 4;
// How many text widths a resolved font keeps before it starts again.
constexpr size_t kWidthsKept = 4096;

struct Box {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
};

// Corners may come in any order: (5, 5, 2, 1) becomes (2, 1, 5, 5), so callers only need to test
// for equal edges.
Box Normalized(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  return {left, top, right, bottom};
}

// The image ready for QPainter and for direct pixel writes: paletted pictures become 32-bit.
QImage& Surface(Bitmap& bitmap) {
  // A reference, so the converted image replaces the bitmap's own picture and later calls find it
  // already 32-bit.
  QImage& image = bitmap.Image();
  if (image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
  return image;
}

QPainter::CompositionMode CompositionFor(CopyMode mode) {
  switch (mode) {
    case CopyMode::SrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case CopyMode::SrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case CopyMode::SrcInvert: return QPainter::RasterOp_SourceXorDestination;
    // Plain copy leaves the switch and shares the return below, which also covers a value outside
    // the enum.
    case CopyMode::SrcCopy: break;
  }
  return QPainter::CompositionMode_Source;
}

// Plots the pen's pixels one after another along a path, so that its dots run on.
class PenPlotter {
 public:
  // The image and pen are kept by reference, so both must outlive the plotter; the colour is
  // converted once, here.
  PenPlotter(QImage& image, const Pen& pen) : image_(image), pen_(pen), rgb_(ToQRgb(pen.color)) {}
  void Plot(int64_t x, int64_t y) {
    const bool inside = x >= 0 && y >= 0 && x < image_.width() && y < image_.height();
    // With a dotted pen, steps 0 to 2 are drawn, 3 to 5 skipped, and step 6 is drawn again.
    if (inside && (pen_.style == PenStyle::Solid || step_ % (2 * kDotRun) < kDotRun)) {
      image_.setPixel(static_cast<int>(x), static_cast<int>(y), rgb_);
    }
    // Pixels outside the image count too, so the dots fall in the same places however much of the
    // path is cut off.
    ++step_;
  }

 private:
  QImage& image_;
  const Pen& pen_;
  QRgb rgb_;
  int step_ = 0;
};

// One axis of a same-size copy: the source span [from, from + length) shrunk to [0, sourceSize)
// and the destination span starting at to shrunk to [0, destSize), both by the same amount.
// Computed in 64 bits so that far-off coordinates cannot overflow.
struct Span {
  int64_t from = 0, to = 0, length = 0;
};

std::optional<Span> ClipSpan(int64_t from, int64_t to, int64_t length, int64_t sourceSize,
                             int64_t destSize) {
  const int64_t skip = std::max({int64_t{0}, -from, -to});
  from += skip;
  to += skip;
  length -= skip;
  length = std::min({length, sourceSize - from, destSize - to});
  if (length <= 0) return std::nullopt;
  return Span{from, to, length};
}

// The clip rectangle inside the image, or none when nothing of it lies inside.
std::optional<QRect> ClipInside(const Rect& clip, const QImage& image) {
  const int64_t left = std::max<int64_t>(clip.left, 0);
  const int64_t top = std::max<int64_t>(clip.top, 0);
  const int64_t right = std::min<int64_t>(clip.right, image.width());
  const int64_t bottom = std::min<int64_t>(clip.bottom, image.height());
  if (right <= left || bottom <= top) return std::nullopt;
  // The casts cannot lose anything, because the edges now lie between 0 and the image's size.
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

void FillBox(QImage& image, const Box& box, Color color) {
  const std::optional<QRect> inside =
      ClipInside(Rect{box.left, box.top, box.right, box.bottom}, image);
  if (!inside) return;
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(*inside, ToQColor(color));
}

// The text with the top-left corner of its cell (width x height, the font's ascent above the
// baseline) at (x, y).
struct PlacedText {
  int x, y;
  std::string_view text;
  int width, height, ascent;
};

void DrawText(QImage& image, const QFont& qfont, Color color, const Brush& brush,
              const PlacedText& placed, const std::optional<QRect>& clip) {
  QPainter painter(&image);
  if (clip) painter.setClipRect(*clip);
  if (brush.style == BrushStyle::Solid) {
    painter.fillRect(QRect(placed.x, placed.y, placed.width, placed.height), ToQColor(brush.color));
  }
  painter.setFont(qfont);
  painter.setPen(ToQColor(color));
  painter.drawText(placed.x, placed.y + placed.ascent, ToQString(placed.text));
}

// The outline on the box's edge pixels, walked clockwise from the top-left corner so that the
// dots run on around the corners.
void DrawOutline(QImage& image, const Box& box, const Pen& pen) {
  PenPlotter plotter(image, pen);
  auto plot = [&](int x, int y) { plotter.Plot(x, y); };
  const int lastX = box.right - 1;
  const int lastY = box.bottom - 1;
  // Each side leaves out the corner already plotted, so no pixel uses up two steps of the dot
  // pattern. A 3 x 3 box takes 3 pixels on top, 2 on the right, 2 at the bottom and 1 on the left:
  // 8 in all.
  for (int x = box.left; x <= lastX; ++x) plot(x, box.top);
  for (int y = box.top + 1; y <= lastY; ++y) plot(lastX, y);
  // A box one pixel high has its only row drawn already; walking back over it would fill the gaps
  // between the dots. The next test does the same for a box one pixel wide.
  if (lastY > box.top) {
    for (int x = lastX - 1; x >= box.left; --x) plot(x, lastY);
  }
  if (lastX > box.left) {
    for (int y = lastY - 1; y > box.top; --y) plot(box.left, y);
  }
}

QPen ToQPen(const Pen& pen) {
  if (pen.style == PenStyle::Clear) return QPen(Qt::NoPen);
  QPen qpen(ToQColor(pen.color));
  qpen.setWidth(1);
  qpen.setCosmetic(true);
  // Qt counts dash lengths in pen widths, so with a width of 1 they are pixels.
  if (pen.style == PenStyle::Dot) qpen.setDashPattern({kDotRun, kDotRun});
  return qpen;
}

QBrush ToQBrush(const Brush& brush) {
  if (brush.style == BrushStyle::Clear) return QBrush(Qt::NoBrush);
  return QBrush(ToQColor(brush.color));
}

}  // namespace

struct Canvas::ResolvedFont {
  explicit ResolvedFont(const Font& of) : font(of), qfont(ToQFont(of)), metrics(qfont) {}

  // Measured once per text: texts repeat their words.
  int Width(std::string_view text) {
    if (const auto known = widths.find(text); known != widths.end()) return known->second;
    if (widths.size() == kWidthsKept) widths.clear();
    const int width = metrics.horizontalAdvance(ToQString(text));
    widths.emplace(std::string(text), width);
    return width;
  }
  int Height() const { return metrics.ascent() + metrics.descent(); }
  PlacedText Place(int x, int y, std::string_view text) {
    return {x, y, text, Width(text), Height(), metrics.ascent()};
  }

  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  Font font;
  QFont qfont;
  QFontMetrics metrics;
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> widths;
};

Canvas::Canvas(Bitmap& bitmap) : bitmap_(bitmap) {}

Canvas::~Canvas() = default;

Canvas::ResolvedFont& Canvas::Resolved() const {
  // The colour is no part of the Qt font.
  const auto same = [this](const std::unique_ptr<ResolvedFont>& resolved) {
    return resolved->font.name == font.name && resolved->font.size == font.size &&
           resolved->font.style == font.style;
  };
  auto found = std::find_if(resolved_.begin(), resolved_.end(), same);
  if (found == resolved_.end()) {
    if (resolved_.size() == kResolvedFontsKept) resolved_.pop_back();
    found = resolved_.insert(resolved_.begin(), std::make_unique<ResolvedFont>(font));
  }
  std::rotate(resolved_.begin(), found, found + 1);
  return *resolved_.front();
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  Box box = Normalized(left, top, right, bottom);
  if (box.Empty() || bitmap_.Empty()) return;
  QImage& image = Surface(bitmap_);
  if (brush.style == BrushStyle::Solid) {
    Box inside = box;
    // Without an outline the fill loses its last column and row: (0, 0, 10, 10) fills 9 x 9
    // pixels. A box one pixel wide or high becomes empty here, and FillBox draws nothing.
    if (pen.style == PenStyle::Clear) {
      --inside.right;
      --inside.bottom;
    }
    FillBox(image, inside, brush.color);
  }
  // Drawn after the fill, which covers the edge pixels as well; the gaps of a dotted pen therefore
  // show the brush colour, or the old picture with a clear brush.
  if (pen.style != PenStyle::Clear) DrawOutline(image, box, pen);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  Box box = Normalized(left, top, right, bottom);
  if (box.Empty() || bitmap_.Empty()) return;
  QPainter painter(&Surface(bitmap_));
  // Keeps the edge free of blended in-between colours.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(ToQPen(pen));
  painter.setBrush(ToQBrush(brush));
  // A one-pixel pen on a rectangle of width w - 1 covers w pixels: left to right - 1.
  painter.drawEllipse(QRect(box.left, box.top, box.Width() - 1, box.Height() - 1));
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
  Box box = Normalized(left, top, right, bottom);
  if (brush.style == BrushStyle::Clear || box.Empty() || bitmap_.Empty()) return;
  FillBox(Surface(bitmap_), box, brush.color);
}

void Canvas::Line(int x1, int y1, int x2, int y2) {
  if (pen.style == PenStyle::Clear || bitmap_.Empty()) return;
  // A line whose bounding box misses the bitmap is dropped without walking it.
  if (std::max(x1, x2) < 0 || std::max(y1, y2) < 0 || std::min(x1, x2) >= bitmap_.Width() ||
      std::min(y1, y2) >= bitmap_.Height()) {
    return;
  }
  PenPlotter plotter(Surface(bitmap_), pen);
  // Bresenham's walk in 64 bits, stopping before the end point.
  int64_t x = x1, y = y1;
  const int64_t dx = std::abs(int64_t{x2} - x1), dy = -std::abs(int64_t{y2} - y1);
  const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t error = dx + dy;
  // Equal end points plot nothing. From (0, 0) to (4, 2) the walk plots (0, 0), (1, 1), (2, 1) and
  // (3, 2).
  while (x != x2 || y != y2) {
    plotter.Plot(x, y);
    // Taken once for both tests, since the first may change error; when both pass, the step is
    // diagonal.
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

Color Canvas::Pixel(int x, int y) const { return bitmap_.Pixel(x, y); }

void Canvas::SetPixel(int x, int y, Color color) { bitmap_.SetPixel(x, y, color); }

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (bitmap_.Empty() || text.empty()) return;
  ResolvedFont& resolved = Resolved();
  DrawText(Surface(bitmap_), resolved.qfont, font.color, brush, resolved.Place(x, y, text),
           std::nullopt);
}

void Canvas::TextOutClipped(const Rect& clip, int x, int y, std::string_view text) {
  if (bitmap_.Empty() || text.empty()) return;
  QImage& image = Surface(bitmap_);
  const std::optional<QRect> inside = ClipInside(clip, image);
  if (!inside) return;
  ResolvedFont& resolved = Resolved();
  DrawText(image, resolved.qfont, font.color, brush, resolved.Place(x, y, text), inside);
}

int Canvas::TextWidth(std::string_view text) const { return Resolved().Width(text); }

int Canvas::TextHeight(std::string_view) const { return Resolved().Height(); }

void Canvas::Draw(int x, int y, const Bitmap& source) {
  if (bitmap_.Empty() || source.Empty()) return;
  QPainter painter(&Surface(bitmap_));
  painter.setCompositionMode(CompositionFor(copyMode));
  painter.drawImage(x, y, source.Image());
}

void Canvas::DrawTransparent(int x, int y, const Bitmap& source, Color transparent) {
  if (bitmap_.Empty() || source.Empty()) return;
  QImage masked = source.Image().convertToFormat(QImage::Format_ARGB32);
  const QRgb key = ToQRgb(transparent);
  for (int row = 0; row < masked.height(); ++row) {
    auto* pixels = reinterpret_cast<QRgb*>(masked.scanLine(row));
    for (int column = 0; column < masked.width(); ++column) {
      if (pixels[column] == key) pixels[column] = 0;  // fully transparent
    }
  }
  QPainter painter(&Surface(bitmap_));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawImage(x, y, masked);
}

void Canvas::CopyRect(const Rect& dest, const Bitmap& source, const Rect& sourceRect) {
  const int64_t width = int64_t{dest.right} - dest.left;
  const int64_t height = int64_t{dest.bottom} - dest.top;
  const int64_t sourceWidth = int64_t{sourceRect.right} - sourceRect.left;
  const int64_t sourceHeight = int64_t{sourceRect.bottom} - sourceRect.top;
  if (bitmap_.Empty() || source.Empty() || width <= 0 || height <= 0 || sourceWidth <= 0 ||
      sourceHeight <= 0) {
    return;
  }
  QImage& image = Surface(bitmap_);
  if (width == sourceWidth && height == sourceHeight) {
    const auto xs = ClipSpan(sourceRect.left, dest.left, width, source.Width(), image.width());
    const auto ys = ClipSpan(sourceRect.top, dest.top, height, source.Height(), image.height());
    if (!xs || !ys) return;
    QPainter painter(&image);
    painter.setCompositionMode(CompositionFor(copyMode));
    painter.drawImage(QPoint(static_cast<int>(xs->to), static_cast<int>(ys->to)), source.Image(),
                      QRect(static_cast<int>(xs->from), static_cast<int>(ys->from),
                            static_cast<int>(xs->length), static_cast<int>(ys->length)));
    return;
  }
  QPainter painter(&image);
  painter.setCompositionMode(CompositionFor(copyMode));
  painter.drawImage(
      QRectF(dest.left, dest.top, static_cast<double>(width), static_cast<double>(height)),
      source.Image(),
      QRectF(sourceRect.left, sourceRect.top, static_cast<double>(sourceWidth),
             static_cast<double>(sourceHeight)));
}

}  // namespace plat
