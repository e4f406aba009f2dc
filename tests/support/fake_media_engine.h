#pragma once

// A media engine for tests: it "opens" any existing file at once (or fails with the text the
// test gives), its length and position are whatever the test sets, and it plays nothing; the test
// moves a play on with SetPosition, ends it with ReachEnd or FailPlay and reports buffering.
// Like the real engine it ends every play exactly once, from the event loop.
//
// FakeMediaEngines installs itself as the engine factory for as long as it lives and keeps the
// engines made meanwhile; one at a time.
//
//   FakeMediaEngines engines;
//   vx::TVxStdMediaPlayer player;            // makes engines.Last()
//   engines.Last().length = 10000;

#include <QObject>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/media/media_engine.h"

namespace vexa_test {

class FakeMediaEngines;

class FakeMediaEngine final : public plat::MediaEngine {
 public:
  ~FakeMediaEngine() override;

  // Set by the test: the length of whatever opens, and the reason the next opens fail ("" for
  // none).
  int32_t length = 10000;
  std::string openError;
  // The frame a video shows; empty for audio.
  plat::Bitmap videoFrame;

  // What the engine was asked, one line per call: "open /path", "play", "stop", "seek 500",
  // "close", "first frame".
  std::vector<std::string> calls;

  std::string Open(std::string_view path) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void Play() override;
  void Stop() override;
  bool IsPlaying() const override { return playing_; }
  void Seek(int32_t milliseconds) override;
  void ShowFirstFrame() override;
  int32_t PositionMs() const override { return open_ ? position_ : 0; }
  int32_t LengthMs() const override { return open_ ? length : 0; }
  void SetFrameSize(int width, int height) override;
  const plat::Bitmap& Frame() const override { return frame_; }
  void RenderFrame() override;

  // The test's part: playback moved on to a position; it reached the end (position = length)
  // and the play completes; it failed and the media closed; buffering started or ended.
  void SetPosition(int32_t milliseconds) { position_ = milliseconds; }
  void ReachEnd();
  void FailPlay();
  void ReportBuffering(bool started);

  int frameWidth = 0;
  int frameHeight = 0;

 private:
  friend class FakeMediaEngines;
  void EndPlay(plat::PlayEnd end);

  FakeMediaEngines* maker_ = nullptr;  // while it lives
  QObject relay_;  // queued calls to it run from the event loop, and go with the engine
  bool open_ = false;
  bool playing_ = false;
  int32_t position_ = 0;
  plat::Bitmap frame_;
};

class FakeMediaEngines {
 public:
  FakeMediaEngines();
  ~FakeMediaEngines();
  FakeMediaEngines(const FakeMediaEngines&) = delete;
  FakeMediaEngines& operator=(const FakeMediaEngines&) = delete;

  // The engine made last; it must still live.
  FakeMediaEngine& Last() const { return *made_.back(); }
  int Count() const { return static_cast<int>(made_.size()); }

 private:
  friend class FakeMediaEngine;
  std::vector<FakeMediaEngine*> made_;  // the living ones, in the order made
};

}  // namespace vexa_test
