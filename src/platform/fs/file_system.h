#pragma once

// The file-system layer. Every path the engine hands in is 8-bit (Windows-1252) text in which
// "\" and "/" both separate components, as course, script and ini paths use "\". Paths the layer
// hands back use "/". Existing entries are found without regard to case in one place
// (ResolveExisting): the exact name first, then a component-by-component case-insensitive match,
// so a course written for a case-insensitive file system runs unchanged.
//
// Names on disk that have no Windows-1252 form (or are not valid UTF-8) cannot be written in
// 8-bit text: the layer neither lists nor resolves to them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The path with "\" turned into "/", converted to UTF-8 for the system calls.
std::string NativePath(std::string_view path);

// Joins a directory and a relative name with one "/"; the one place paths are joined. An empty
// directory gives the name alone, an empty name the directory alone; "\" becomes "/".
std::string JoinPath(std::string_view directory, std::string_view name);

// The directory part of a path (without the final separator; "/" for an entry of the root, ""
// for a bare name) and the last component. "\" becomes "/" in the directory part.
std::string ExtractFileDir(std::string_view path);
std::string ExtractFileName(std::string_view path);

// The path with the extension of its last component (from its last "." on, a leading "." not
// counting) replaced by the given one, or the extension appended when there is none.
std::string ChangeFileExt(std::string_view path, std::string_view extension);

// The 8-bit path of an existing file or directory, each component matched exactly first and then
// without regard to case; nothing when no such entry exists. Among several case variants of one
// component (none of them exact) the first in byte order wins.
std::optional<std::string> ResolveExisting(std::string_view path);

// The path under which to create or replace an entry: the directory resolved as above and the
// last component replaced by an existing case variant when there is one, else kept as given.
std::string ResolveForCreate(std::string_view path);

bool FileExists(std::string_view path);       // a regular file, found without regard to case
bool DirectoryExists(std::string_view path);  // a directory, found without regard to case

int64_t FileSize(std::string_view path);  // of a regular file; -1 when there is none
// The last modification of a regular file in seconds since 1970-01-01 UTC; -1 when there is none.
int64_t FileModificationTime(std::string_view path);

// Creates a new empty file only when no entry of that name (in any case variant) exists, without
// following links, readable and writable by the owner only. False when it exists or cannot be
// created.
bool CreateNewFile(std::string_view path);

bool RemoveFile(std::string_view path);  // false when there is no such file or it stays

// Creates one directory (mode 0777 less the umask); false when it exists or cannot be made.
bool CreateDirectory(std::string_view path);

// Creates the directory and every missing directory above it, each new one with exactly the
// mode; true when the path is a directory afterwards.
bool CreateDirectoryPath(std::string_view path, unsigned mode);

// The components of a path, "\\" and "/" both separating, empty ones left out.
std::vector<std::string> PathComponents(std::string_view path);

// Whether a relative path stays inside the directory it is taken in: not absolute (no leading
// "\" or "/", no drive such as "C:") and without a ".." component.
bool IsContainedPath(std::string_view path);

struct DirEntry {
  std::string name;          // 8-bit
  bool isDirectory = false;  // links count as what they point to
  bool isHidden = false;     // a name starting with "."
  int64_t size = 0;          // of a regular file, else 0
};

// Whether a name matches a mask of "*" (any run, also empty) and "?" (one character), compared
// without regard to case. As on the original file system, a mask ending in ".*" also matches a
// name without that extension ("*.*" matches every name, "readme.*" matches "readme").
bool MatchesMask(std::string_view name, std::string_view mask);

// The entries of a directory whose names match the mask, "." and ".." excluded, sorted by name
// without regard to case. An absent directory gives no entries.
std::vector<DirEntry> ListDirectory(std::string_view directory, std::string_view mask = "*");

// The whole content of a file. Raises EFOpenError or ka::EReadError (file_stream.h).
std::string ReadFileContents(std::string_view path);

// ReplaceFileContents writes into the path with this suffix appended before renaming.
inline constexpr std::string_view kReplaceTempSuffix = ".~new";

// Who may read a file that ReplaceFileContents creates.
enum class NewFileAccess {
  Everyone,   // mode 0644 less the umask
  OwnerOnly,  // mode 0600: files that hold the learner's own voice or data
};

// Writes the whole content beside the file (path + kReplaceTempSuffix, made exclusively), flushes
// it to disk and renames it over the old one, so a crash or a failed write leaves the previous
// file whole. A new file gets the mode of the access given, a replaced one keeps its mode (the
// file beside is made with it, so the content is never readable by more users than the old
// file's). Raises EFCreateError when the file beside cannot be made and ka::EWriteError when
// writing, flushing or renaming fails, in both cases after removing the partial file. A leftover
// file beside from an earlier crash is replaced; any other entry of that name makes the
// replacement fail.
void ReplaceFileContents(std::string_view path, std::string_view bytes,
                         NewFileAccess access = NewFileAccess::Everyone);

// Well-known directories (8-bit paths without a final separator). The XDG variables are used
// when they hold absolute paths, else their standard defaults under $HOME. The program's own
// directories (named "vexa") are created with mode 0700 when missing.
std::string TempDirectory();           // $TMPDIR or /tmp
std::string DesktopDirectory();        // $XDG_DESKTOP_DIR, user-dirs.dirs, else $HOME/Desktop
std::string ProgramDataDirectory();    // $XDG_DATA_HOME/vexa; stands in for the Windows directory
                                       // (automatic user, application files)
std::string ProgramStateDirectory();   // $XDG_STATE_HOME/vexa (debug log)
std::string ProgramConfigDirectory();  // $XDG_CONFIG_HOME/vexa (settings, registry file)
// The user's private directory for objects that live as long as a process, such as the
// single-instance lock: $XDG_RUNTIME_DIR when it names an existing directory, else the program's
// state directory (never a shared place such as /tmp).
std::string RuntimeDirectory();
std::string ExecutablePath();
std::string ExecutableDirectory();
std::string CurrentDirectory();
// Whether the path starts at the root ("\" or "/").
bool IsAbsolutePath(std::string_view path);
// The path itself when it is absolute, else the path taken in the current directory.
std::string AbsolutePath(std::string_view path);
bool SetCurrentDirectory(std::string_view path);

// Whether the path, or its nearest existing parent directory, lies on an optical disc (an
// ISO 9660 or UDF file system): the drive-type test of a directory on a CD-ROM.
bool IsOnOpticalDisc(std::string_view path);

}  // namespace plat
