#pragma once

// The file-system layer. Every path the engine hands in is 8-bit (Windows-1252) text in which
// "\" and "/" both separate components, as course, script and ini paths use "\". Paths the layer
// hands back use "/". Existing entries are found without regard to case in one place
// (ResolveExisting): the exact name first, then a component-by-component case-insensitive match,
// so a course written for a case-insensitive file system runs unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The path with "\" turned into "/", converted to UTF-8 for the system calls.
std::string NativePath(std::string_view path);

// Joins a directory and a relative name with one "/"; the one place paths are joined.
std::string JoinPath(std::string_view directory, std::string_view name);

// The directory part of a path (without the final separator) and the last component.
std::string ExtractFileDir(std::string_view path);
std::string ExtractFileName(std::string_view path);

// The 8-bit path of an existing file or directory, each component matched exactly first and then
// without regard to case; nothing when no such entry exists.
std::optional<std::string> ResolveExisting(std::string_view path);

// The path under which to create or replace an entry: the directory resolved as above and the
// last component replaced by an existing case variant when there is one, else kept as given.
std::string ResolveForCreate(std::string_view path);

bool FileExists(std::string_view path);       // a regular file, found without regard to case
bool DirectoryExists(std::string_view path);  // a directory, found without regard to case

int64_t FileSize(std::string_view path);      // -1 when it does not exist

// Creates a new empty file only when no entry of that name exists, without following links,
// readable and writable by the owner only. False when it exists or cannot be created.
bool CreateNewFile(std::string_view path);

bool RemoveFile(std::string_view path);
bool CreateDirectory(std::string_view path);

struct DirEntry {
  std::string name;  // 8-bit
  bool isDirectory = false;
  bool isHidden = false;  // a name starting with "."
  int64_t size = 0;
};

// The entries of a directory whose names match the mask ("*" and "?", compared without regard
// to case), "." and ".." excluded, sorted by name without regard to case. An absent directory
// gives no entries.
std::vector<DirEntry> ListDirectory(std::string_view directory, std::string_view mask = "*");

// Writes the whole content beside the file, flushes it to disk and renames it over the old
// one, so a crash or a failed write leaves the previous file whole. Raises ka::EWriteError
// (or EFCreateError) on failure, after removing the partial file.
void ReplaceFileContents(std::string_view path, std::string_view bytes);

// Well-known directories (8-bit paths without a final separator).
std::string TempDirectory();        // $TMPDIR or /tmp
std::string DesktopDirectory();     // the XDG desktop directory
std::string ProgramDataDirectory(); // the XDG data directory of the program; stands in for the
                                    // Windows directory (automatic user, application files)
std::string ProgramStateDirectory();// the XDG state directory of the program (debug log)
std::string ExecutablePath();
std::string ExecutableDirectory();
std::string CurrentDirectory();
bool SetCurrentDirectory(std::string_view path);

}  // namespace plat
