#pragma once

#include "ka/base/exception.h"

namespace plat {

// A picture whose data cannot be decoded: damaged, truncated, of a kind the decoder does not
// read, or too large. The message says which.
class EPictureError : public ka::Exception {
 public:
  using ka::Exception::Exception;
};

// The largest picture the decoders make (64 Mpixels, 256 MiB at 32 bits): far beyond any
// scene, and small enough that a damaged header cannot exhaust memory.
inline constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

}  // namespace plat
