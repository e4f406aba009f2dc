// The program on an X display (run under xvfb-run): its window on a course directory, and the
// error boxes that end a start-up.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "e2e/x11_windows.h"
#include "ka/background.h"
#include "platform/graphics/qt_color.h"
#include "support/program_run.h"
#include "support/course_folder.h"
#include "support/course_programs.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 60s;

uint32_t ScreenRgb(plat::Color color) { return plat::ToQRgb(color) & 0xFFFFFF; }

EnvironmentChanges OnTheDisplay(const CourseFolder& course) {
  EnvironmentChanges environment = course.Environment();
  environment["QT_QPA_PLATFORM"] = "xcb";
  environment["VEXA_PRINT_STARTUP_TIMES"] = "1";
  environment["LSAN_OPTIONS"] = "suppressions=" VEXA_LSAN_SUPPRESSIONS ":print_suppressions=0";
  return environment;
}

struct SceneCase {
  const char* name;
  bool configInTheMediaDirectory;  // else in the directory part
  int width;
  int height;
};

class ConfiguredScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(ConfiguredScenes, AreShownInAWindowOfTheirSizeThatClosesCleanly) {
  X11Windows x11;
  ASSERT_TRUE(x11.Open()) << "needs an X display: run under xvfb-run";
  const SceneCase& c = GetParam();
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  const std::string config =
      "setSceneWidth " + std::to_string(c.width) + "\r\nsetSceneHeight " + std::to_string(c.height) + "\r\n";
  if (c.configInTheMediaDirectory) {
    course.AddMediaFile("vexa.cfg", config);
  } else {
    course.AddResource("vexa.cfg", config);
  }
  course.AddResource("bytecode.bin", vx::test::SystemObjectProgram());
  ProgramRun kolt(course.ProgramPath(), {}, OnTheDisplay(course));
  ASSERT_TRUE(kolt.WaitForLine("paint", kStartTimeout)) << kolt.Output();
  const std::optional<unsigned long> window = x11.WaitForWindow(kolt.Pid(), kStartTimeout);
  ASSERT_TRUE(window);

  // The scene is the background's own colour while the course has drawn nothing.
  const uint32_t background = ScreenRgb(ka::kWindowColor);
  WindowPicture picture = x11.Picture(*window);
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       picture.pixels.empty() || picture.Pixel(0, 0) != background;) {
    if (std::chrono::steady_clock::now() > deadline) break;
    picture = x11.Picture(*window);
  }
  EXPECT_EQ(picture.width, c.width);
  EXPECT_EQ(picture.height, c.height);
  ASSERT_FALSE(picture.pixels.empty());
  for (int x = 0; x < 16; ++x) EXPECT_EQ(picture.Pixel(x, 0), background) << "pixel " << x;
  EXPECT_EQ(picture.Pixel(c.width - 1, c.height - 1), background);

  x11.RequestClose(*window);
  EXPECT_EQ(kolt.Wait(kStartTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(Courses, ConfiguredScenes,
                         ::testing::Values(SceneCase{"ConfigInTheDirectoryPart", false, 320, 200},
                                           SceneCase{"ConfigInTheMediaDirectory", true, 200, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoxedStartCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* config;
  const char* bytecode;  // nullptr: a program that runs
  bool mediaMarker;
  bool oggAudioLibrary;
  int boxes;
  int exitCode;
};

class BoxedStarts : public ::testing::TestWithParam<BoxedStartCase> {};

// Each box is closed as a window manager closes it; then the program ends, before any main
// window, with the exit code of its case.
TEST_P(BoxedStarts, ShowTheirBoxesAndEnd) {
  X11Windows x11;
  ASSERT_TRUE(x11.Open()) << "needs an X display: run under xvfb-run";
  const BoxedStartCase& c = GetParam();
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("vexa.cfg", c.config);
  course.AddResource("bytecode.bin", c.bytecode ? std::string(c.bytecode) : vx::test::SystemObjectProgram());
  if (!c.mediaMarker) course.RemoveMediaMarker();
  EnvironmentChanges environment = OnTheDisplay(course);
  if (!c.oggAudioLibrary) {
    // The loader finds the library on the library path, but it does not lie beside the program.
    course.RemoveOggAudioLibrary();
    environment["LD_LIBRARY_PATH"] = std::filesystem::path(VEXA_OGGAUDIO_LIBRARY).parent_path().string();
  }
  ProgramRun kolt(course.ProgramPath(), c.arguments, environment);
  int boxes = 0;
  std::optional<int> exitCode;
  for (const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
       !(exitCode = kolt.Wait(0ms)) && std::chrono::steady_clock::now() < deadline;) {
    if (const std::optional<unsigned long> box = x11.WaitForWindow(kolt.Pid(), 100ms)) {
      ++boxes;
      x11.RequestClose(*box);
      x11.WaitUntilGone(*box, kStartTimeout);
    }
  }
  EXPECT_EQ(exitCode, c.exitCode);
  EXPECT_EQ(boxes, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, BoxedStarts,
    ::testing::Values(BoxedStartCase{"VersionArgument", {"/version"}, "", nullptr, true, true, 1, 0},
                      BoxedStartCase{"OggAudioLibraryNotBesideTheProgram", {}, "", nullptr, true, false, 1, 1},
                      BoxedStartCase{"BytecodeShorterThanItsHeader", {}, "", "VXBC", true, true, 1, 1},
                      BoxedStartCase{"SceneWidthOutOfRange", {}, "setSceneWidth 0\r\n", nullptr, true, true, 1, 1},
                      BoxedStartCase{"NoMediaMarker", {}, "", nullptr, false, true, 1, 1},
                      BoxedStartCase{"MalformedConfigLine", {}, "setProductName two words\r\n", nullptr, true, true,
                                     2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlowloadCase {
  const char* name;
  bool developerMode;
  std::vector<std::string> arguments;
  bool warningBox;
};

class SlowloadStarts : public ::testing::TestWithParam<SlowloadCase> {};

// The switch reaches the engine from the command line: in developer mode its warning box comes
// before the main window (which has the scene's size; the box has its own).
TEST_P(SlowloadStarts, ShowTheWarningBoxOnlyInDeveloperMode) {
  X11Windows x11;
  ASSERT_TRUE(x11.Open()) << "needs an X display: run under xvfb-run";
  const SlowloadCase& c = GetParam();
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("bytecode.bin", vx::test::SystemObjectProgram());
  EnvironmentChanges environment = OnTheDisplay(course);
  if (c.developerMode) {
    std::ofstream(course.Path("kolt.img/kolt.ini"), std::ios::app) << "DeveloperLockCode=open sesame\r\n";
    environment["VEXA_DEVELOPER_CODE"] = "open sesame";
  }
  ProgramRun kolt(course.ProgramPath(), c.arguments, environment);

  std::optional<unsigned long> window = x11.WaitForWindow(kolt.Pid(), kStartTimeout);
  ASSERT_TRUE(window);
  if (c.warningBox) {
    const WindowPicture box = x11.Picture(*window);
    EXPECT_FALSE(box.width == 640 && box.height == 480) << "the first window is the box";
    x11.RequestClose(*window);
    ASSERT_TRUE(x11.WaitUntilGone(*window, kStartTimeout));
    window = x11.WaitForWindow(kolt.Pid(), kStartTimeout);
    ASSERT_TRUE(window);
  }
  const WindowPicture form = x11.Picture(*window);
  EXPECT_EQ(form.width, 640);
  EXPECT_EQ(form.height, 480);
  x11.RequestClose(*window);
  EXPECT_EQ(kolt.Wait(kStartTimeout), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SlowloadStarts,
    ::testing::Values(SlowloadCase{"SlashSwitchInDeveloperMode", true, {"/slowload"}, true},
                      SlowloadCase{"DashSwitchAfterAnotherArgument", true, {"x", "-slowload"}, true},
                      SlowloadCase{"SwitchOutsideDeveloperMode", false, {"/slowload"}, false},
                      SlowloadCase{"DeveloperModeWithoutTheSwitch", true, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
