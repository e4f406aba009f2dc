#include "platform/oggaudio/ogg_clip_source.h"

#include <SDL_audio.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace plat {
namespace {

constexpr int kMaxChannels = 8;

// Decoder output: 16-bit signed little-endian samples.
constexpr int kLittleEndian = 0;
constexpr int kSampleBytes = 2;
constexpr int kSigned = 1;

// Bytes asked of the decoder at once (it takes an int).
constexpr size_t kDecodeChunk = 64 * 1024;

bool SameLayout(const vorbis_info& info, const PcmFormat& format) {
  return info.rate == format.rate && info.channels == format.channels;
}

}  // namespace

std::unique_ptr<OggClipSource> OggClipSource::Open(const ClipLocation& location,
                                                   OggAudioError& error) {
  error = kOggAudioCannotOpen;
  // Non-blocking so that a named pipe in place of a clip cannot hold the caller at the open.
  int fd = ::open(location.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  uint64_t fileSize = static_cast<uint64_t>(info.st_size);
  uint64_t offset = location.isWindow ? location.offset : 0;
  uint64_t size = location.isWindow ? location.size : fileSize;
  if (offset > fileSize || size > fileSize - offset) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<OggClipSource> clip(new OggClipSource(fd, offset, size));

  error = kOggAudioNotVorbis;
  ov_callbacks callbacks{&ReadWindow, &SeekWindow, nullptr, &TellWindow};
  if (ov_open_callbacks(clip.get(), &clip->file_, nullptr, 0, callbacks) != 0) return nullptr;
  clip->decoderOpen_ = true;
  const vorbis_info* stream = ov_info(&clip->file_, -1);
  if (stream == nullptr) return nullptr;

  error = kOggAudioUnsupportedFormat;
  if (stream->channels < 1 || stream->channels > kMaxChannels || stream->rate < 1 ||
      stream->rate > INT_MAX) {
    return nullptr;
  }
  clip->format_ = PcmFormat{static_cast<int>(stream->rate), stream->channels, AUDIO_S16LSB};
  error = kOggAudioOk;
  return clip;
}

OggClipSource::~OggClipSource() {
  if (decoderOpen_) ov_clear(&file_);
  ::close(fd_);
}

size_t OggClipSource::Read(uint8_t* buffer, size_t size) {
  size_t filled = 0;
  while (!ended_ && filled < size) {
    int link = 0;
    int chunk = static_cast<int>(std::min(size - filled, kDecodeChunk));
    long got = ov_read(&file_, reinterpret_cast<char*>(buffer + filled), chunk, kLittleEndian,
                       kSampleBytes, kSigned, &link);
    if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
    if (got <= 0) {
      ended_ = true;
      break;
    }
    if (link != link_) {
      const vorbis_info* info = ov_info(&file_, link);
      if (info == nullptr || !SameLayout(*info, format_)) {
        ended_ = true;
        break;
      }
      link_ = link;
    }
    filled += static_cast<size_t>(got);
  }
  return filled;
}

size_t OggClipSource::ReadWindow(void* buffer, size_t size, size_t count, void* source) {
  auto& clip = *static_cast<OggClipSource*>(source);
  if (size == 0 || count > SIZE_MAX / size) return 0;
  size_t wanted =
      static_cast<size_t>(std::min<uint64_t>(size * count, clip.size_ - clip.position_));
  size_t done = 0;
  while (done < wanted) {
    ssize_t got = ::pread(clip.fd_, static_cast<char*>(buffer) + done, wanted - done,
                          static_cast<off_t>(clip.offset_ + clip.position_));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return done / size;  // errno tells the decoder that reading failed
    if (got == 0) break;              // the file shrank under us: treat as its end
    done += static_cast<size_t>(got);
    clip.position_ += static_cast<uint64_t>(got);
  }
  // The decoder takes a short read with errno set for a read error, so the end must leave it 0.
  errno = 0;
  return done / size;
}

int OggClipSource::SeekWindow(void* source, ogg_int64_t offset, int whence) {
  auto& clip = *static_cast<OggClipSource*>(source);
  ogg_int64_t base = 0;
  switch (whence) {
    case SEEK_SET: break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(clip.position_); break;
    case SEEK_END: base = static_cast<ogg_int64_t>(clip.size_); break;
    default: return -1;
  }
  if (offset < -base || offset > static_cast<ogg_int64_t>(clip.size_) - base) return -1;
  clip.position_ = static_cast<uint64_t>(base + offset);
  return 0;
}

long OggClipSource::TellWindow(void* source) {
  return static_cast<long>(static_cast<OggClipSource*>(source)->position_);
}

}  // namespace plat
