#include "vexa/media/ie_media_player.h"

#include <cmath>

namespace vx {
namespace {

// Whole milliseconds of the control's seconds, cut off. A whole number of milliseconds held in
// binary seconds may come back a trifle short of itself, so the product is first rounded to
// microseconds.
int32_t Milliseconds(double seconds) {
  return static_cast<int32_t>(std::trunc(std::round(seconds * 1e6) / 1000.0));
}

}  // namespace

TVxIEMediaPlayer::TVxIEMediaPlayer(QWidget* parent, ka::TKaAudioPlayer& clipPlayer,
                                   std::string mediaDirectory)
    : TVxCustomMediaPlayer(parent, clipPlayer),
      control_(std::make_unique<plat::MediaPlayerControl>(*this, std::move(mediaDirectory))) {
  control_->SetBounds(0, 0, width(), height());
  control_->OnBuffering = [this](bool start) {
    Notify(start ? MediaNotifyCode::BufferingStarted : MediaNotifyCode::BufferingEnded);
  };
  control_->OnEndOfStream = [this](int32_t result) { EndOfStream(result); };
  control_->OnClick = [this] { Notify(MediaNotifyCode::Clicked); };
}

TVxIEMediaPlayer::~TVxIEMediaPlayer() = default;

int32_t TVxIEMediaPlayer::GetPosition() const { return Milliseconds(control_->CurrentPosition()); }

int32_t TVxIEMediaPlayer::GetLength() const { return Milliseconds(control_->Duration()); }

void TVxIEMediaPlayer::OpenMedia() {
  control_->SetFileName(fileName_);
  if (control_->OpenState() != plat::kMediaOpenStateOpen) {
    Notify(MediaNotifyCode::Closed);
    return;
  }
  opened_ = true;
  Notify(MediaNotifyCode::Opened);
}

void TVxIEMediaPlayer::BoundsChanged() {
  if (control_->geometry() != rect()) control_->SetBounds(0, 0, width(), height());
}

void TVxIEMediaPlayer::EndOfStream(int32_t result) {
  playing_ = false;
  Notify(MediaNotifyCode::Stopped);
  if (result == plat::kEndOfStreamCompleted) Notify(MediaNotifyCode::EndOfMedia);
}

}  // namespace vx
