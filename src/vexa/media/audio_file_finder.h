#pragma once

#include <string>
#include <string_view>

namespace vx {

// The resource manager's audio lookup: where the clip of a ".aud" name is stored.
class TVxAudioFileFinder {
 public:
  virtual ~TVxAudioFileFinder() = default;

  // The archive location ("archive@offset,size") of the name's Ogg item, else the media
  // directory's ".ogg" or ".wav" file of the name, else empty; isOgg tells which kind it is.
  virtual std::string FindAudioFile(std::string_view name, bool& isOgg) = 0;
};

}  // namespace vx
