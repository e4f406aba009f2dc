#pragma once

// A media-player control, a child window that plays one media file and shows its video: the
// file opens when its name is set, positions are in seconds, and the control reports
// buffering, the end of the stream and clicks on it. Names are resolved against the media
// directory (media_path.h); a name that does not open leaves the control closed, as its open
// state tells.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/media_engine.h"
#include "platform/media/video_surface.h"

namespace plat {

inline constexpr int32_t kMediaOpenStateClosed = 0;
inline constexpr int32_t kMediaOpenStateOpen = 6;

// OnEndOfStream's result: the stream played to its end, or failed.
inline constexpr int32_t kEndOfStreamCompleted = 0;
inline constexpr int32_t kEndOfStreamFailed = 1;

class MediaPlayerControl final : public QWidget {
  // The meta-object data that qobject_cast and findChildren need.
  Q_OBJECT

 public:
  // The engine comes from NewMediaEngine.
  MediaPlayerControl(QWidget& parent, std::string mediaDirectory);
  ~MediaPlayerControl() override;
  MediaPlayerControl(const MediaPlayerControl&) = delete;
  MediaPlayerControl& operator=(const MediaPlayerControl&) = delete;

  // Places the control in its parent, with its video, also while it is hidden.
  void SetBounds(int left, int top, int width, int height);

  const std::string& FileName() const { return fileName_; }
  // Closes what was open, then opens the named media ("" opens nothing).
  void SetFileName(std::string_view name);
  int32_t OpenState() const {
    return engine_->IsOpen() ? kMediaOpenStateOpen : kMediaOpenStateClosed;
  }

  // In seconds, 0 while closed; setting the position stops playback there.
  double CurrentPosition() const { return engine_->PositionMs() / 1000.0; }
  void SetCurrentPosition(double seconds);
  double Duration() const { return engine_->LengthMs() / 1000.0; }

  // Plays on from the position, from the start when the stream is at its end; nothing while
  // closed.
  void Play();
  // Keeps the position.
  void Stop() { engine_->Stop(); }

  // From the event loop.
  std::function<void(bool start)> OnBuffering;
  std::function<void(int32_t result)> OnEndOfStream;
  // A left press and release on the control.
  std::function<void()> OnClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string mediaDirectory_;
  std::string fileName_;
  std::unique_ptr<MediaEngine> engine_;
  std::unique_ptr<VideoSurface> surface_;  // freed before the engine it paints
  bool clicking_ = false;
};

}  // namespace plat
