#include "platform/transitions/widget_transition.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "platform/clock/clock.h"

namespace plat {
namespace {

constexpr auto kFrameInterval = std::chrono::milliseconds(15);
// The same order on every run, so a transition looks the same each time.
constexpr uint32_t kBlockOrderSeed = 0x5EED;

std::vector<int> BlockOrder(int count) {
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 generator(kBlockOrderSeed);
  std::shuffle(order.begin(), order.end(), generator);
  return order;
}

}  // namespace

// The captured picture over the surface.
class WidgetTransition::Cover final : public QWidget {
 public:
  Cover(QWidget* surface, QImage picture) : QWidget(surface), picture_(std::move(picture)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The size is taken once and does not follow a later resize of the surface; Execute compares
    // picture sizes for that reason.
    setGeometry(surface->rect());
  }
  void SetPicture(QImage picture) { picture_ = std::move(picture); }
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

QImage FuseFrame(const QImage& from, const QImage& to, double fraction) {
  const int columns = (from.width() + kFuseBlockSize - 1) / kFuseBlockSize;
  const int rows = (from.height() + kFuseBlockSize - 1) / kFuseBlockSize;
  const int count = columns * rows;
  const std::vector<int> order = BlockOrder(count);
  const int taken = static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * count));
  QImage frame = from.convertToFormat(QImage::Format_RGB32);
  const QImage source = to.convertToFormat(QImage::Format_RGB32);
  QPainter painter(&frame);
  for (int i = 0; i < taken; ++i) {
    const int block = order[static_cast<size_t>(i)];
    const QRect area((block % columns) * kFuseBlockSize, (block / columns) * kFuseBlockSize,
                     kFuseBlockSize, kFuseBlockSize);
    painter.drawImage(area.topLeft(), source, area);
  }
  return frame;
}

WidgetTransition::WidgetTransition(QWidget* surface, TransitionKind kind, int milliseconds)
    : surface_(surface), kind_(kind), duration_(milliseconds) {}

WidgetTransition::~WidgetTransition() { RemoveCover(); }

// The cover is also a child of the surface and dies with it; the QPointer then reads null, and
// deleting null does nothing.
void WidgetTransition::RemoveCover() { delete cover_.data(); }

void WidgetTransition::Prepare() {
  if (!surface_) return;
  // An earlier cover must go before the grab, which draws child widgets too and would capture the
  // old picture again.
  RemoveCover();
  const QImage picture = surface_->grab(surface_->rect()).toImage();
  cover_ = new Cover(surface_, picture);
  cover_->show();
  cover_->raise();
}

void WidgetTransition::Execute() {
  if (!surface_ || !cover_) return;
  cover_->hide();
  const QImage arriving = surface_->grab(surface_->rect()).toImage();
  if (kind_ == TransitionKind::Fuse && duration_ > 0 &&
      arriving.size() == cover_->Picture().size()) {
    const QImage leaving = cover_->Picture();
    cover_->show();
    const uint32_t start = TickCount();
    // The frame count bounds the loop as well, should the clock stand still.
    const int maxFrames = duration_ / static_cast<int>(kFrameInterval.count()) + 2;
    for (int frame = 1;; ++frame) {
      const uint32_t elapsed = TickCount() - start;
      const double fraction = frame == maxFrames ? 1.0 : static_cast<double>(elapsed) / duration_;
      cover_->SetPicture(FuseFrame(leaving, arriving, fraction));
      cover_->repaint();
      if (fraction >= 1.0) break;
      std::this_thread::sleep_for(kFrameInterval);
    }
  }
  RemoveCover();
  surface_->repaint();
}

}  // namespace plat
