// The program run whole, offscreen, each run with a course folder and XDG directories of its own.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/gui/qt_application_start.h"
#include "support/program_run.h"
#include "support/course_folder.h"
#include "support/course_programs.h"
#include "support/image_builder.h"
#include "support/scratch_directory.h"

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

bool WaitForFileHolding(const std::string& path, const std::string& part, std::chrono::milliseconds timeout) {
  for (const auto deadline = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < deadline;) {
    if (ReadWholeFile(path).find(part) != std::string::npos) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

struct EndRequestCase {
  const char* name;
  int signal;
  bool boxOpen;  // the scene shows a message box after storing the value
};

class EndRequests : public ::testing::TestWithParam<EndRequestCase> {};

// A session's request to end (logout, shutdown, Ctrl+C) during a scene ends the program as the
// window manager's close does: the learner's values stay stored, the session log is ended and
// the learner's lock is released. The automatic user's files lie in the program's data directory.
TEST_P(EndRequests, DuringASceneEndTheProgramInOrder) {
  const EndRequestCase& c = GetParam();
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("vexa.cfg", "setLogging true\r\n");
  course.AddResource("main.sce", std::string("//!type JI3\r\nsetUserVar learnerScore 42\r\n") +
                                     (c.boxOpen ? "msgBox `Well done`\r\n" : ""));
  const std::string user = course.Path("xdg/data/vexa/tavrimex_kolt");
  ProgramRun kolt(course.ProgramPath(), {}, Offscreen(course));
  ASSERT_TRUE(WaitForFileHolding(user + ".vxr", "learnerScore", kStartTimeout)) << kolt.Output();
  ASSERT_TRUE(std::filesystem::exists(user + ".lck"));

  kolt.Signal(c.signal);
  EXPECT_EQ(kolt.Wait(kStartTimeout), 0);
  const std::string data = ReadWholeFile(user + ".vxr");
  EXPECT_NE(data.find("learnerScore"), std::string::npos);
  EXPECT_NE(data.find("42"), std::string::npos);
  const std::string log = ReadWholeFile(user + ".log");
  EXPECT_NE(log.find("\tmain.sce\tSceneExited\t"), std::string::npos) << log;
  EXPECT_NE(log.find("\t\tSessionEnded\t"), std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("\t\t***************\t\r\n")) << log;
  EXPECT_FALSE(std::filesystem::exists(user + ".lck"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndRequests,
                         ::testing::Values(EndRequestCase{"Terminate", SIGTERM, false},
                                           EndRequestCase{"InterruptWhileABoxIsOpen", SIGINT, true},
                                           EndRequestCase{"HangUp", SIGHUP, false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
