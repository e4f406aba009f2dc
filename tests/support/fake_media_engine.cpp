#include "support/fake_media_engine.h"

#include <QMetaObject>
#include <algorithm>

namespace vexa_test {

FakeMediaEngine::~FakeMediaEngine() {
  if (maker_) std::erase(maker_->made_, this);
}

std::string FakeMediaEngine::Open(std::string_view path) {
  Close();
  calls.push_back("open " + std::string(path));
  if (!openError.empty()) return openError;
  open_ = true;
  position_ = 0;
  RenderFrame();
  return {};
}

void FakeMediaEngine::Close() {
  if (!open_) return;
  calls.push_back("close");
  if (playing_) EndPlay(plat::PlayEnd::Interrupted);
  open_ = false;
  frame_ = plat::Bitmap();
}

void FakeMediaEngine::Play() {
  if (!open_) return;
  calls.push_back("play");
  if (playing_) EndPlay(plat::PlayEnd::Interrupted);
  playing_ = true;
  if (position_ >= length) EndPlay(plat::PlayEnd::Completed);
}

void FakeMediaEngine::Stop() {
  if (!open_) return;
  calls.push_back("stop");
  if (playing_) EndPlay(plat::PlayEnd::Interrupted);
}

void FakeMediaEngine::Seek(int32_t milliseconds) {
  if (!open_) return;
  calls.push_back("seek " + std::to_string(milliseconds));
  if (playing_) EndPlay(plat::PlayEnd::Interrupted);
  position_ = std::clamp(milliseconds, 0, length);
}

void FakeMediaEngine::ShowFirstFrame() {
  if (!open_) return;
  calls.push_back("first frame");
  if (playing_) EndPlay(plat::PlayEnd::Interrupted);
  position_ = 0;
  RenderFrame();
}

void FakeMediaEngine::SetFrameSize(int width, int height) {
  frameWidth = width;
  frameHeight = height;
}

void FakeMediaEngine::RenderFrame() {
  if (!open_ || videoFrame.Empty()) return;
  frame_ = videoFrame;
  if (OnFrameChanged) OnFrameChanged();
}

void FakeMediaEngine::ReachEnd() {
  position_ = length;
  if (playing_) EndPlay(plat::PlayEnd::Completed);
}

void FakeMediaEngine::FailPlay() {
  if (playing_) EndPlay(plat::PlayEnd::Failed);
  open_ = false;
}

void FakeMediaEngine::ReportBuffering(bool started) {
  QMetaObject::invokeMethod(
      &relay_, [this, started] {
        const auto onBuffering = OnBuffering;
        if (onBuffering) onBuffering(started);
      }, Qt::QueuedConnection);
}

void FakeMediaEngine::EndPlay(plat::PlayEnd end) {
  playing_ = false;
  QMetaObject::invokeMethod(
      &relay_, [this, end] {
        const auto onPlayEnded = OnPlayEnded;
        if (onPlayEnded) onPlayEnded(end);
      }, Qt::QueuedConnection);
}

FakeMediaEngines::FakeMediaEngines() {
  plat::SetMediaEngineFactoryForTesting([this] {
    auto engine = std::make_unique<FakeMediaEngine>();
    engine->maker_ = this;
    made_.push_back(engine.get());
    return engine;
  });
}

FakeMediaEngines::~FakeMediaEngines() {
  plat::SetMediaEngineFactoryForTesting(nullptr);
  for (FakeMediaEngine* engine : made_) engine->maker_ = nullptr;
}

}  // namespace vexa_test
