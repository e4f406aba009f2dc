#include "platform/media/media_engine.h"

#include "platform/media/mpv_media_engine.h"

namespace plat {
namespace {

MediaEngineFactory& TestFactory() {
  static MediaEngineFactory factory;
  return factory;
}

}  // namespace

std::unique_ptr<MediaEngine> NewMediaEngine() {
  if (TestFactory()) return TestFactory()();
  return NewMpvMediaEngine();
}

void SetMediaEngineFactoryForTesting(MediaEngineFactory factory) {
  TestFactory() = std::move(factory);
}

}  // namespace plat
