// The usage lines that the built-in application registers on a scene's interpreter, class by
// class, against the files of usage_lines/: one file NN_Name.txt per script class (NN its
// index, Name its registered name, "System" for the commands without object ID), its lines in
// registration order, each ended by LF, in Windows-1252. A command added, dropped, renamed or
// given other parameter words shows here as a difference of lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/course_player.h"
#include "support/scratch_directory.h"
#include "vexa/script/script_processor.h"

namespace vexa_test {
namespace {

constexpr std::string_view kNoObjectClassName = "System";

std::vector<std::string> LfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "the last line has no LF";
  return lines;
}

TEST(RegisteredUsageLines, AreTheLinesOfEachClasssFile) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript({});
  CoursePlayer player(course);
  player.Start();
  const vx::TVxScriptProcessor* interpreter = player.SceneInterpreter();
  ASSERT_NE(interpreter, nullptr);

  const std::filesystem::path folder = VEXA_USAGE_LINES_DIR;
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, static_cast<size_t>(interpreter->ScriptClassCount())) << "a file without its class";

  for (int32_t index = 0; index < interpreter->ScriptClassCount(); ++index) {
    const vx::TVxClass& registered = *interpreter->ScriptClass(index);
    const std::string name = index == 0 ? std::string(kNoObjectClassName) : registered.Name();
    const std::string number = (index < 10 ? "0" : "") + std::to_string(index);
    const std::filesystem::path file = folder / (number + "_" + name + ".txt");
    SCOPED_TRACE(file.filename().string());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(registered.UsageLines(), LfLines(ReadWholeFile(file)));
  }
}

}  // namespace
}  // namespace vexa_test
