#include "ka/base/wav_file.h"

#include <limits>

namespace ka {
namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr int kSampleBits = 16;
constexpr size_t kFormHeaderSize = 12;  // "RIFF", the size of the rest, "WAVE"
constexpr size_t kChunkHeaderSize = 8;  // identifier and size
constexpr size_t kFormatChunkSize = 16;
static_assert(kWavHeaderSize == kFormHeaderSize + 2 * kChunkHeaderSize + kFormatChunkSize);

void PutU16(std::string& out, uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, static_cast<uint16_t>(value & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(value >> 16));
}

uint16_t U16At(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

uint32_t U32At(std::string_view bytes, size_t at) {
  return U16At(bytes, at) | uint32_t{U16At(bytes, at + 2)} << 16;
}

// The format of a "fmt " chunk whose fields agree with each other, or nothing.
std::optional<WavFormat> ParseFormat(std::string_view chunk) {
  if (chunk.size() < kFormatChunkSize || U16At(chunk, 0) != kPcmFormat) return std::nullopt;
  const uint16_t channels = U16At(chunk, 2);
  const uint32_t rate = U32At(chunk, 4);
  const uint32_t bytesPerSecond = U32At(chunk, 8);
  const uint16_t blockAlign = U16At(chunk, 12);
  const uint16_t bits = U16At(chunk, 14);
  if (channels == 0 || bits == 0 || bits % 8 != 0 || rate == 0 ||
      rate > static_cast<uint32_t>(std::numeric_limits<int>::max()))
    return std::nullopt;
  if (blockAlign != uint32_t{channels} * bits / 8 || bytesPerSecond != uint64_t{rate} * blockAlign)
    return std::nullopt;
  return WavFormat{channels, static_cast<int>(rate), bits};
}

}  // namespace

std::string WritePcmWav(std::span<const int16_t> samples, int channels, int rate) {
  const auto blockAlign = static_cast<uint16_t>(channels * kSampleBits / 8);
  const auto dataSize = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  std::string out;
  out.reserve(kWavHeaderSize + dataSize);
  out += "RIFF";
  PutU32(out, static_cast<uint32_t>(kWavHeaderSize - 8) + dataSize);  // the rest of the file
  out += "WAVE";
  out += "fmt ";
  PutU32(out, kFormatChunkSize);
  PutU16(out, kPcmFormat);
  PutU16(out, static_cast<uint16_t>(channels));
  PutU32(out, static_cast<uint32_t>(rate));
  PutU32(out, static_cast<uint32_t>(rate) * blockAlign);  // bytes per second
  PutU16(out, blockAlign);
  PutU16(out, kSampleBits);
  out += "data";
  PutU32(out, dataSize);
  for (int16_t sample : samples) PutU16(out, static_cast<uint16_t>(sample));
  return out;
}

std::optional<WavContents> ReadPcmWav(std::string_view file) {
  if (file.size() < kFormHeaderSize || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE" ||
      U32At(file, 4) != file.size() - 8)
    return std::nullopt;
  std::optional<WavFormat> format;
  for (size_t at = kFormHeaderSize; at + kChunkHeaderSize <= file.size();) {
    const std::string_view id = file.substr(at, 4);
    const uint32_t size = U32At(file, at + 4);
    const size_t body = at + kChunkHeaderSize;
    if (size > file.size() - body) return std::nullopt;
    const std::string_view chunk = file.substr(body, size);
    if (id == "fmt ") {
      format = ParseFormat(chunk);
      if (!format) return std::nullopt;
    } else if (id == "data") {
      if (!format || size % (format->channels * format->bitsPerSample / 8) != 0)
        return std::nullopt;
      return WavContents{*format, std::string(chunk)};
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace ka
