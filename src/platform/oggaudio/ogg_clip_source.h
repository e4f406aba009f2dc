#pragma once

#include <vorbis/vorbisfile.h>

#include <memory>

#include "platform/oggaudio/clip_location.h"
#include "platform/oggaudio/oggaudio.h"
#include "platform/sound/clip_output.h"

namespace plat {

// The decoded samples (16-bit little-endian) of an Ogg Vorbis clip: a whole file or a window of
// one. The decoder reads the file through the window only, so an item inside an archive plays
// straight from the archive. A chained stream plays until a link changes the sample layout.
class OggClipSource : public PcmSource {
 public:
  // The clip ready to play, or nothing with the reason in error.
  static std::unique_ptr<OggClipSource> Open(const ClipLocation& location, OggAudioError& error);

  ~OggClipSource() override;
  OggClipSource(const OggClipSource&) = delete;
  OggClipSource& operator=(const OggClipSource&) = delete;

  PcmFormat Format() const override { return format_; }
  size_t Read(uint8_t* buffer, size_t size) override;

 private:
  OggClipSource(int fd, uint64_t offset, uint64_t size) : fd_(fd), offset_(offset), size_(size) {}

  static size_t ReadWindow(void* buffer, size_t size, size_t count, void* source);
  static int SeekWindow(void* source, ogg_int64_t offset, int whence);
  static long TellWindow(void* source);

  int fd_;
  uint64_t offset_;
  uint64_t size_;
  uint64_t position_ = 0;  // within the window

  OggVorbis_File file_{};
  bool decoderOpen_ = false;
  PcmFormat format_;
  int link_ = -1;
  bool ended_ = false;
};

}  // namespace plat
