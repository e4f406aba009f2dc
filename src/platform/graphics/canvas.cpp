#include "platform/graphics/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <utility>

#include "platform/graphics/qt_color.h"
#include "platform/graphics/qt_font.h"
#include "platform/text/qt_text.h"

namespace plat {
namespace {

// The pen's dots: three pixels on, three off, counted along the outline.
constexpr int kDotRun = 3;

struct Box {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
};

Box Normalized(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  return {left, top, right, bottom};
}

// The image ready for QPainter and for direct pixel writes: paletted pictures become 32-bit.
QImage& Surface(Bitmap& bitmap) {
  QImage& image = bitmap.Image();
  if (image.depth() != 32) image = image.convertToFormat(QImage::Format_RGB32);
  return image;
}

QPainter::CompositionMode CompositionFor(CopyMode mode) {
  switch (mode) {
    case CopyMode::SrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case CopyMode::SrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case CopyMode::SrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case CopyMode::SrcCopy: break;
  }
  return QPainter::CompositionMode_Source;
}

void FillBox(QImage& image, const Box& box, Color color) {
  if (box.Empty()) return;
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(QRect(box.left, box.top, box.Width(), box.Height()), ToQColor(color));
}

void PutPixel(QImage& image, int x, int y, QRgb rgb) {
  if (image.valid(x, y)) image.setPixel(x, y, rgb);
}

// The outline on the box's edge pixels, walked clockwise from the top-left corner so that the
// dots run on around the corners.
void DrawOutline(QImage& image, const Box& box, const Pen& pen) {
  const QRgb rgb = ToQRgb(pen.color);
  int step = 0;
  auto plot = [&](int x, int y) {
    if (pen.style == PenStyle::Solid || step % (2 * kDotRun) < kDotRun) PutPixel(image, x, y, rgb);
    ++step;
  };
  const int lastX = box.right - 1;
  const int lastY = box.bottom - 1;
  for (int x = box.left; x <= lastX; ++x) plot(x, box.top);
  for (int y = box.top + 1; y <= lastY; ++y) plot(lastX, y);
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
  if (pen.style == PenStyle::Dot) qpen.setDashPattern({kDotRun, kDotRun});
  return qpen;
}

QBrush ToQBrush(const Brush& brush) {
  if (brush.style == BrushStyle::Clear) return QBrush(Qt::NoBrush);
  return QBrush(ToQColor(brush.color));
}

}  // namespace

Canvas::Canvas(Bitmap& bitmap) : bitmap_(bitmap) {}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  Box box = Normalized(left, top, right, bottom);
  if (box.Empty() || bitmap_.Empty()) return;
  QImage& image = Surface(bitmap_);
  if (brush.style == BrushStyle::Solid) {
    Box inside = box;
    if (pen.style == PenStyle::Clear) {
      --inside.right;
      --inside.bottom;
    }
    FillBox(image, inside, brush.color);
  }
  if (pen.style != PenStyle::Clear) DrawOutline(image, box, pen);
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  Box box = Normalized(left, top, right, bottom);
  if (box.Empty() || bitmap_.Empty()) return;
  QPainter painter(&Surface(bitmap_));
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

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (bitmap_.Empty() || text.empty()) return;
  const QFont qfont = ToQFont(font);
  const QFontMetrics metrics(qfont);
  const QString qtext = ToQString(text);
  QPainter painter(&Surface(bitmap_));
  if (brush.style == BrushStyle::Solid) {
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.ascent() + metrics.descent()),
                     ToQColor(brush.color));
  }
  painter.setFont(qfont);
  painter.setPen(ToQColor(font.color));
  painter.drawText(x, y + metrics.ascent(), qtext);
}

int Canvas::TextWidth(std::string_view text) const {
  return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}

int Canvas::TextHeight(std::string_view) const {
  const QFontMetrics metrics(ToQFont(font));
  return metrics.ascent() + metrics.descent();
}

void Canvas::Draw(int x, int y, const Bitmap& source) {
  if (bitmap_.Empty() || source.Empty()) return;
  QPainter painter(&Surface(bitmap_));
  painter.setCompositionMode(CompositionFor(copyMode));
  painter.drawImage(x, y, source.Image());
}

}  // namespace plat
