#include "vexa/media/std_media_player.h"

#include <QMouseEvent>

#include "platform/gui/message_pump.h"

namespace vx {

TVxStdMediaPlayer::TVxStdMediaPlayer(QWidget* parent, ka::TKaAudioPlayer& clipPlayer,
                                     std::string mediaDirectory)
    : TVxCustomMediaPlayer(parent, clipPlayer), device_(*this, std::move(mediaDirectory)) {
  device_.OnNotify = [this](plat::MciNotifyValue value) { PlayEnded(value); };
}

void TVxStdMediaPlayer::Preview() {
  device_.ShowFirstFrame();
  plat::ProcessMessages();
}

void TVxStdMediaPlayer::OpenMedia() {
  device_.Open();
  device_.SetDisplayRect(0, 0, width(), height());
  opened_ = true;
  Notify(MediaNotifyCode::Opened);
  plat::ProcessMessages();
}

void TVxStdMediaPlayer::StopPlayback() {
  // A device whose media failed while playing has closed itself: nothing is left to stop.
  if (opened_ && device_.IsOpen()) device_.Stop();
}

void TVxStdMediaPlayer::PlayEnded(plat::MciNotifyValue value) {
  if (!playing_) return;
  // A play that failed plays no more; only one that reached the end reports the end.
  if (value == plat::MciNotifyValue::Failure) {
    playing_ = false;
    Notify(MediaNotifyCode::Stopped);
    return;
  }
  if (GetPosition() != GetLength()) return;
  playing_ = false;
  Notify(MediaNotifyCode::Stopped);
  Notify(MediaNotifyCode::EndOfMedia);
}

void TVxStdMediaPlayer::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) clicking_ = true;
}

void TVxStdMediaPlayer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !clicking_) return;
  clicking_ = false;
  if (rect().contains(event->position().toPoint())) Notify(MediaNotifyCode::Clicked);
}

}  // namespace vx
