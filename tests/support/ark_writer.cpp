#include "support/ark_writer.h"

#include "ka/base/memory_stream.h"
#include "ka/cipher_stream.h"
#include "ka/file_utils.h"
#include "ka/stream_utils.h"
#include "platform/fs/file_stream.h"

namespace vexa_test {
namespace {

// Four bytes of signature, one for the method and four for the directory offset.
constexpr int64_t kFirstItemOffset = 9;

}  // namespace

// Items of 10 and 5 bytes get the offsets 9 and 19, and the directory starts at 24.
ArkWriter& ArkWriter::Add(std::string_view name, std::string_view bytes) {
  entries_.push_back({std::string(name), static_cast<int32_t>(kFirstItemOffset + dataSize_),
                      static_cast<int32_t>(bytes.size())});
  data_.emplace_back(std::string(name), std::string(bytes));
  dataSize_ += static_cast<int64_t>(bytes.size());
  return *this;
}

ArkWriter& ArkWriter::AddEntry(std::string_view name, int32_t offset, int32_t size) {
  entries_.push_back({std::string(name), offset, size});
  return *this;
}

ArkWriter& ArkWriter::SetCount(int32_t count) {
  countSet_ = true;
  count_ = count;
  return *this;
}

std::string ArkWriter::Bytes() const {
  ka::MemoryStream out;
  out.WriteBuffer("ARK2", 4);
  // Written around the cipher, because a reader needs the method before it can decipher anything.
  out.WriteBuffer(&method_, 1);
  ka::TKaCipherStream cipher(out, method_);
  int32_t directory = static_cast<int32_t>(kFirstItemOffset + dataSize_);
  ka::WriteStreamInt(cipher, directory);
  for (const auto& [name, bytes] : data_) {
    // Both targets end in the same stream, so items keep their order. The offsets hold only if the
    // cipher puts out one byte for each byte it takes.
    ka::Stream& target = ka::LowerExt(name) == ".ogg" ? static_cast<ka::Stream&>(out) : cipher;
    target.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
  ka::WriteStreamInt(cipher, countSet_ ? count_ : static_cast<int32_t>(entries_.size()));
  for (const Entry& entry : entries_) {
    // The length takes a single byte, so names may have at most 255 bytes.
    uint8_t length = static_cast<uint8_t>(entry.name.size());
    cipher.WriteBuffer(&length, 1);
    cipher.WriteBuffer(entry.name.data(), length);
    ka::WriteStreamInt(cipher, entry.offset);
    ka::WriteStreamInt(cipher, entry.size);
  }
  return out.Bytes();
}

void ArkWriter::WriteFile(std::string_view path) const {
  std::string bytes = Bytes();
  plat::FileStream file(path, plat::FileStream::Mode::Create);
  file.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace vexa_test
