// The program on an X display (run under xvfb-run): its window on a course directory, and the
// error boxes that end a start-up.

#include <gtest/gtest.h>

#include <chrono>

#include "e2e/x11_windows.h"
#include "ka/background.h"
#include "support/program_run.h"
#include "support/course_folder.h"
#include "support/course_programs.h"

namespace vexa_test {
namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 60s;

uint32_t ScreenRgb(plat::Color color) {
  return (color & 0xFF) << 16 | (color >> 8 & 0xFF) << 8 | (color >> 16 & 0xFF);
}

EnvironmentChanges OnTheDisplay(const CourseFolder& course) {
  EnvironmentChanges environment = course.Environment();
  environment["QT_QPA_PLATFORM"] = "xcb";
  environment["VEXA_PRINT_STARTUP_TIMES"] = "1";
  return environment;
}

TEST(KoltOnX11, ShowsTheConfiguredSceneAndClosesCleanly) {
  X11Windows x11;
  ASSERT_TRUE(x11.Open()) << "needs an X display: run under xvfb-run";
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("vexa.cfg", "setSceneWidth 320\r\nsetSceneHeight 200\r\n");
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
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 200);
  ASSERT_FALSE(picture.pixels.empty());
  for (int x = 0; x < 16; ++x) EXPECT_EQ(picture.Pixel(x, 0), background) << "pixel " << x;
  EXPECT_EQ(picture.Pixel(319, 199), background);

  x11.RequestClose(*window);
  EXPECT_EQ(kolt.Wait(kStartTimeout), 0);
}

struct FailingStartCase {
  const char* name;
  const char* config;
  const char* bytecode;  // nullptr: a program that runs
  bool mediaMarker;
  int boxes;
};

class FailingStarts : public ::testing::TestWithParam<FailingStartCase> {};

// Each box is closed as a window manager closes it; then the program ends with the start-up
// error's exit code.
TEST_P(FailingStarts, ShowTheirBoxesAndEndWithExitCodeOne) {
  X11Windows x11;
  ASSERT_TRUE(x11.Open()) << "needs an X display: run under xvfb-run";
  CourseFolder course(VEXA_KOLT_PATH, VEXA_OGGAUDIO_LIBRARY);
  course.AddResource("vexa.cfg", GetParam().config);
  course.AddResource("bytecode.bin", GetParam().bytecode ? std::string(GetParam().bytecode)
                                                         : vx::test::SystemObjectProgram());
  if (!GetParam().mediaMarker) course.RemoveMediaMarker();
  ProgramRun kolt(course.ProgramPath(), {}, OnTheDisplay(course));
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
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(boxes, GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, FailingStarts,
    ::testing::Values(FailingStartCase{"BytecodeShorterThanItsHeader", "", "VXBC", true, 1},
                      FailingStartCase{"SceneWidthOutOfRange", "setSceneWidth 0\r\n", nullptr, true, 1},
                      FailingStartCase{"NoMediaMarker", "", nullptr, false, 1},
                      FailingStartCase{"MalformedConfigLine", "setProductName two words\r\n", nullptr, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
