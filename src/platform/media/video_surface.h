#pragma once

// Where a media engine's video shows: a child window that paints the engine's frames, black
// where there is none. Mouse events go through it to the window below, which owns the clicks.

#include <QWidget>

#include "platform/media/media_engine.h"

namespace plat {

class VideoSurface final : public QWidget {
  // The meta-object data that qobject_cast and findChildren need.
  Q_OBJECT

 public:
  // The engine must outlive the surface.
  VideoSurface(QWidget& parent, MediaEngine& engine);
  ~VideoSurface() override;
  VideoSurface(const VideoSurface&) = delete;
  VideoSurface& operator=(const VideoSurface&) = delete;

  // Places the surface in its parent; the engine renders its frames at this size.
  void SetBounds(int left, int top, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MediaEngine& engine_;
};

}  // namespace plat
