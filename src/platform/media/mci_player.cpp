#include "platform/media/mci_player.h"

#include "platform/media/media_path.h"

namespace plat {
namespace {

MciNotifyValue NotifyValue(PlayEnd end) {
  switch (end) {
    case PlayEnd::Completed: return MciNotifyValue::Successful;
    case PlayEnd::Interrupted: return MciNotifyValue::Aborted;
    case PlayEnd::Failed: break;
  }
  return MciNotifyValue::Failure;
}

}  // namespace

MciPlayer::MciPlayer(QWidget& display, std::string mediaDirectory)
    : mediaDirectory_(std::move(mediaDirectory)),
      engine_(NewMediaEngine()),
      surface_(new VideoSurface(display, *engine_)) {
  surface_->SetBounds(0, 0, display.width(), display.height());
  engine_->OnPlayEnded = [this](PlayEnd end) {
    const auto onNotify = OnNotify;  // the handler may replace itself
    if (onNotify) onNotify(NotifyValue(end));
  };
}

MciPlayer::~MciPlayer() { delete surface_; }

void MciPlayer::Open() {
  const std::optional<std::string> path = ResolveMediaPath(fileName_, mediaDirectory_);
  if (!path) {
    engine_->Close();
    throw EMciDeviceError(std::string(kMediaFileNotFoundText));
  }
  const std::string error = engine_->Open(*path);
  if (!error.empty()) throw EMciDeviceError(error);
}

void MciPlayer::Close() { engine_->Close(); }

void MciPlayer::Play() {
  RequireOpen();
  if (engine_->PositionMs() == engine_->LengthMs()) engine_->Seek(0);
  engine_->Play();
}

void MciPlayer::Stop() {
  RequireOpen();
  engine_->Stop();
}

void MciPlayer::SetPosition(int32_t milliseconds) {
  RequireOpen();
  engine_->Seek(milliseconds);
}

MciMode MciPlayer::Mode() const {
  if (!engine_->IsOpen()) return MciMode::NotReady;
  return engine_->IsPlaying() ? MciMode::Playing : MciMode::Stopped;
}

void MciPlayer::SetDisplayRect(int left, int top, int width, int height) {
  if (surface_) surface_->SetBounds(left, top, width, height);
}

void MciPlayer::ShowFirstFrame() {
  RequireOpen();
  engine_->ShowFirstFrame();
}

void MciPlayer::RequireOpen() const {
  if (!engine_->IsOpen()) throw EMciDeviceError(std::string(kNoMciDeviceOpenText));
}

}  // namespace plat
