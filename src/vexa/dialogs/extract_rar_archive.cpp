#include "vexa/dialogs/extract_rar_archive.h"

#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "vexa/core/debug_log.h"
#include "vexa/res/ini_settings.h"

namespace vx {
namespace {

// "name.so" and versioned "name.so.1.2".
bool IsSharedLibraryName(std::string_view name) {
  const std::string lower = plat::AnsiLowerCase(name);
  const size_t so = lower.rfind(".so");
  if (so == std::string::npos || so == 0) return false;
  const std::string_view version = std::string_view(lower).substr(so + 3);
  return version.empty() || (version.front() == '.' &&
                             version.find_first_not_of("0123456789.") == std::string_view::npos);
}

// Runs the operation on every entry; true when the end of the archive was reached without a
// failure. check vets each header before its entry is processed.
template <typename Check>
bool ForEachEntry(std::string_view archive, int operation, std::string_view directory,
                  Check check) {
  plat::RarOpenArchiveData open{std::string(archive), plat::kRarOmExtract};
  plat::RarHandle handle = plat::RAROpenArchive(open);
  if (!handle) {
    TryWriteDebugLog("The archive \"" + std::string(archive) + "\" cannot be opened (" +
                     std::to_string(open.openResult) + ")");
    return false;
  }
  bool reachedEnd = false;
  for (;;) {
    plat::RarHeaderData header;
    const int read = plat::RARReadHeader(handle, header);
    if (read == plat::kRarEndArchive) {
      reachedEnd = true;
      break;
    }
    if (read != plat::kRarSuccess) {
      TryWriteDebugLog("The archive \"" + std::string(archive) + "\" has a damaged header (" +
                       std::to_string(read) + ")");
      break;
    }
    if (!check(header)) break;
    if (const int processed = plat::RARProcessFile(handle, operation, directory);
        processed != plat::kRarSuccess) {
      TryWriteDebugLog("The entry \"" + header.fileName + "\" of \"" + std::string(archive) +
                       "\" failed (" + std::to_string(processed) + ")");
      break;
    }
  }
  plat::RARCloseArchive(handle);
  return reachedEnd;
}

}  // namespace

std::vector<std::string> ProgramFileNames() {
  return {plat::ExtractFileName(plat::ExecutablePath()),
          plat::ExtractFileName(IniSettings().IniPath())};
}

std::string InstallEntryFault(const plat::RarHeaderData& header,
                              std::span<const std::string> programFiles) {
  const std::string relative = plat::RarEntryRelativePath(header.fileName);
  if (relative.empty()) return "its path leaves the directory or names nothing";
  if (header.kind == plat::RarEntryKind::Link) return "it is a link";
  if (header.kind == plat::RarEntryKind::Special) return "it is neither a file nor a directory";
  if (relative.find('/') != std::string::npos) return "";
  for (const std::string& name : programFiles) {
    if (plat::AnsiSameText(relative, name)) return "it would replace the program's own " + name;
  }
  if (IsSharedLibraryName(relative)) return "it would replace a shared library beside the program";
  return "";
}

bool ExtractRarArchive(std::string_view archive, std::string_view directory) {
  const std::vector<std::string> programFiles = ProgramFileNames();
  const bool passed =
      ForEachEntry(archive, plat::kRarSkip, directory, [&](const plat::RarHeaderData& header) {
        const std::string fault = InstallEntryFault(header, programFiles);
        if (!fault.empty())
          TryWriteDebugLog("The entry \"" + header.fileName + "\" is refused: " + fault);
        return fault.empty();
      });
  return passed && ForEachEntry(archive, plat::kRarExtract, directory,
                                [](const plat::RarHeaderData&) { return true; });
}

}  // namespace vx
