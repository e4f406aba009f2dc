#include "platform/oggaudio/oggaudio.h"

#include <atomic>
#include <memory>

#include "platform/oggaudio/clip_location.h"
#include "platform/oggaudio/ogg_clip_source.h"
#include "platform/sound/clip_output.h"

namespace {

// Built on first use, not at library load, so an exception from its constructor lands in the try
// block of the calling entry point.
plat::ClipOutput& OggOutput() {
  static plat::ClipOutput output;
  return output;
}

std::atomic<int32_t> lastError{plat::kOggAudioOk};

// Returns the 0 that means failure, so a caller can record the error and leave in one statement.
int32_t Fail(plat::OggAudioError error) {
  lastError = error;
  return 0;
}

}  // namespace

extern "C" {

int32_t OggPlaySound(const char* location, int32_t wait, int32_t, int32_t, int32_t, int32_t) {
  // Nothing may leave a function with C linkage; every failure becomes an error code.
  try {
    if (location == nullptr) return Fail(plat::kOggAudioNoLocation);
    plat::OggAudioError error = plat::kOggAudioOk;
    std::unique_ptr<plat::OggClipSource> clip =
        plat::OggClipSource::Open(plat::ParseClipLocation(location), error);
    if (!clip) return Fail(error);
    if (!OggOutput().Play(std::move(clip), wait != 0)) return Fail(plat::kOggAudioNoDevice);
    lastError = plat::kOggAudioOk;
    return 1;
  } catch (...) {
    return Fail(plat::kOggAudioInternal);
  }
}

int32_t OggStopSound(int32_t) {
  try {
    OggOutput().Stop();
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t OggGetError() { return lastError; }

int32_t OggGetRev() { return plat::kOggAudioRevision; }

}  // extern "C"
