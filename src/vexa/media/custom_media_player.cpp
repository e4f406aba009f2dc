#include "vexa/media/custom_media_player.h"

#include <QPalette>

#include "platform/fs/file_system.h"

namespace vx {

TVxCustomMediaPlayer::TVxCustomMediaPlayer(QWidget* parent, ka::TKaAudioPlayer& clipPlayer)
    : QWidget(parent), clipPlayer_(clipPlayer) {
  QPalette palette;
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  setGeometry(0, 0, kMediaPlayerInitialWidth, kMediaPlayerInitialHeight);
  // A child made after its parent was shown stays hidden until it is shown itself.
  if (parent) show();
}

MediaPlayerState TVxCustomMediaPlayer::GetState() const {
  if (!opened_) return MediaPlayerState::Closed;
  return playing_ ? MediaPlayerState::Playing : MediaPlayerState::Open;
}

void TVxCustomMediaPlayer::Open() {
  if (playing_) {
    Stop();
    Close();
  } else if (opened_) {
    Close();
  }
  Notify(MediaNotifyCode::AboutToOpen);
  OpenMedia();
}

void TVxCustomMediaPlayer::Play() {
  clipPlayer_.StopAll();
  if (playing_) return;
  Notify(MediaNotifyCode::AboutToPlay);
  StartPlayback();
  playing_ = true;
  Notify(MediaNotifyCode::PlayingStarted);
}

void TVxCustomMediaPlayer::Stop() {
  StopPlayback();
  playing_ = false;
  Notify(MediaNotifyCode::Stopped);
}

void TVxCustomMediaPlayer::Seek(int32_t milliseconds) {
  if (playing_) Stop();
  Notify(MediaNotifyCode::AboutToSeek);
  SetMediaPosition(milliseconds);
  Notify(MediaNotifyCode::SeekDone);
}

void TVxCustomMediaPlayer::Close() {
  if (playing_) Stop();
  CloseMedia();
  opened_ = false;
  Notify(MediaNotifyCode::Closed);
}

std::string TVxCustomMediaPlayer::GetTextResName(TVxResManager& resources) const {
  if (!opened_) return {};
  std::string page = plat::ChangeFileExt(GetFileName(), kTextResExt);
  return resources.ResourceExists(page) ? page : std::string();
}

void TVxCustomMediaPlayer::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  BoundsChanged();
}

void TVxCustomMediaPlayer::DestroyLater() {
  notifyHandler_ = nullptr;
  CloseMedia();
  opened_ = false;
  playing_ = false;
  hide();
  deleteLater();
}

void TVxCustomMediaPlayer::Notify(MediaNotifyCode code) {
  // A copy: the handler may replace itself, or the director that installed it may go.
  const TMediaNotifyEvent handler = notifyHandler_;
  if (handler) handler(*this, code);
}

void TVxCustomMediaPlayer::resizeEvent(QResizeEvent*) { BoundsChanged(); }

}  // namespace vx
