#pragma once

// Unpacking a downloaded course part into the program directory. A first pass reads every
// header to the end of the archive and checks each entry; only an archive whose every entry
// passes has anything written, so a truncated or hostile archive installs nothing. An entry
// passes when its path stays below the directory (plat::RarEntryRelativePath), it is a plain
// file or a directory, and it replaces none of the program's own files beside the executable:
// the executable, its ini file, and any shared library (liboggaudio.so among them).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rar/rar_archive.h"

namespace vx {

// The names of the program's own files that an archive must not replace, compared without
// regard to case: the executable's and its ini file's.
std::vector<std::string> ProgramFileNames();

// "" when the entry may be extracted into the program directory, else why not.
std::string InstallEntryFault(const plat::RarHeaderData& header,
                              std::span<const std::string> programFiles);

// Unpacks every entry below the directory: true only when the end of the archive was reached
// without error. An entry that fails while it is written (a CRC error, a full disk) ends the
// extraction with false; the entries already in place stay.
bool ExtractRarArchive(std::string_view archive, std::string_view directory);

}  // namespace vx
