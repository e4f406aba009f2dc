#include "vexa/vm/vxbc_file.h"

namespace vx {
namespace {

constexpr size_t kMagicSize = 4;
static_assert(kVxbcMagic.size() == kMagicSize);
static_assert(kVxbcHeaderSize == kMagicSize + 4 * sizeof(int32_t));

void AppendField(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(bits >> shift);
}

int32_t FieldAt(std::string_view header, size_t at) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i)
    bits |= uint32_t{static_cast<unsigned char>(header[at + i])} << (8 * i);
  return static_cast<int32_t>(bits);
}

// The header's bytes are at hand here: header.size() >= kVxbcHeaderSize.
VxbcHeader ParseHeader(std::string_view header) {
  return VxbcHeader{std::string(header.substr(0, kMagicSize)), FieldAt(header, 4),
                    FieldAt(header, 8), FieldAt(header, 12), FieldAt(header, 16)};
}

}  // namespace

std::string WriteVxbcFile(int32_t initRoutine, int32_t finalRoutine, std::string_view image) {
  std::string file(kVxbcMagic);
  file.reserve(kVxbcHeaderSize + image.size());
  AppendField(file, kVxbcVersion);
  AppendField(file, initRoutine);
  AppendField(file, finalRoutine);
  AppendField(file, static_cast<int32_t>(image.size()));
  file += image;
  return file;
}

VxbcHeader ReadVxbcHeader(ka::Stream& stream) {
  char header[kVxbcHeaderSize];
  stream.ReadBuffer(header, kVxbcHeaderSize);
  return ParseHeader(std::string_view(header, kVxbcHeaderSize));
}

std::optional<VxbcFile> SplitVxbcFile(std::string_view file) {
  if (file.size() < kVxbcHeaderSize) return std::nullopt;
  return VxbcFile{ParseHeader(file), file.substr(kVxbcHeaderSize)};
}

}  // namespace vx
