#include "vexa/res/archive_discovery.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ka/file_utils.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "vexa/res/dir_vxa.h"
#include "vexa/res/file_vxa.h"

namespace vx {
namespace {

enum class PartKind { Directories, Files };

constexpr std::string_view kBaseExt = ".vxa";
constexpr std::string_view kImageFolderExt = ".img";

// The choice box's results for its two buttons (10 + the button's number).
constexpr int kDirectoriesButton = 11;
constexpr int kFilesButton = 12;

bool IsPartExt(std::string_view ext) {
  if (ext == kBaseExt) return true;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return ext.size() == 4 && ext[1] == 'x' && digit(ext[2]) && digit(ext[3]) && ext != ".x00";
}

// The text before the first ".img" followed by a separator, found without regard to case;
// empty when the program does not lie in such a folder.
std::string DirectoryBase(std::string_view programPath) {
  std::string lower = plat::AnsiLowerCase(programPath);
  for (size_t at = lower.find(kImageFolderExt); at != std::string::npos;
       at = lower.find(kImageFolderExt, at + 1)) {
    size_t after = at + kImageFolderExt.size();
    if (after < lower.size() && (lower[after] == '/' || lower[after] == '\\')) {
      return std::string(programPath.substr(0, at));
    }
  }
  return {};
}

// The parts of one kind for a base path, sorted without regard to case.
std::vector<std::string> Candidates(const std::string& base, PartKind kind) {
  std::string directory = plat::ExtractFileDir(base);
  std::string stem = plat::ExtractFileName(base);
  std::vector<std::string> paths;
  for (const std::string& mask : {stem + std::string(kBaseExt), stem + ".x??"}) {
    for (const plat::DirEntry& entry : plat::ListDirectory(directory, mask)) {
      if (IsPartExt(ka::LowerExt(entry.name)) &&
          entry.isDirectory == (kind == PartKind::Directories)) {
        paths.push_back(plat::JoinPath(directory, entry.name));
      }
    }
  }
  std::sort(paths.begin(), paths.end(), plat::AnsiLessText());
  return paths;
}

// A list counts when it holds its base part, which sorts before every patch part.
bool Counts(const std::vector<std::string>& candidates) {
  return !candidates.empty() && ka::LowerExt(candidates.front()) == kBaseExt;
}

}  // namespace

std::unique_ptr<TVxMultiVxa> CreateArchiveSet(std::string_view programPath,
                                              plat::Dialogs& dialogs) {
  std::string directoryBase = DirectoryBase(programPath);
  std::vector<std::string> directories = directoryBase.empty()
                                             ? std::vector<std::string>()
                                             : Candidates(directoryBase, PartKind::Directories);
  std::vector<std::string> files =
      Candidates(plat::ChangeFileExt(programPath, ""), PartKind::Files);

  std::optional<PartKind> kind;
  if (Counts(directories) && Counts(files)) {
    int answer = dialogs.ShowChoiceBox(kArchiveKindQuestion, kArchiveKindCaption,
                                       plat::BoxPosition::ScreenCenter, kArchiveKindButtons);
    if (answer == kDirectoriesButton) kind = PartKind::Directories;
    if (answer == kFilesButton) kind = PartKind::Files;
  } else if (Counts(directories)) {
    kind = PartKind::Directories;
  } else if (Counts(files)) {
    kind = PartKind::Files;
  }

  auto set = std::make_unique<TVxMultiVxa>();
  if (kind == PartKind::Directories) {
    for (const std::string& path : directories) set->AddPart(std::make_unique<TVxDirVxa>(path));
  } else if (kind == PartKind::Files) {
    for (const std::string& path : files) set->AddPart(std::make_unique<TVxFileVxa>(path));
  }
  return set;
}

std::unique_ptr<TVxMultiVxa> CreateArchiveSet() {
  return CreateArchiveSet(plat::ExecutablePath(), plat::CurrentDialogs());
}

}  // namespace vx
