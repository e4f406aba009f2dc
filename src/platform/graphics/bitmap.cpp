/*
 * Wraps a QImage held by pointer, which lets the header get by with only a forward declaration of
 * QImage. Sizes of 0 or below become a null QImage, which reports 0 x 0. Pixel reads and writes
 * check their position first, and resizing builds a new white image and paints the old one into
 * it.
 */
#include "platform/graphics/bitmap.h"

#include <QImage>
#include <QPainter>
#include <utility>

#include "platform/graphics/qt_color.h"

namespace plat {
namespace {

QImage WhiteImage(int width, int height) {
  if (width <= 0 || height <= 0) return QImage();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace

Bitmap::Bitmap() : image_(std::make_unique<QImage>()) {}

Bitmap::Bitmap(int width, int height) : image_(std::make_unique<QImage>(WhiteImage(width, height))) {}

Bitmap::Bitmap(const QImage& image) : image_(std::make_unique<QImage>(image)) {}

Bitmap::Bitmap(const Bitmap& other) : image_(std::make_unique<QImage>(*other.image_)) {}

// The moved-from bitmap keeps its own QImage object, now holding no picture, so its pointer stays
// non-null and its methods still work.
Bitmap::Bitmap(Bitmap&& other) noexcept : image_(std::make_unique<QImage>(std::move(*other.image_))) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  *image_ = *other.image_;
  return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  image_->swap(*other.image_);
  return *this;
}

Bitmap::~Bitmap() = default;

int Bitmap::Width() const { return image_->width(); }
int Bitmap::Height() const { return image_->height(); }
bool Bitmap::Empty() const { return Width() == 0 || Height() == 0; }

Color Bitmap::Pixel(int x, int y) const {
  if (!image_->valid(x, y)) return kInvalidColor;
  return FromQRgb(image_->pixel(x, y));
}

void Bitmap::SetPixel(int x, int y, Color color) {
  if (!image_->valid(x, y)) return;
  // QImage::setPixel takes a palette index on paletted images and a colour on 32-bit ones, so the
  // conversion must come first.
  if (image_->depth() != 32) *image_ = image_->convertToFormat(QImage::Format_RGB32);
  image_->setPixel(x, y, ToQRgb(color));
}

void Bitmap::SetSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  QImage resized = WhiteImage(width, height);
  // The painter ends with this block, before the image it paints on is moved.
  if (!resized.isNull() && !image_->isNull()) {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, *image_);
  }
  *image_ = std::move(resized);
}

// On an empty bitmap the other size is 0, so this leaves it empty; SetSize must give both.
void Bitmap::SetWidth(int width) { SetSize(width, Height()); }
void Bitmap::SetHeight(int height) { SetSize(Width(), height); }

void Bitmap::MakeRgb32() {
  if (!image_->isNull() && image_->format() != QImage::Format_RGB32) {
    *image_ = image_->convertToFormat(QImage::Format_RGB32);
  }
}

QImage& Bitmap::Image() { return *image_; }
const QImage& Bitmap::Image() const { return *image_; }

}  // namespace plat
