#include "platform/rar/rar_archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ka/base/stream.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

namespace plat {

struct RarArchive {
  archive* reader = nullptr;
  archive_entry* entry = nullptr;  // the entry whose header was read last, until it is processed
  // RAR 4 only: the CRC-32 of each entry's data, in order, and the entry's number.
  std::optional<std::vector<uint32_t>> crcs;
  size_t entryNumber = 0;
};

namespace {

// Large reads: the stored data of a course part comes in a few big entries.
constexpr size_t kReadBlockSize = 256 * 1024;

constexpr std::string_view kRar4Marker("Rar!\x1a\x07\x00", 7);
constexpr uint8_t kRar4FileBlock = 0x74;
constexpr uint8_t kRar4SubBlock = 0x7a;
constexpr uint8_t kRar4EndBlock = 0x7b;
constexpr uint16_t kRar4LongBlock = 0x8000;
constexpr uint16_t kRar4LargeFile = 0x0100;

uint32_t Little(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

// libarchive reads RAR 4 without checking the CRC-32 that each file block holds for its data, so
// the blocks are walked here for them: each block is a 7-byte base header (CRC, type, flags,
// size), the rest of its header, and for file blocks (and for others with the long-block flag)
// its data, whose size follows the base header. Nothing when the file is no RAR 4 archive; the
// list ends at the first block that does not fit, where libarchive fails too.
std::optional<std::vector<uint32_t>> Rar4FileCrcs(const std::string& path) {
  FileStream file(path, FileStream::Mode::OpenRead);
  unsigned char head[36];
  if (file.Read(head, 7) != 7 || std::string_view(reinterpret_cast<char*>(head), 7) != kRar4Marker)
    return std::nullopt;
  std::vector<uint32_t> crcs;
  const uint64_t size = static_cast<uint64_t>(file.Size());
  for (uint64_t position = 7; position + 7 <= size;) {
    file.Seek(static_cast<int64_t>(position), ka::SeekOrigin::Beginning);
    const int64_t got = file.Read(head, sizeof head);
    const uint8_t type = head[2];
    const uint16_t flags = static_cast<uint16_t>(Little(head + 3, 2));
    const uint64_t headerSize = Little(head + 5, 2);
    if (type == kRar4EndBlock || headerSize < 7) break;
    uint64_t dataSize = 0;
    if (type == kRar4FileBlock || type == kRar4SubBlock) {
      if (got < 32 || headerSize < 32) break;
      dataSize = Little(head + 7, 4);
      if ((flags & kRar4LargeFile) && got >= 36) dataSize |= uint64_t{Little(head + 32, 4)} << 32;
      if (type == kRar4FileBlock) crcs.push_back(Little(head + 16, 4));
    } else if (flags & kRar4LongBlock) {
      if (got < 11) break;
      dataSize = Little(head + 7, 4);
    }
    const uint64_t remaining = size - position;
    if (headerSize > remaining || dataSize > remaining - headerSize) break;
    position += headerSize + dataSize;
  }
  return crcs;
}

RarEntryKind KindOf(archive_entry* entry) {
  if (archive_entry_hardlink(entry) != nullptr) return RarEntryKind::Link;
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return RarEntryKind::File;
    case AE_IFDIR: return RarEntryKind::Directory;
    case AE_IFLNK: return RarEntryKind::Link;
    default: return RarEntryKind::Special;
  }
}

std::string EntryName(archive_entry* entry) {
  if (const char* utf8 = archive_entry_pathname_utf8(entry)) return Utf8ToAnsi(utf8);
  const char* name = archive_entry_pathname(entry);
  return name ? Utf8ToAnsi(name) : std::string();
}

// Reads the entry's data to its end, handing each block to write, and checks it against the
// CRC when one is expected. Returns kRarSuccess or kRarBadData; write raises on failure.
template <typename Write>
int ReadData(archive* reader, std::optional<uint32_t> expectedCrc, Write write) {
  int64_t position = 0;
  uLong crc = crc32(0, nullptr, 0);
  for (;;) {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    const int result = archive_read_data_block(reader, &block, &size, &offset);
    if (result == ARCHIVE_EOF)
      return !expectedCrc || crc == *expectedCrc ? kRarSuccess : kRarBadData;
    if (result != ARCHIVE_OK || offset < position) return kRarBadData;
    // A gap is a run of zeros that the format leaves out.
    static const std::vector<char> zeros(kReadBlockSize);
    while (position < offset) {
      const size_t fill = static_cast<size_t>(
          std::min<int64_t>(offset - position, static_cast<int64_t>(zeros.size())));
      write(zeros.data(), fill);
      crc = crc32_z(crc, reinterpret_cast<const Bytef*>(zeros.data()), fill);
      position += static_cast<int64_t>(fill);
    }
    write(block, size);
    crc = crc32_z(crc, static_cast<const Bytef*>(block), size);
    position += static_cast<int64_t>(size);
  }
}

int ExtractFile(archive* reader, std::optional<uint32_t> expectedCrc, const std::string& target) {
  const std::string directory = ExtractFileDir(target);
  if (!directory.empty() && !CreateDirectoryPath(directory, kRarDirectoryMode)) return kRarECreate;
  std::optional<FileReplacement> file;
  try {
    file.emplace(target, kRarFileMode, ReplacedFileMode::Set);
  } catch (const EFCreateError&) {
    return kRarECreate;
  }
  try {
    const int result = ReadData(reader, expectedCrc,
                                [&](const void* data, size_t size) { file->Write(data, size); });
    if (result != kRarSuccess) return result;
    file->Commit();
  } catch (const ka::EWriteError&) {
    return kRarEWrite;
  }
  return kRarSuccess;
}

int Extract(archive* reader, archive_entry* entry, std::optional<uint32_t> expectedCrc,
            std::string_view destPath) {
  const std::string relative = RarEntryRelativePath(EntryName(entry));
  if (relative.empty()) return kRarECreate;
  const std::string target = JoinPath(destPath, relative);
  switch (KindOf(entry)) {
    case RarEntryKind::File: return ExtractFile(reader, expectedCrc, target);
    case RarEntryKind::Directory:
      return CreateDirectoryPath(target, kRarDirectoryMode) ? kRarSuccess : kRarECreate;
    default: return kRarECreate;
  }
}

}  // namespace

std::string RarEntryRelativePath(std::string_view fileName) {
  if (!IsContainedPath(fileName)) return "";
  std::string relative;
  for (const std::string& component : PathComponents(fileName)) {
    if (component == ".") continue;
    if (!relative.empty()) relative += '/';
    relative += component;
  }
  return relative;
}

RarHandle RAROpenArchive(RarOpenArchiveData& data) {
  if (data.openMode != kRarOmExtract) {
    data.openResult = kRarEOpen;
    return nullptr;
  }
  auto handle = std::make_unique<RarArchive>();
  handle->reader = archive_read_new();
  archive_read_support_format_rar(handle->reader);
  archive_read_support_format_rar5(handle->reader);
  const std::string path = ResolveExisting(data.arcName).value_or(data.arcName);
  if (archive_read_open_filename(handle->reader, NativePath(path).c_str(), kReadBlockSize) !=
      ARCHIVE_OK) {
    data.openResult = FileExists(data.arcName) ? kRarBadArchive : kRarEOpen;
    archive_read_free(handle->reader);
    return nullptr;
  }
  try {
    handle->crcs = Rar4FileCrcs(path);
  } catch (const ka::Exception&) {
    data.openResult = kRarEOpen;
    archive_read_free(handle->reader);
    return nullptr;
  }
  data.openResult = kRarSuccess;
  return handle.release();
}

int RARReadHeader(RarHandle archive, RarHeaderData& header) {
  archive->entry = nullptr;
  archive_entry* entry = nullptr;
  const int result = archive_read_next_header(archive->reader, &entry);
  if (result == ARCHIVE_EOF) return kRarEndArchive;
  if (result != ARCHIVE_OK) return kRarBadData;
  archive->entry = entry;
  ++archive->entryNumber;
  header.fileName = EntryName(entry);
  header.kind = KindOf(entry);
  header.unpackedSize = archive_entry_size(entry);
  return kRarSuccess;
}

int RARProcessFile(RarHandle archive, int operation, std::string_view destPath) {
  archive_entry* entry = std::exchange(archive->entry, nullptr);
  if (entry == nullptr) return kRarBadData;
  // A RAR 4 entry's data must match its block's CRC; one whose block was not found cannot be
  // checked and counts as damaged. RAR 5 data libarchive checks itself.
  std::optional<uint32_t> expectedCrc;
  if (archive->crcs && KindOf(entry) == RarEntryKind::File) {
    if (archive->entryNumber > archive->crcs->size()) return kRarBadData;
    expectedCrc = (*archive->crcs)[archive->entryNumber - 1];
  }
  switch (operation) {
    case kRarSkip:
      return archive_read_data_skip(archive->reader) == ARCHIVE_OK ? kRarSuccess : kRarBadData;
    case kRarExtract: return Extract(archive->reader, entry, expectedCrc, destPath);
    default: return kRarBadData;
  }
}

int RARCloseArchive(RarHandle archive) {
  archive_read_free(archive->reader);
  delete archive;
  return kRarSuccess;
}

}  // namespace plat
