#include "platform/media/video_surface.h"

#include <QPainter>

namespace plat {

VideoSurface::VideoSurface(QWidget& parent, MediaEngine& engine)
    : QWidget(&parent), engine_(engine) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  engine_.OnFrameChanged = [this] { update(); };
  show();
}

VideoSurface::~VideoSurface() { engine_.OnFrameChanged = nullptr; }

void VideoSurface::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  engine_.SetFrameSize(width, height);
}

void VideoSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Bitmap& frame = engine_.Frame();
  painter.drawImage(0, 0, frame.Image());
  // Until a frame of the new size comes, and for media without video.
  for (const QRect& part : QRegion(rect()) - QRegion(0, 0, frame.Width(), frame.Height()))
    painter.fillRect(part, Qt::black);
}

}  // namespace plat
