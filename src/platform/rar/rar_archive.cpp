#include "platform/rar/rar_archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ka/base/stream.h"
#include "ka/text_utils.h"
#include "platform/fs/file_replacement.h"
#include "platform/fs/file_stream.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"

namespace plat {

struct RarArchive {
  archive* reader = nullptr;
  archive_entry* entry = nullptr;  // the entry whose header was read last, until it is processed
};

namespace {

// Large reads: the stored data of a course part comes in a few big entries.
constexpr size_t kReadBlockSize = 256 * 1024;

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

// Reads the entry's data to its end, handing each block to write (nullptr: the data is only
// read, which checks it). Returns kRarSuccess or kRarBadData; write raises on failure.
template <typename Write>
int ReadData(archive* reader, Write write) {
  int64_t position = 0;
  for (;;) {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    const int result = archive_read_data_block(reader, &block, &size, &offset);
    if (result == ARCHIVE_EOF) return kRarSuccess;
    if (result != ARCHIVE_OK || offset < position) return kRarBadData;
    // A gap is a run of zeros that the format leaves out.
    static const std::vector<char> zeros(kReadBlockSize);
    while (position < offset) {
      const size_t fill = static_cast<size_t>(std::min<int64_t>(offset - position, static_cast<int64_t>(zeros.size())));
      write(zeros.data(), fill);
      position += static_cast<int64_t>(fill);
    }
    write(block, size);
    position += static_cast<int64_t>(size);
  }
}

int ExtractFile(archive* reader, const std::string& target) {
  const std::string directory = ExtractFileDir(target);
  if (!directory.empty() && !CreateDirectoryPath(directory, kRarDirectoryMode)) return kRarECreate;
  std::optional<FileReplacement> file;
  try {
    file.emplace(target, kRarFileMode, ReplacedFileMode::Set);
  } catch (const EFCreateError&) {
    return kRarECreate;
  }
  try {
    const int result = ReadData(reader, [&](const void* data, size_t size) { file->Write(data, size); });
    if (result != kRarSuccess) return result;
    file->Commit();
  } catch (const ka::EWriteError&) {
    return kRarEWrite;
  }
  return kRarSuccess;
}

int Extract(archive* reader, archive_entry* entry, std::string_view destPath) {
  const std::string relative = RarEntryRelativePath(EntryName(entry));
  if (relative.empty()) return kRarECreate;
  const std::string target = JoinPath(destPath, relative);
  switch (KindOf(entry)) {
    case RarEntryKind::File: return ExtractFile(reader, target);
    case RarEntryKind::Directory:
      return CreateDirectoryPath(target, kRarDirectoryMode) ? kRarSuccess : kRarECreate;
    default: return kRarECreate;
  }
}

}  // namespace

std::string RarEntryRelativePath(std::string_view fileName) {
  if (!IsContainedPath(fileName)) return "";
  std::string relative;
  for (const std::string& component : ka::SplitByChar(std::string(fileName), '/')) {
    for (const std::string& part : ka::SplitByChar(component, '\\')) {
      if (part.empty() || part == ".") continue;
      if (!relative.empty()) relative += '/';
      relative += part;
    }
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
  const std::string path = NativePath(ResolveExisting(data.arcName).value_or(data.arcName));
  if (archive_read_open_filename(handle->reader, path.c_str(), kReadBlockSize) != ARCHIVE_OK) {
    data.openResult = FileExists(data.arcName) ? kRarBadArchive : kRarEOpen;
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
  header.fileName = EntryName(entry);
  header.kind = KindOf(entry);
  header.unpackedSize = archive_entry_size(entry);
  return kRarSuccess;
}

int RARProcessFile(RarHandle archive, int operation, std::string_view destPath) {
  archive_entry* entry = std::exchange(archive->entry, nullptr);
  if (entry == nullptr) return kRarBadData;
  switch (operation) {
    case kRarSkip: return archive_read_data_skip(archive->reader) == ARCHIVE_OK ? kRarSuccess : kRarBadData;
    case kRarTest: return ReadData(archive->reader, [](const void*, size_t) {});
    case kRarExtract: return Extract(archive->reader, entry, destPath);
    default: return kRarBadData;
  }
}

int RARCloseArchive(RarHandle archive) {
  archive_read_free(archive->reader);
  delete archive;
  return kRarSuccess;
}

}  // namespace plat
