#pragma once

// Paths, files and the command line: the special folders, temporary files, the network
// workgroup and directory walking. Paths are 8-bit text as the file-system layer takes them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/file_system.h"

namespace ka {

// The folder ids of the shell that the engine asks for.
inline constexpr int kFolderDesktopDirectory = 16;

// The path of a special folder; "" for an id with no folder here.
std::string GetSpecialFolderPath(int folderId);
std::string GetDesktopDir();
std::string GetTempDir();     // without a final separator
std::string GetWindowsDir();  // the program's data directory, home of the automatic user's files

// The path of a new empty file (owner-only, made exclusively, so a name taken meanwhile or a
// planted link is never used) named prefix, the tick count modulo 1,000, a random number from 0
// to 9,999 and the suffix; up to 1,000 names are tried, then the result is "".
std::string CreateUniqueFile(std::string_view prefix, std::string_view suffix);
// The same in the temporary directory with the prefix "~".
std::string CreateTempFile(std::string_view suffix);

inline constexpr std::string_view kSambaConfigPath = "/etc/samba/smb.conf";

// The "workgroup" of the [global] section of the Samba configuration; "" when the file, the
// section or the value is missing or cannot be read.
std::string GetNetworkWorkgroup(std::string_view sambaConfigPath = kSambaConfigPath);

// Which directory entries ForEachFile visits: files, directories, and hidden ones of those.
enum FileAttribute : unsigned {
  kFileAttrFiles = 1u << 0,
  kFileAttrDirectories = 1u << 1,
  kFileAttrHidden = 1u << 2,
};

// Called with the entry's full path (the mask's directory, "/" and the name); setting stop
// ends the walk.
using ForEachFileCallback =
    std::function<void(const std::string& fullPath, const plat::DirEntry& entry,
                       std::vector<std::string>& list, bool& stop)>;

// Calls the callback for every entry that matches the mask (a path whose last component has
// wildcards) and the attributes, in name order, "." and ".." never. False when a callback
// stopped the walk, true otherwise (also when nothing matched). Errors of a callback pass on.
bool ForEachFile(std::string_view mask, unsigned attributes, std::vector<std::string>& list,
                 const ForEachFileCallback& callback);

// The extension of the file name with its dot, lower-cased; "" when the name has none.
std::string LowerExt(std::string_view fileName);

// The command line, kept from main for GetParamStr: argument n (counted from 1), 0 being the
// program's path; "" beyond the last.
void InitParams(int argc, const char* const* argv);
int GetParamCount();
std::string GetParamStr(int n);

}  // namespace ka
