#pragma once

// The media player on the media-player control (platform/media/media_player_control.h), a
// child window of the player's size. Its Open notifies 1 when the media opened and 10 when it
// did not, the player then staying closed; a play on a closed player notifies 2 and 3 and plays
// nothing. From the event loop come 8 and 9 for buffering, 4 and 5 at the end of the stream (4
// only when it failed) and 11 for a click.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/media_player_control.h"
#include "vexa/media/custom_media_player.h"
#include "vexa/res/ini_settings.h"

namespace vx {

class TVxIEMediaPlayer final : public TVxCustomMediaPlayer {
  // The meta-object data that qobject_cast and findChildren need.
  Q_OBJECT

 public:
  // Media names are resolved against the media directory.
  explicit TVxIEMediaPlayer(QWidget* parent = nullptr,
                            ka::TKaAudioPlayer& clipPlayer = ka::AudioPlayer(),
                            std::string mediaDirectory = GetMediaDir());
  ~TVxIEMediaPlayer() override;

  std::string GetFileName() const override { return fileName_; }
  void SetFileName(std::string_view name) override { fileName_ = name; }
  int32_t GetPosition() const override;
  int32_t GetLength() const override;

 protected:
  void OpenMedia() override;
  void StartPlayback() override { control_->Play(); }
  void StopPlayback() override { control_->Stop(); }
  void SetMediaPosition(int32_t milliseconds) override {
    control_->SetCurrentPosition(milliseconds / 1000.0);
  }
  void CloseMedia() override { control_->SetFileName(""); }
  void BoundsChanged() override;

 private:
  void EndOfStream(int32_t result);

  std::string fileName_;
  std::unique_ptr<plat::MediaPlayerControl> control_;
};

}  // namespace vx
