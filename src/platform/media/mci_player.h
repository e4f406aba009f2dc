#pragma once

// The media player of the multimedia control interface, as its users know it: a device that
// opens the media file of its file name, plays it with a notification when the play ends, stops,
// and is positioned in milliseconds, each command but the play waiting until it is done. Video
// shows in a display window given at creation. Playing, stopping and positioning a closed device
// raise kNoMciDeviceOpenText; a file that does not open raises the engine's reason.
//
// Beside the media players it serves the dictation control and the comment window.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ka/base/exception.h"
#include "platform/media/media_engine.h"
#include "platform/media/video_surface.h"

class QWidget;

namespace plat {

class EMciDeviceError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

inline constexpr std::string_view kNoMciDeviceOpenText = "No MCI device open";

// How a notified play ended.
enum class MciNotifyValue {
  Successful,  // played to the end of the media
  Aborted,     // stopped, sought, closed or played again
  Failure,     // the media failed while playing
};

enum class MciMode { NotReady, Stopped, Playing };

class MciPlayer {
 public:
  // Names are resolved against the media directory (media_path.h). The engine comes from
  // NewMediaEngine.
  MciPlayer(QWidget& display, std::string mediaDirectory);
  ~MciPlayer();
  MciPlayer(const MciPlayer&) = delete;
  MciPlayer& operator=(const MciPlayer&) = delete;

  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string_view name) { fileName_ = name; }

  // Opens the file name's media, closing what was open; on failure the device stays closed.
  void Open();
  // Nothing happens when nothing is open.
  void Close();
  bool IsOpen() const { return engine_->IsOpen(); }
  // Plays from the position, from the start when the position is at the end (auto-rewind);
  // OnNotify follows once from the event loop when this play ends.
  void Play();
  void Stop();
  // 0 while closed.
  int32_t Position() const { return engine_->PositionMs(); }
  void SetPosition(int32_t milliseconds);
  int32_t Length() const { return engine_->LengthMs(); }
  MciMode Mode() const;

  // Where the video shows in the display window.
  void SetDisplayRect(int left, int top, int width, int height);
  // The first frame of a video, at the start.
  void ShowFirstFrame();

  std::function<void(MciNotifyValue)> OnNotify;

 private:
  void RequireOpen() const;

  std::string mediaDirectory_;
  std::string fileName_;
  std::unique_ptr<MediaEngine> engine_;
  // A child of the display, which may go first.
  QPointer<VideoSurface> surface_;
};

}  // namespace plat
