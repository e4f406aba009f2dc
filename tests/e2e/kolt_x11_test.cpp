// The program on an X display (run under xvfb-run): its window on a course directory, and the
// error boxes that end a start-up.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "e2e/x11_windows.h"
#include "ka/background.h"
#include "platform/graphics/qt_color.h"
#include "support/program_run.h"
#include "support/course_folder.h"
#include "support/course_programs.h"
#include "support/scratch_directory.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;

// Starts the program as a process of its own on an X display and judges it from outside, by its
// output, its windows and its exit code. Each test first completes a course folder, because the
// program reads it while it starts, and then finds the program's windows by process ID. The first
// suite waits for a painted window, compares its size and colours and closes it. The second closes
// one box after another until the process ends. The waits have time limits, so a program that
// hangs fails its test instead of blocking the run.
constexpr auto kStartTimeout = 60s;

// A QRgb is 0xAARRGGBB; the mask drops the alpha byte, so that the value can be compared with the
// pixels of a window picture.
uint32_t ScreenRgb(plat::Color color) { return plat::ToQRgb(color) & 0xFFFFFF; }

EnvironmentChanges OnTheDisplay(const CourseFolder& course) {
  EnvironmentChanges environment = course.Environment();
  environment["QT_QPA_PLATFORM"] = "xcb";
  environment["VEXA_PRINT_STARTUP_TIMES"] = "1";
  // Only LeakSanitizer reads this variable, so it has no effect in a build without it. The
  // neighbouring literals are joined by the compiler, which needs the macro to be a string
  // literal.
  environment["LSAN_OPTIONS"] = "suppressions=" VEXA_LSAN_SUPPRESSIONS ":print_suppressions=0";
  return environment;
}

// The window's picture once its top left pixel shows the colour (the window's first frames may
// be older), or the last picture taken after ten seconds.
WindowPicture PictureOnceTopLeftIs(X11Windows& x11, unsigned long window, uint32_t rgb) {
  WindowPicture picture = x11.Picture(window);
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       (picture.pixels.empty() || picture.Pixel(0, 0) != rgb) && std::chrono::steady_clock::now() < deadline;) {
    picture = x11.Picture(window);
  }
  return picture;
}

struct SceneCase {
  // Becomes the last part of the test's name, where gtest takes only letters, digits and
  // underscores.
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
  const WindowPicture picture = PictureOnceTopLeftIs(x11, *window, background);
  EXPECT_EQ(picture.width, c.width);
  EXPECT_EQ(picture.height, c.height);
  ASSERT_FALSE(picture.pixels.empty());
  for (int x = 0; x < 16; ++x) EXPECT_EQ(picture.Pixel(x, 0), background) << "pixel " << x;
  EXPECT_EQ(picture.Pixel(c.width - 1, c.height - 1), background);

  x11.RequestClose(*window);
  EXPECT_EQ(kolt.Wait(kStartTimeout), 0);
}

// Both sizes differ from the 640 x 480 of a course without these settings, so a config that was
// not read would show up.
INSTANTIATE_TEST_SUITE_P(Courses, ConfiguredScenes,
                         ::testing::Values(SceneCase{"ConfigInTheDirectoryPart", false, 320, 200},
                                           SceneCase{"ConfigInTheMediaDirectory", true, 200, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

// The demo programs as the build lays them out for scripts/run-demo.sh, with XDG directories of
// the test's own.
class DemoPrograms : public ::testing::Test {
 protected:
  DemoPrograms() {
    for (const char* dir : {"runtime", "data", "state", "config"}) ::chmod(xdg_.MakeDirectory(dir).c_str(), 0700);
  }
  EnvironmentChanges OnTheDisplay() const {
    return {{"XDG_RUNTIME_DIR", xdg_ / "runtime"},
            {"XDG_DATA_HOME", xdg_ / "data"},
            {"XDG_STATE_HOME", xdg_ / "state"},
            {"XDG_CONFIG_HOME", xdg_ / "config"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"QT_QPA_PLATFORM", "xcb"},
            {"LSAN_OPTIONS", "suppressions=" VEXA_LSAN_SUPPRESSIONS ":print_suppressions=0"}};
  }
  X11Windows x11_;

 private:
  ScratchDirectory xdg_;
};

// Each shows its course's first scene: the login picture, the scene list's title bar.
constexpr uint32_t kLoginPictureRgb = 0x3C5A78;
constexpr uint32_t kSceneListTitleRgb = 0x000080;

// The single-instance rule goes by the program's name, and each demo has a program of its own:
// both demos run at once, while a second start of one of them ends at once.
TEST_F(DemoPrograms, RunSideBySideButEachOnlyOnce) {
  ASSERT_TRUE(x11_.Open()) << "needs an X display: run under xvfb-run";
  ProgramRun course(VEXA_DEMO_COURSE_PROGRAM, {}, OnTheDisplay());
  const std::optional<unsigned long> courseWindow = x11_.WaitForWindow(course.Pid(), kStartTimeout);
  ASSERT_TRUE(courseWindow) << course.Output();
  // Taken before the second window can cover it.
  const WindowPicture login = PictureOnceTopLeftIs(x11_, *courseWindow, kLoginPictureRgb);
  ASSERT_FALSE(login.pixels.empty());
  EXPECT_EQ(login.Pixel(0, 0), kLoginPictureRgb);

  ProgramRun sceneList(VEXA_SCENE_LIST_PROGRAM, {}, OnTheDisplay());
  const std::optional<unsigned long> listWindow = x11_.WaitForWindow(sceneList.Pid(), kStartTimeout);
  ASSERT_TRUE(listWindow) << sceneList.Output();
  const WindowPicture list = PictureOnceTopLeftIs(x11_, *listWindow, kSceneListTitleRgb);
  ASSERT_FALSE(list.pixels.empty());
  EXPECT_EQ(list.Pixel(0, 0), kSceneListTitleRgb);

  ProgramRun again(VEXA_DEMO_COURSE_PROGRAM, {}, OnTheDisplay());
  EXPECT_EQ(again.Wait(kStartTimeout), 0);
  EXPECT_EQ(course.Wait(0ms), std::nullopt) << "the first goes on";

  x11_.RequestClose(*courseWindow);
  x11_.RequestClose(*listWindow);
  EXPECT_EQ(course.Wait(kStartTimeout), 0);
  EXPECT_EQ(sceneList.Wait(kStartTimeout), 0);
}

struct BoxedStartCase {
  const char* name;
  std::vector<std::string> arguments;
  const char* config;
  const char* bytecode;  // nullptr: a program that runs
  bool mediaMarker;
  bool oggAudioLibrary;
  // How many boxes come one after another before the program ends.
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
  // The pointer is tested, not the text, so nullptr alone chooses the program that runs.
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
  // Each pass asks for the exit code without waiting and then looks for a box for up to 100 ms.
  // Waiting until a closed box is gone keeps it from being counted twice. If the deadline passes
  // first, exitCode stays empty and the comparison below fails.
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

// The version box is information, so that start ends with 0; the other cases are failed starts and
// end with 1. The malformed line is the case that shows two boxes.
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
