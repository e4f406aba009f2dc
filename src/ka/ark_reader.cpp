#include "ka/ark_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ka/base/memory_stream.h"
#include "ka/file_utils.h"
#include "ka/stream_utils.h"

namespace ka {
namespace {

// The smallest directory entry: an empty name, the offset and the size.
constexpr int64_t kMinEntrySize = 1 + 4 + 4;
constexpr int64_t kMaxEntrySize = 1 + 255 + 4 + 4;

TKaArkItem ReadEntry(Stream& entries) {
  uint8_t length = 0;
  entries.ReadBuffer(&length, 1);
  TKaArkItem item;
  item.Name.resize(length);
  entries.ReadBuffer(item.Name.data(), length);
  item.Offset = ReadStreamInt(entries);
  item.Size = ReadStreamInt(entries);
  return item;
}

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
    throw Exception(UnknownFileFormatText(
        static_cast<uint32_t>(magic[0]) | static_cast<uint32_t>(magic[1]) << 8 |
        static_cast<uint32_t>(magic[2]) << 16 | static_cast<uint32_t>(magic[3]) << 24));
  }
  uint8_t method = 0;
  raw_.ReadBuffer(&method, 1);
  cipher_ = std::make_unique<TKaCipherStream>(raw_, method);
  ReadDirectory();
}

void TKaArkReader::ReadDirectory() {
  int64_t directory = ReadStreamInt(*cipher_);
  if (directory < 0 || directory > fileSize_) throw EReadError();
  cipher_->Seek(directory, SeekOrigin::Beginning);
  int64_t count = ReadStreamInt(*cipher_);
  if (count <= 0) return;
  // Every entry takes at least kMinEntrySize bytes, so a count beyond the file is a truncation;
  // the entries are then read in one pass, never more bytes than the file holds.
  int64_t left = fileSize_ - (directory + 4);
  if (count > left / kMinEntrySize) throw EReadError();
  // Entries vary from 9 to 264 bytes, so this takes the upper bound or the rest of the file: for 2
  // entries, 528 bytes or fewer.
  std::string bytes(static_cast<size_t>(std::min(left, count * kMaxEntrySize)), '\0');
  cipher_->ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  MemoryStream entries(std::move(bytes));
  // A name that occurs twice, ignoring case, keeps its last entry, so Count() can be lower than
  // the stored count.
  for (int64_t i = 0; i < count; ++i) items_.Add(ReadEntry(entries));
}

TKaArkWindow TKaArkReader::Window(const TKaArkItem& item) const {
  if (item.Offset < 0 || item.Offset >= fileSize_ || item.Size <= 0) {
    return {std::clamp<int64_t>(item.Offset, 0, fileSize_), 0};
  }
  // In a 100-byte file, offset 90 with size 20 gives a window of 10 bytes. Subtracting from the
  // file size avoids adding two stored 32-bit values, which could overflow.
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
