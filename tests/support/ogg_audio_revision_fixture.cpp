// A stand-in for liboggaudio.so that only answers its revision (VEXA_FIXTURE_REVISION): for the
// start-up check's tests, and for running the program where the build has no Ogg library.

#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t OggGetRev() { return VEXA_FIXTURE_REVISION; }
