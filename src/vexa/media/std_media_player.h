#pragma once

// The media player on the multimedia-control device (platform/media/mci_player.h). Its Open
// raises the device's error after notification 0 when the media does not open, and runs the
// pending messages once after notification 1; Play and Seek on a closed player raise
// kNoMciDeviceOpenText after notification 2 and 6. A play that ends at the end of the media
// notifies 4 and 5 from the event loop; one that fails notifies 4 only. A click notifies 11.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/media/mci_player.h"
#include "vexa/media/custom_media_player.h"
#include "vexa/res/ini_settings.h"

namespace vx {

class TVxStdMediaPlayer final : public TVxCustomMediaPlayer {
  // The meta-object data that qobject_cast and findChildren need.
  Q_OBJECT

 public:
  // Media names are resolved against the media directory.
  explicit TVxStdMediaPlayer(QWidget* parent = nullptr,
                             ka::TKaAudioPlayer& clipPlayer = ka::AudioPlayer(),
                             std::string mediaDirectory = GetMediaDir());

  std::string GetFileName() const override { return device_.FileName(); }
  void SetFileName(std::string_view name) override { device_.SetFileName(name); }
  int32_t GetPosition() const override { return device_.Position(); }
  int32_t GetLength() const override { return device_.Length(); }

  // Shows the first frame of the video, then runs the pending messages once; raises
  // kNoMciDeviceOpenText while closed.
  void Preview();

 protected:
  void OpenMedia() override;
  void StartPlayback() override { device_.Play(); }
  void StopPlayback() override;
  void SetMediaPosition(int32_t milliseconds) override { device_.SetPosition(milliseconds); }
  void CloseMedia() override { device_.Close(); }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The device's notification: the play ended.
  void PlayEnded(plat::MciNotifyValue value);

  plat::MciPlayer device_;
  bool clicking_ = false;
};

}  // namespace vx
