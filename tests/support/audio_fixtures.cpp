#include "support/audio_fixtures.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "ka/base/wav_file.h"

namespace vexa_test {
namespace {

constexpr float kEncodeQuality = 0.4f;

// Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
void AppendU16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// A page only points into libogg's buffers, so its bytes are copied before the next call on the
// stream reuses them.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// libvorbisfile over a text in memory.
struct MemoryFile {
  // Only a view: the text must outlive the decoding.
  std::string_view bytes;
  size_t position = 0;

  // Follows fread: the result counts whole items, and 0 means the end. position never passes the
  // size, which Seek also ensures, so the subtraction cannot wrap.
  static size_t Read(void* buffer, size_t size, size_t count, void* source) {
    auto& file = *static_cast<MemoryFile*>(source);
    size_t n = std::min(size * count, file.bytes.size() - file.position);
    std::memcpy(buffer, file.bytes.data() + file.position, n);
    file.position += n;
    return n / size;
  }
  static int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& file = *static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_CUR ? static_cast<ogg_int64_t>(file.position)
                       : whence == SEEK_END ? static_cast<ogg_int64_t>(file.bytes.size())
                                            : 0;
    // The end itself is a valid target, as libvorbisfile seeks there to learn the length. A
    // refused seek leaves position unchanged.
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(file.bytes.size())) return -1;
    file.position = static_cast<size_t>(base + offset);
    return 0;
  }
  static long Tell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }
};

}  // namespace

std::vector<int16_t> Tone(int frames, int channels, int rate) {
  std::vector<int16_t> samples;
  samples.reserve(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      double t = static_cast<double>(i) / rate;
      // The amplitudes add up to 0.6 at most, so samples stay within about 19660 and cannot
      // overflow. Each channel has its own base tone, 440 Hz then 550 Hz, so swapped channels
      // would differ. At i = 0 every sample is 0, so a clip starts with zero bytes.
      double value = 0.4 * std::sin(2 * M_PI * (440.0 + 110.0 * c) * t) + 0.2 * std::sin(2 * M_PI * 1250.0 * t);
      samples.push_back(static_cast<int16_t>(std::lround(value * 32767)));
    }
  }
  return samples;
}

std::string SampleBytes(const std::vector<int16_t>& samples) {
  std::string out;
  out.reserve(samples.size() * 2);
  for (int16_t sample : samples) AppendU16(out, static_cast<uint16_t>(sample));
  return out;
}

std::string EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, kEncodeQuality) != 0) {
    // The throw skips the cleanup at the end, so info is released here.
    vorbis_info_clear(&info);
    throw std::runtime_error("vorbis_encode_init_vbr failed");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number, so that it does not make the output vary between runs.
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet header, commentHeader, codeHeader;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  // Vorbis requires this order: identification, comments, codebooks. The flush below closes their
  // last page, so that audio starts on a fresh one.
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  // Drains whatever libvorbis has ready after a write, which may be nothing while it gathers
  // samples for a block. pageout hands over only pages that are due; the rest waits for later
  // calls or the final flush.
  auto encodeWritten = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
      }
    }
  };
  // Samples that do not fill a frame are dropped: 5 stereo samples make 2 frames.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  const size_t chunk = 1024;
  for (size_t start = 0; start < frames; start += chunk) {
    size_t count = std::min(chunk, frames - start);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        // Splits the interleaved samples into one array per channel: in stereo, frame 3 of channel
        // 1 is sample 7. Dividing by 32768 maps -32768 to exactly -1.0.
        buffer[c][i] = samples[(start + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    encodeWritten();
  }
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  // The last blocks come out only after the end mark, and the flush then writes the page they
  // leave partly filled.
  encodeWritten();
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

  // Released in reverse order of setup, because dsp refers to info and block to dsp.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

std::string DecodeOggVorbis(std::string_view ogg) {
  MemoryFile memory{ogg};
  OggVorbis_File file;
  // No close function, since the memory belongs to the caller.
  ov_callbacks callbacks{&MemoryFile::Read, &MemoryFile::Seek, nullptr, &MemoryFile::Tell};
  if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) throw std::runtime_error("not Ogg Vorbis");
  std::string pcm;
  char buffer[4096];
  int link = 0;
  // The arguments of ov_read ask for little-endian, 16-bit, signed samples. One call may give less
  // than the buffer holds, so the loop goes on until 0, the end, or a negative error code.
  long got;
  while ((got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &link)) > 0) pcm.append(buffer, static_cast<size_t>(got));
  ov_clear(&file);
  return pcm;
}

std::string WavFile(const std::vector<int16_t>& samples, int channels, int rate) {
  return ka::WritePcmWav(samples, channels, rate);
}

namespace {

// Gives the size when all bytes are zero or there are none, so a result equal to the size means
// silence.
size_t FirstSound(const std::string& bytes) {
  size_t first = bytes.find_first_not_of('\0');
  return first == std::string::npos ? bytes.size() : first;
}

// Where the clip starts in the output, found by its first sound; false when the output holds
// sound before the clip could have started.
bool ClipStart(const std::string& output, const std::string& pcm, size_t& start) {
  size_t outputSound = FirstSound(output);
  size_t clipSound = FirstSound(pcm);
  if (outputSound < clipSound) return false;
  // The clip's own leading zeros cannot be told from the device's silence, so they are subtracted:
  // with first sounds at byte 4098 of the output and byte 2 of the clip, the clip starts at 4096.
  // The result never exceeds the output's size.
  start = outputSound - clipSound;
  return true;
}

}  // namespace

::testing::AssertionResult PlayedWholeClip(const std::string& output, const std::string& pcm) {
  size_t start = 0;
  if (!ClipStart(output, pcm, start)) return ::testing::AssertionFailure() << "sound before the clip";
  if (output.size() < start + pcm.size()) {
    return ::testing::AssertionFailure() << "output has " << output.size() - start << " bytes of the clip's "
                                         << pcm.size();
  }
  if (output.compare(start, pcm.size(), pcm) != 0) return ::testing::AssertionFailure() << "output differs from the clip";
  // The rest must be silent to its end; an empty rest passes as well.
  if (FirstSound(output.substr(start + pcm.size())) != output.size() - start - pcm.size()) {
    return ::testing::AssertionFailure() << "sound after the clip";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PlayedPartOfClip(const std::string& output, const std::string& pcm) {
  if (FirstSound(output) == output.size()) return ::testing::AssertionSuccess();  // cut before its first sound
  size_t start = 0;
  if (!ClipStart(output, pcm, start)) return ::testing::AssertionFailure() << "sound before the clip";
  // Everything from start on counts as played and must match the clip, so silence in place of the
  // remaining sound is a difference too.
  size_t played = output.size() - start;
  if (played >= pcm.size()) return ::testing::AssertionFailure() << "the whole clip was played";
  if (output.compare(start, played, pcm, 0, played) != 0) {
    return ::testing::AssertionFailure() << "output differs from the clip's beginning";
  }
  return ::testing::AssertionSuccess();
}

// Members are set up in the order of the class: the directory comes first because the path is
// built from it, and the path before file_, which passes it on to SDL.
DiskAudioRecorder::DiskAudioRecorder(int delayMs)
    : outputPath_(directory_ / "output.raw"),
      driver_("SDL_AUDIODRIVER", "disk"),
      delay_("SDL_DISKAUDIODELAY", std::to_string(delayMs)),
      file_("SDL_DISKAUDIOFILE", outputPath_) {}

// Reads the growing file every 10 ms for up to 20 seconds. On a timeout it returns the last
// reading without an error, so callers have to check the result themselves.
std::string DiskAudioRecorder::WaitForWholeClip(const std::string& pcm) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string output = Output();
  while (!PlayedWholeClip(output, pcm) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    output = Output();
  }
  return output;
}

DiskCaptureInput::DiskCaptureInput(std::string_view pcm)
    : path_(directory_.Write("input.raw", pcm)), file_("SDL_DISKAUDIOFILEIN", path_) {}

}  // namespace vexa_test
