// The archive name of a download's URL and the check of an archive's entries on arbitrary
// input: a kind byte, then the URL and the entry's name separated by the first line feed. The
// archive name never holds "/", "?" or "#"; an entry the check accepts lies inside the target
// directory once joined to it, and never replaces one of the program's files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rar/rar_archive.h"
#include "platform/text/ansi_text.h"
#include "vexa/dialogs/download_check.h"
#include "vexa/dialogs/extract_rar_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<plat::RarEntryKind>(data[0] % 4);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t newline = rest.find('\n');
  const std::string_view url = rest.substr(0, newline);
  const std::string_view entry = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);

  const std::string name = vx::ArchiveNameFromUrl(url);
  if (name.find_first_of("/?#") != std::string::npos || name.size() > url.size()) __builtin_trap();

  const std::vector<std::string> programFiles = {"kolt", "kolt.ini", name.empty() ? "kolt.x99" : name};
  if (!vx::InstallEntryFault({std::string(entry), kind, 0}, programFiles).empty()) return 0;
  if (kind != plat::RarEntryKind::File && kind != plat::RarEntryKind::Directory) __builtin_trap();
  const std::string relative = plat::RarEntryRelativePath(entry);
  if (relative.empty() || relative.find('\\') != std::string::npos) __builtin_trap();
  const std::filesystem::path target("/opt/kolt.img");
  const std::string joined = (target / relative).lexically_normal().string();
  if (!joined.starts_with(target.string() + "/") || joined.size() <= target.string().size() + 1) __builtin_trap();
  if (relative.find('/') == std::string::npos) {
    for (const std::string& file : programFiles) {
      if (plat::AnsiSameText(relative, file)) __builtin_trap();
    }
  }
  return 0;
}
