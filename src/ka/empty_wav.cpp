#include "ka/empty_wav.h"

#include <string>

#include "ka/base/wav_file.h"
#include "platform/fs/file_stream.h"

namespace ka {

static_assert(kWavHeaderSize + sizeof(int16_t) * kEmptyWavSamples.size() == kEmptyWavSize);

void CreateEmptyWav(std::string_view path) {
  static const std::string bytes = WritePcmWav(kEmptyWavSamples, kEmptyWavChannels, kEmptyWavRate);
  plat::FileStream file(path, plat::FileStream::Mode::Create);
  file.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace ka
