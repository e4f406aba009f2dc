// The program run whole, offscreen, each run with a course folder and XDG directories of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/gui/qt_application_start.h"
#include "support/program_run.h"
#include "support/course_folder.h"
#include "support/course_programs.h"
#include "support/image_builder.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 60s;

EnvironmentChanges Offscreen(const CourseFolder& course) {
  EnvironmentChanges environment = course.Environment();
  environment["QT_QPA_PLATFORM"] = "offscreen";
  environment["VEXA_PRINT_STARTUP_TIMES"] = "1";
  return environment;
}

TEST(Kolt, SecondStartEndsAtOnceWithoutAWindowWhileTheFirstRuns) {
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("bytecode.bin", vx::test::SystemObjectProgram());
  ProgramRun first(course.ProgramPath(), {}, Offscreen(course));
  ASSERT_TRUE(first.WaitForLine("paint", kStartTimeout)) << first.Output();

  ProgramRun second(course.ProgramPath(), {}, Offscreen(course));
  EXPECT_EQ(second.Wait(kStartTimeout), 0);
  EXPECT_EQ(second.Output().find("paint"), std::string::npos);
  EXPECT_EQ(first.Wait(0ms), std::nullopt) << "the first goes on";
}

// A course whose init routine creates the System object and asks it for scene 0 (message 0,
// transitionTo), which leaves the scene and ends the program.
TEST(Kolt, CourseThatAsksForSceneZeroQuitsAtOnce) {
  vx::test::ImageBuilder image;
  const vx::test::ImageBuilder::Label init = image.NewLabel();
  image.Bind(init).Enter(0).Push(1).Op(vx::Opcode::CreateObj);  // the System object's handle
  image.Push(0).Op(vx::Opcode::Swap).Push(0).Op(vx::Opcode::Swap);  // routine 0, message 0, handle
  image.Op(vx::Opcode::Method).Op(vx::Opcode::Return);
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("bytecode.bin", image.SetInitRoutine(init).SetFinalRoutine(init).FileBytes());
  ProgramRun kolt(course.ProgramPath(), {}, Offscreen(course));
  EXPECT_EQ(kolt.Wait(kStartTimeout), 0);
}

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* platform;  // nullptr: Qt's default
  const char* display;   // nullptr: none
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, IsOneLineOnStandardErrorAndExitStatusOne) {
  const NoDisplayCase& c = GetParam();
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("bytecode.bin", vx::test::SystemObjectProgram());
  EnvironmentChanges environment = course.Environment();
  environment["QT_QPA_PLATFORM"] = c.platform ? std::optional<std::string>(c.platform) : std::nullopt;
  environment["DISPLAY"] = c.display ? std::optional<std::string>(c.display) : std::nullopt;
  environment["WAYLAND_DISPLAY"] = std::nullopt;
  environment["XDG_SESSION_TYPE"] = std::nullopt;
  ProgramRun kolt(course.ProgramPath(), c.arguments, environment, ErrorOutput::Collected);
  EXPECT_EQ(kolt.Wait(kStartTimeout), plat::kNoDisplayExitCode);
  const std::string& error = kolt.ErrorText();
  EXPECT_TRUE(error.starts_with("kolt: " + std::string(plat::kNoDisplayText) + " (")) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_TRUE(error.ends_with(")\n")) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, NoDisplay,
    ::testing::Values(NoDisplayCase{"NoDisplaySet", {}, "xcb", nullptr},
                      NoDisplayCase{"VersionRequest", {"/version"}, "xcb", nullptr},
                      NoDisplayCase{"QtsDefaultPlatform", {}, nullptr, nullptr},
                      NoDisplayCase{"DisplayThatDoesNotAnswer", {}, "xcb", ":4711"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
