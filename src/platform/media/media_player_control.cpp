#include "platform/media/media_player_control.h"

#include <QMouseEvent>
#include <cmath>

#include "platform/media/media_path.h"

namespace plat {

MediaPlayerControl::MediaPlayerControl(QWidget& parent, std::string mediaDirectory)
    : QWidget(&parent),
      mediaDirectory_(std::move(mediaDirectory)),
      engine_(NewMediaEngine()),
      surface_(std::make_unique<VideoSurface>(*this, *engine_)) {
  engine_->OnPlayEnded = [this](PlayEnd end) {
    if (end == PlayEnd::Interrupted) return;
    const auto onEndOfStream = OnEndOfStream;  // the handler may replace itself
    if (onEndOfStream)
      onEndOfStream(end == PlayEnd::Completed ? kEndOfStreamCompleted : kEndOfStreamFailed);
  };
  engine_->OnBuffering = [this](bool start) {
    const auto onBuffering = OnBuffering;
    if (onBuffering) onBuffering(start);
  };
  show();
}

MediaPlayerControl::~MediaPlayerControl() = default;

void MediaPlayerControl::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  surface_->SetBounds(0, 0, width, height);
}

void MediaPlayerControl::SetFileName(std::string_view name) {
  fileName_ = name;
  engine_->Close();
  if (name.empty()) return;
  if (const std::optional<std::string> path = ResolveMediaPath(name, mediaDirectory_))
    engine_->Open(*path);
}

void MediaPlayerControl::SetCurrentPosition(double seconds) {
  engine_->Seek(static_cast<int32_t>(std::lround(seconds * 1000)));
}

void MediaPlayerControl::Play() {
  if (engine_->IsOpen() && engine_->PositionMs() == engine_->LengthMs()) engine_->Seek(0);
  engine_->Play();
}

void MediaPlayerControl::resizeEvent(QResizeEvent*) {
  surface_->SetBounds(0, 0, width(), height());
}

void MediaPlayerControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) clicking_ = true;
}

void MediaPlayerControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !clicking_) return;
  clicking_ = false;
  const auto onClick = OnClick;
  if (rect().contains(event->position().toPoint()) && onClick) onClick();
}

}  // namespace plat
