#include "vexa/media/media_director.h"

#include <algorithm>

namespace vx {
namespace {

constexpr int Bit(int button) { return 1 << button; }

bool RefreshesButtons(MediaNotifyCode code) {
  switch (code) {
    case MediaNotifyCode::Opened:
    case MediaNotifyCode::PlayingStarted:
    case MediaNotifyCode::Stopped:
    case MediaNotifyCode::EndOfMedia:
    case MediaNotifyCode::SeekDone:
    case MediaNotifyCode::Closed: return true;
    default: return false;
  }
}

}  // namespace

TVxMediaDirector::~TVxMediaDirector() {
  SetControls(nullptr);
  SetPlayer(nullptr);
}

void TVxMediaDirector::SetControls(TVxMediaControls* controls) {
  if (controls_) {
    controls_->OnButtonClick = nullptr;
    controls_->SetEnabledMask(0);
  }
  controls_ = controls;
  if (controls_)
    controls_->OnButtonClick = [this](TVxMediaControls& sender, int button) {
      ButtonClick(sender, button);
    };
  UpdateButtons();
}

void TVxMediaDirector::SetPlayer(TVxCustomMediaPlayer* player) {
  if (player_) player_->SetNotifyHandler(chained_);
  chained_ = nullptr;
  player_ = player;
  if (player_) {
    chained_ = player_->GetNotifyHandler();
    player_->SetNotifyHandler(
        [this](TVxCustomMediaPlayer& sender, MediaNotifyCode code) { PlayerNotify(sender, code); });
  }
  UpdateButtons();
}

void TVxMediaDirector::ButtonClick(TVxMediaControls&, int button) {
  if (!player_) return;
  switch (button) {
    case kPlayButton: player_->Play(); break;
    case kStopButton: player_->Stop(); break;
    case kToStartButton: player_->Seek(0); break;
    case kBackButton: player_->Seek(std::max(0, player_->GetPosition() - kMediaSkipMs)); break;
    case kForwardButton:
      player_->Seek(std::min(player_->GetLength(), player_->GetPosition() + kMediaSkipMs));
      break;
    default: break;
  }
}

void TVxMediaDirector::PlayerNotify(TVxCustomMediaPlayer& sender, MediaNotifyCode code) {
  if (controls_ && RefreshesButtons(code)) UpdateButtons();
  // Copies: the chained handler may destroy this director, and with it the player's owner.
  const TMediaNotifyEvent chained = chained_;
  TVxCustomMediaPlayer& player = player_ ? *player_ : sender;
  if (chained) chained(player, code);
}

void TVxMediaDirector::UpdateButtons() {
  if (!controls_) return;
  int mask = 0;
  const MediaPlayerState state = player_ ? player_->GetState() : MediaPlayerState::Closed;
  if (state != MediaPlayerState::Closed) mask |= Bit(kTextButton);
  if (state == MediaPlayerState::Playing) {
    mask |= Bit(kStopButton) | Bit(kToStartButton) | Bit(kBackButton) | Bit(kForwardButton);
  } else if (state == MediaPlayerState::Open) {
    mask |= Bit(kPlayButton);
    const int32_t position = player_->GetPosition();
    if (position > 0) mask |= Bit(kToStartButton) | Bit(kBackButton);
    if (position < player_->GetLength()) mask |= Bit(kForwardButton);
  }
  controls_->SetEnabledMask(mask);
}

}  // namespace vx
