#pragma once

// Nothing downloaded is installed unchecked. The ini file beside the program may list, in its
// section "InstallSha256", an archive's name (the last segment of the path of the URL it finally
// came from, without query) with the SHA-256 digest it must have, as 64 hexadecimal digits:
//   [InstallSha256]
//   kolt.x02=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
// When the section lists names, a download passes only when its name is listed and the file has
// that digest, whichever way it came (so a redirect cannot skip the check). Without the section,
// only a download whose every URL, redirects included, was HTTPS passes.

#include <string>
#include <string_view>

#include "platform/ini/ini_file.h"
#include "vexa/dialogs/download_with_progress.h"

namespace vx {

inline constexpr std::string_view kInstallSha256Section = "InstallSha256";

// The last segment of the URL's path, without query and fragment; "" when the path ends in "/"
// or there is none.
std::string ArchiveNameFromUrl(std::string_view url);

// "" when the file that the download left may be installed, else the reason it may not (for
// the debug log).
std::string DownloadedArchiveFault(const TVxDownloadStatus& download, std::string_view archivePath,
                                   const plat::IniFile& programIni);

}  // namespace vx
