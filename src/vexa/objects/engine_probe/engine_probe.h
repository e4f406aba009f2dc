#pragma once

// The engine probe: getRandom with one fixed pair of arguments answers 1, which lets a course
// program tell this engine from one that would answer at random. The pair is the protocol's
// (kEngineProbeMin, kEngineProbeMax), which the built-in program sends; a keys file
// (ka/keys_file.h) may replace it with "EngineProbeMin" and "EngineProbeMax" (integers, "$" for
// hexadecimal), for course programs made with another pair.

#include <cstdint>

#include "ka/keys_file.h"

namespace vx {

inline constexpr const char* kEngineProbeMinKey = "EngineProbeMin";
inline constexpr const char* kEngineProbeMaxKey = "EngineProbeMax";

struct TVxEngineProbe {
  int32_t min;
  int32_t max;
};

// The protocol's pair with what the keys file names in its place; a value that is no
// integer raises ka::EKeysFileError.
TVxEngineProbe EngineProbeFromKeysFile(const ka::KeysFile& keys);

// The pair of the process, fixed on first use.
bool IsEngineProbe(int32_t min, int32_t max);

}  // namespace vx
