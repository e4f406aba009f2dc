#pragma once

// RAR archives (RAR 4 and RAR 5, read only) through the four calls of the classic unpacking
// library: open, read the next entry's header, skip or extract that entry, close. The
// results are that library's codes; a caller relies on 0 (success) and 10 (end of the archive).
//
// Extraction never leaves the destination directory and never makes anything but plain files
// and directories: an entry whose path is not a contained path (file_system.h IsContainedPath;
// "\" and "/" both separate) or names nothing, and any link or special entry, is refused with
// kRarECreate. A file is written beside its target and renamed into place (file_replacement.h),
// so a file that others have open is replaced, never rewritten under them; files get mode 0644
// and new directories 0755, so nothing extracted is executable.

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

inline constexpr int kRarSuccess = 0;
inline constexpr int kRarEndArchive = 10;
inline constexpr int kRarBadData = 12;
inline constexpr int kRarBadArchive = 13;
inline constexpr int kRarEOpen = 15;
inline constexpr int kRarECreate = 16;
inline constexpr int kRarEWrite = 19;

// The only open mode: for extraction.
inline constexpr int kRarOmExtract = 1;

// What RARProcessFile does with the entry whose header was read last.
inline constexpr int kRarSkip = 0;
inline constexpr int kRarExtract = 2;  // writes it below the destination directory

inline constexpr unsigned kRarFileMode = 0644;
inline constexpr unsigned kRarDirectoryMode = 0755;

struct RarOpenArchiveData {
  std::string arcName;  // 8-bit path
  int openMode = kRarOmExtract;
  int openResult = kRarSuccess;  // set by RAROpenArchive
};

enum class RarEntryKind { File, Directory, Link, Special };

struct RarHeaderData {
  std::string fileName;  // 8-bit, as stored
  RarEntryKind kind = RarEntryKind::File;
  int64_t unpackedSize = 0;
};

struct RarArchive;
using RarHandle = RarArchive*;

// nullptr when the file cannot be opened (kRarEOpen) or is no RAR archive (kRarBadArchive).
RarHandle RAROpenArchive(RarOpenArchiveData& data);

// Reads the next entry's header: kRarSuccess, kRarEndArchive after the last, kRarBadData for a
// damaged or unreadable header, also when the data of the entry before ends early (a truncated
// archive).
int RARReadHeader(RarHandle archive, RarHeaderData& header);

// kRarSuccess, or the reason the entry failed: kRarBadData (damaged data, a CRC error, an entry
// processed before its header was read), kRarECreate (refused, or a file or directory that
// cannot be made), kRarEWrite (writing failed, a full disk among others). A file whose data
// fails is never put in place.
int RARProcessFile(RarHandle archive, int operation, std::string_view destPath);

int RARCloseArchive(RarHandle archive);

// The entry's path below a destination directory with "/" between its components (empty and
// "." components dropped), or "" when extraction refuses that path.
std::string RarEntryRelativePath(std::string_view fileName);

}  // namespace plat
