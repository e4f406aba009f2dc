#pragma once

// liboggaudio.so: Ogg Vorbis clips for the clip player, built by the project and placed beside
// the program, which loads it at start-up. Four functions with C linkage:
//
//   OggPlaySound(location, wait, 0, 0, 0, 0)  plays a clip. The location is a file path in the
//       file system's own encoding, or an archive window "path@offset,size" (decimal) of an Ogg
//       item stored inside a larger file. wait -1 returns only after the clip has ended, 0 at
//       once while it plays on. Non-zero: the clip started (with wait: was played); 0: failure,
//       and OggGetError tells why. A new clip ends the one that is playing.
//   OggStopSound(0)  cuts the clip that is playing, if any; the result means nothing.
//   OggGetError()  the OggAudioError of the last OggPlaySound.
//   OggGetRev()    the revision of the library, kOggAudioRevision.
//
// Without a sound device the clips play on the silent driver, so playing still succeeds.

#include <cstdint>

#define OGGAUDIO_EXPORT __attribute__((visibility("default")))

extern "C" {
OGGAUDIO_EXPORT int32_t OggPlaySound(const char* location, int32_t wait, int32_t reserved1,
                                     int32_t reserved2, int32_t reserved3, int32_t reserved4);
OGGAUDIO_EXPORT int32_t OggStopSound(int32_t flags);
OGGAUDIO_EXPORT int32_t OggGetError();
OGGAUDIO_EXPORT int32_t OggGetRev();
}

namespace plat {

inline constexpr int32_t kOggAudioRevision = 5;

enum OggAudioError : int32_t {
  kOggAudioOk = 0,
  kOggAudioNoLocation = 1,         // a null location
  kOggAudioCannotOpen = 2,         // no such regular file, or a window that leaves the file
  kOggAudioNotVorbis = 3,          // the bytes are no Ogg Vorbis stream
  kOggAudioUnsupportedFormat = 4,  // more channels or a rate than the audio service takes
  kOggAudioNoDevice = 5,           // not even the silent driver opened a device
  kOggAudioInternal = 6,           // out of memory or a like failure inside the library
};

}  // namespace plat
