#include "ka/ark_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ka/file_ext.h"

namespace ka {
namespace {

// The smallest directory entry: an empty name, the offset and the size.
constexpr int64_t kMinEntrySize = 1 + 4 + 4;
constexpr int64_t kMaxEntrySize = 1 + 255 + 4 + 4;

int32_t DecodeInt32(const uint8_t* bytes) {
  return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                              static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
}

int32_t ReadInt32(Stream& stream) {
  uint8_t bytes[4];
  stream.ReadBuffer(bytes, 4);
  return DecodeInt32(bytes);
}

// Reads the deciphered directory entries from memory; running past the end is a truncation.
class EntryCursor {
 public:
  explicit EntryCursor(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

  const uint8_t* Take(size_t count) {
    if (bytes_.size() - offset_ < count) throw EReadError();
    const uint8_t* taken = bytes_.data() + offset_;
    offset_ += count;
    return taken;
  }

  TKaArkItem Entry() {
    size_t length = *Take(1);
    const uint8_t* name = Take(length);
    TKaArkItem item;
    item.Name.assign(reinterpret_cast<const char*>(name), length);
    item.Offset = DecodeInt32(Take(4));
    item.Size = DecodeInt32(Take(4));
    return item;
  }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t offset_ = 0;
};

}  // namespace

EResourceNotFound::EResourceNotFound(std::string_view name)
    : Exception("Resource \"" + std::string(name) + "\" not found") {}

std::string UnknownFileFormatText(uint32_t magic) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", magic);
  return "Unknown file format ($" + std::string(digits) + ")";
}

TKaArkReader::TKaArkReader(Stream& raw) : raw_(raw) {
  fileSize_ = raw_.Size();
  raw_.Seek(0, SeekOrigin::Beginning);
  uint8_t magic[4];
  raw_.ReadBuffer(magic, 4);
  if (std::memcmp(magic, kArkMagic.data(), 4) != 0) {
    throw Exception(UnknownFileFormatText(static_cast<uint32_t>(DecodeInt32(magic))));
  }
  uint8_t method = 0;
  raw_.ReadBuffer(&method, 1);
  cipher_ = std::make_unique<TKaCipherStream>(raw_, method);
  ReadDirectory();
}

void TKaArkReader::ReadDirectory() {
  int64_t directory = ReadInt32(*cipher_);
  if (directory < 0 || directory > fileSize_) throw EReadError();
  cipher_->Seek(directory, SeekOrigin::Beginning);
  int64_t count = ReadInt32(*cipher_);
  if (count <= 0) return;
  // Every entry takes at least kMinEntrySize bytes, so a count beyond the file is a truncation;
  // the entries are then read in one pass, never more bytes than the file holds.
  int64_t left = fileSize_ - (directory + 4);
  if (count > left / kMinEntrySize) throw EReadError();
  std::vector<uint8_t> entries(static_cast<size_t>(std::min(left, count * kMaxEntrySize)));
  cipher_->ReadBuffer(entries.data(), static_cast<int64_t>(entries.size()));
  EntryCursor cursor(entries);
  for (int64_t i = 0; i < count; ++i) items_.Add(cursor.Entry());
}

TKaArkWindow TKaArkReader::Window(const TKaArkItem& item) const {
  if (item.Offset < 0 || item.Offset >= fileSize_ || item.Size <= 0) {
    return {std::clamp<int64_t>(item.Offset, 0, fileSize_), 0};
  }
  return {item.Offset, std::min<int64_t>(item.Size, fileSize_ - item.Offset)};
}

std::unique_ptr<TKaClientStream> TKaArkReader::OpenItem(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) throw EResourceNotFound(name);
  TKaArkWindow window = Window(items_.Items(index));
  Stream& base = LowerExt(name) == ".ogg" ? raw_ : static_cast<Stream&>(*cipher_);
  return std::make_unique<TKaClientStream>(base, window.Start, window.Size);
}

}  // namespace ka
