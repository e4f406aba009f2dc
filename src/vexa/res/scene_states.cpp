#include "vexa/res/scene_states.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ka/base/text_lines.h"
#include "platform/fs/file_system.h"
#include "platform/text/ansi_text.h"
#include "vexa/res/archive_part.h"
#include "vexa/res/res_manager.h"

namespace vx {
namespace {

void SaveSorted(const std::string& path, std::vector<std::string>& lines) {
  std::stable_sort(lines.begin(), lines.end(), plat::AnsiLessText());
  plat::ReplaceFileContents(path, ka::JoinTextLines(lines));
}

// Removes the lines of scenes the resources no longer hold, last line first.
int32_t CleanSceneStates(TVxResManager& resources, const std::string& path,
                         std::vector<std::string>& lines) {
  bool removed = false;
  for (size_t i = lines.size(); i-- > 0;) {
    size_t equals = lines[i].find('=');
    if (equals != std::string::npos && !resources.ResourceExists(lines[i].substr(0, equals))) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  if (!removed) return 0;
  SaveSorted(path, lines);
  return 1;
}

}  // namespace

int32_t CycleSceneState(TVxResManager& resources, std::string_view scene) {
  if (!resources.ResourceExists(kDirectoryPartProbe)) return -1;
  std::string path = resources.GetFileName(kSceneStatesFileName);
  if (path.empty()) {
    if (scene == kCleanSceneStates) return 0;
    std::string directory = plat::ExtractFileDir(resources.GetFileName(kDirectoryPartProbe));
    std::vector<std::string> lines{std::string(scene) + "=" + std::string(kYellowMark)};
    SaveSorted(plat::JoinPath(directory, kSceneStatesFileName), lines);
    return 1;
  }
  std::vector<std::string> lines = ka::SplitTextLines(plat::ReadFileContents(path));
  if (scene == kCleanSceneStates) return CleanSceneStates(resources, path, lines);

  const std::string prefix = std::string(scene) + "=";
  std::string previous;
  std::vector<std::string> kept;
  for (std::string& line : lines) {
    if (line.compare(0, prefix.size(), prefix) == 0) {
      previous = plat::AnsiUpperCase(std::string_view(line).substr(line.find('=') + 1));
    } else {
      kept.push_back(std::move(line));
    }
  }
  int32_t mark = 1;
  if (previous == kYellowMark) {
    kept.push_back(prefix + std::string(kGreenMark));
    mark = 2;
  } else if (previous == kGreenMark) {
    mark = 0;
  } else {
    kept.push_back(prefix + std::string(kYellowMark));
  }
  SaveSorted(path, kept);
  return mark;
}

int32_t CycleSceneState(std::string_view scene) { return CycleSceneState(ResManager(), scene); }

}  // namespace vx
