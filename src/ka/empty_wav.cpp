/*
 * Assembles a fixed WAV image in memory and writes it to a file. EmptyWavBytes appends the header
 * fields and then the samples in file order through the little-endian helpers. CreateEmptyWav
 * builds the image on its first call and reuses it afterwards.
 */
#include "ka/empty_wav.h"

#include <string>

#include "platform/fs/file_stream.h"

namespace ka {
namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr int kFormatChunkSize = 16;
constexpr int kBlockAlign = kEmptyWavChannels * kEmptyWavBitsPerSample / 8;
// 34 samples of 2 bytes make 68, and the 44 bytes before them bring the file to 112; the assertion
// stops the build if the table and the declared size disagree.
constexpr int kDataSize = static_cast<int>(kEmptyWavSamples.size()) * kBlockAlign;
constexpr int kHeaderSize = 44;
static_assert(kHeaderSize + kDataSize == kEmptyWavSize);

// Little-endian fields, as RIFF stores them.
void PutU16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

std::string EmptyWavBytes() {
  std::string out;
  out.reserve(kEmptyWavSize);
  out += "RIFF";
  PutU32(out, kEmptyWavSize - 8);  // the rest of the file after this field
  out += "WAVE";
  out += "fmt ";
  PutU32(out, kFormatChunkSize);
  PutU16(out, kPcmFormat);
  PutU16(out, kEmptyWavChannels);
  PutU32(out, kEmptyWavRate);
  PutU32(out, kEmptyWavRate * kBlockAlign);  // bytes per second
  PutU16(out, kBlockAlign);
  PutU16(out, kEmptyWavBitsPerSample);
  out += "data";
  PutU32(out, kDataSize);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
  for (int16_t sample : kEmptyWavSamples) PutU16(out, static_cast<uint16_t>(sample));
  return out;
}

}  // namespace

void CreateEmptyWav(std::string_view path) {
  static const std::string bytes = EmptyWavBytes();
  plat::FileStream file(path, plat::FileStream::Mode::Create);
  file.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace ka
