#include "platform/graphics/bitmap.h"

#include <QImage>
#include <algorithm>
#include <cstring>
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

Bitmap::Bitmap(int width, int height)
    : image_(std::make_unique<QImage>(WhiteImage(width, height))) {}

Bitmap::Bitmap(const QImage& image) : image_(std::make_unique<QImage>(image)) {}

Bitmap::Bitmap(const Bitmap& other) : image_(std::make_unique<QImage>(*other.image_)) {}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : image_(std::make_unique<QImage>(std::move(*other.image_))) {}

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
  if (width <= 0 || height <= 0) {
    *image_ = QImage();
    return;
  }
  const QImage old = image_->format() == QImage::Format_RGB32
                         ? *image_
                         : image_->convertToFormat(QImage::Format_RGB32);
  // Row by row: the shared part copied, the rest white, each pixel written once, because a long
  // text's picture grows many times.
  QImage resized(width, height, QImage::Format_RGB32);
  const int keptWidth = old.isNull() ? 0 : std::min(width, old.width());
  const int keptHeight = old.isNull() ? 0 : std::min(height, old.height());
  const QRgb white = ToQRgb(kWhite);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(resized.scanLine(y));
    const int kept = y < keptHeight ? keptWidth : 0;
    if (kept > 0) std::memcpy(row, old.constScanLine(y), static_cast<size_t>(kept) * sizeof(QRgb));
    std::fill(row + kept, row + width, white);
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
