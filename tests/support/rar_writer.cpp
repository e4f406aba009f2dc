#include "support/rar_writer.h"

#include <fstream>
#include <stdexcept>

#include "ka/crc32.h"

namespace vexa_test {
namespace {

constexpr std::string_view kMarkerBlock("Rar!\x1a\x07\x00", 7);
constexpr uint8_t kArchiveHeaderType = 0x73;
constexpr uint8_t kFileHeaderType = 0x74;
constexpr uint8_t kEndHeaderType = 0x7b;
constexpr uint16_t kLongBlock = 0x8000;       // a data size follows the header
constexpr uint16_t kDirectoryWindow = 0x00e0;  // the dictionary bits that mark a directory
constexpr uint16_t kEndWithoutNext = 0x4000;
constexpr uint8_t kHostWindows = 2;
constexpr uint8_t kHostUnix = 3;
constexpr uint8_t kStored = 0x30;
constexpr uint8_t kUnpackVersion = 29;
constexpr uint32_t kWindowsDirectoryAttribute = 0x10;
constexpr uint32_t kWindowsArchiveAttribute = 0x20;
constexpr uint32_t kDosTime = (24u << 25) | (6u << 21) | (1u << 16) | (12u << 11);  // 2004-06-01 12:00

void Put16(std::string& out, uint32_t value) {
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

// A block header: its CRC, then the rest as given (type, flags, size and the type's fields).
std::string WithHeaderCrc(const std::string& rest) {
  std::string block;
  Put16(block, ka::Crc32(0, rest.data(), rest.size()) & 0xffff);
  return block + rest;
}

std::string SmallBlock(uint8_t type, uint16_t flags, std::string_view fields) {
  std::string rest(1, static_cast<char>(type));
  Put16(rest, flags);
  Put16(rest, static_cast<uint32_t>(7 + fields.size()));
  rest += fields;
  return WithHeaderCrc(rest);
}

}  // namespace

RarWriter& RarWriter::AddBlock(std::string_view name, uint8_t hostOs, uint32_t attributes, uint16_t flags,
                               std::string_view bytes) {
  std::string rest(1, static_cast<char>(kFileHeaderType));
  Put16(rest, kLongBlock | flags);
  Put16(rest, static_cast<uint32_t>(32 + name.size()));
  Put32(rest, static_cast<uint32_t>(bytes.size()));  // packed size
  Put32(rest, static_cast<uint32_t>(bytes.size()));  // unpacked size
  rest += static_cast<char>(hostOs);
  Put32(rest, ka::Crc32(0, bytes.data(), bytes.size()));
  Put32(rest, kDosTime);
  rest += static_cast<char>(kUnpackVersion);
  rest += static_cast<char>(kStored);
  Put16(rest, static_cast<uint32_t>(name.size()));
  Put32(rest, attributes);
  rest += name;
  blocks_ += WithHeaderCrc(rest);
  blocks_ += bytes;
  return *this;
}

RarWriter& RarWriter::AddFile(std::string_view name, std::string_view bytes) {
  return AddBlock(name, kHostWindows, kWindowsArchiveAttribute, 0, bytes);
}

RarWriter& RarWriter::AddDirectory(std::string_view name) {
  return AddBlock(name, kHostWindows, kWindowsDirectoryAttribute, kDirectoryWindow, "");
}

RarWriter& RarWriter::AddSymlink(std::string_view name, std::string_view target) {
  return AddUnixEntry(name, 0120777, target);
}

RarWriter& RarWriter::AddUnixEntry(std::string_view name, uint32_t mode, std::string_view bytes) {
  return AddBlock(name, kHostUnix, mode, 0, bytes);
}

std::string RarWriter::Bytes() const {
  return std::string(kMarkerBlock) + SmallBlock(kArchiveHeaderType, 0, std::string(6, '\0')) + blocks_ +
         SmallBlock(kEndHeaderType, kEndWithoutNext, "");
}

void RarWriter::WriteFile(std::string_view path) const {
  std::ofstream out{std::string(path), std::ios::binary};
  out << Bytes();
  if (!out.flush()) throw std::runtime_error("cannot write " + std::string(path));
}

}  // namespace vexa_test
