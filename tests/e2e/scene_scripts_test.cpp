// The scene fixtures under tests/e2e/scenes, one test each, named for the file: its folder is
// the suite, its name without ".sce" the test ("system_commands/text.str_split").

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/scene_fixture.h"

namespace vexa_test {
namespace {

class SceneScriptTest : public ::testing::Test {
 public:
  explicit SceneScriptTest(std::string path) : path_(std::move(path)) {}
  void TestBody() override { SceneFixture::FromFile(path_).Play(); }

 private:
  std::string path_;
};

// Before main, as gtest lists its tests there; a missing folder ends the binary at once.
const bool kRegistered = [] {
  const std::filesystem::path root = VEXA_SCENES_DIR;
  std::vector<std::filesystem::path> fixtures;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file() && entry.path().extension() == ".sce") fixtures.push_back(entry.path());
  }
  std::sort(fixtures.begin(), fixtures.end());
  for (const std::filesystem::path& fixture : fixtures) {
    const std::string suite = fixture.parent_path().lexically_relative(root).generic_string();
    const std::string path = fixture.string();
    ::testing::RegisterTest(suite.c_str(), fixture.stem().string().c_str(), nullptr, nullptr, path.c_str(), 1,
                            [path]() -> ::testing::Test* { return new SceneScriptTest(path); });
  }
  return true;
}();

}  // namespace
}  // namespace vexa_test
