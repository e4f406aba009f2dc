#pragma once

// The engine under the media players: it opens one local media file at a time and plays it,
// paused at its start after opening. Everything runs on the GUI thread. What the players rely on:
// - Open returns only once the file has loaded or failed, and runs no queued events meanwhile;
// - Stop pauses where playback is, and Seek returns once playback can go on from the new place;
// - at the end of the media the position equals the length;
// - every Play ends exactly once, in one OnPlayEnded call that arrives later from the event loop:
//   at the end of the media, or when Stop, Seek, Close, Open or another Play ends it, or when the
//   media fails.
// Video is rendered into a frame in memory that a surface paints (video_surface.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/bitmap.h"

namespace plat {

enum class PlayEnd {
  Completed,    // the end of the media was reached
  Interrupted,  // stopped, sought, closed, or followed by another play or open
  Failed,       // the media could not be played on
};

inline constexpr std::string_view kMediaEngineUnavailableText =
    "the media engine could not be started";
inline constexpr std::string_view kMediaOpenTimeoutText = "the media file took too long to open";

class MediaEngine {
 public:
  virtual ~MediaEngine() = default;

  // Opens a local file by its absolute path (names are resolved before, media_path.h), closing
  // what was open. "" when it loaded, else why it did not; the engine is then closed.
  virtual std::string Open(std::string_view path) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Plays on from the position. At the end of the media nothing plays, and the play ends at once
  // as completed.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  // To the exact position, paused; nothing happens while closed. A target at or beyond the
  // length puts the position at the end.
  virtual void Seek(int32_t milliseconds) = 0;
  // To the start, paused, once the first frame of a video is in Frame().
  virtual void ShowFirstFrame() = 0;

  // In milliseconds, 0 while closed; the position lies between 0 and the length.
  virtual int32_t PositionMs() const = 0;
  virtual int32_t LengthMs() const = 0;

  // Video frames are rendered at this size (the video's own while none is set), letterboxed.
  virtual void SetFrameSize(int width, int height) = 0;
  // The last frame rendered; empty for media without video and while closed.
  virtual const Bitmap& Frame() const = 0;
  // Renders the current frame again into Frame().
  virtual void RenderFrame() = 0;

  // Set by the engine's user; they arrive from the event loop, never inside the engine's own
  // operations. The engine must not be freed inside them.
  std::function<void(PlayEnd)> OnPlayEnded;
  std::function<void(bool started)> OnBuffering;
  // Called when Frame() changed, also inside operations: it should only schedule a repaint.
  std::function<void()> OnFrameChanged;
};

using MediaEngineFactory = std::function<std::unique_ptr<MediaEngine>()>;

// A new closed engine: the libmpv engine with the system's audio output (mpv_media_engine.h).
std::unique_ptr<MediaEngine> NewMediaEngine();

// Tests only: NewMediaEngine makes its engines with this factory (an empty one restores the
// libmpv engine).
void SetMediaEngineFactoryForTesting(MediaEngineFactory factory);

}  // namespace plat
