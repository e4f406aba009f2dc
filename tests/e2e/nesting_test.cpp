// Deep nesting on the real player: a scene-script loop that jumps back from its own lines runs
// in one run however long it goes on, and a nesting without end, whichever way it re-enters the
// program, ends in the machine's overflow error box while the player goes on.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/course_player.h"
#include "support/course_program_compiler.h"

namespace vexa_test {
namespace {

using Boxes = std::vector<std::string>;

// What the machine's bound on native nesting shows.
constexpr const char* kOverflowBox = "Error code = 0";

CourseSetup CourseWithMainScene(const std::vector<std::string>& lines) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript(lines);
  return course;
}

TEST(SceneScriptLoop, AHundredThousandPassesOfGotoIfCorrectReachTheLabel) {
  CoursePlayer player(CourseWithMainScene({"setSceneVar _correct 1", "setSceneVar n 0", ":loop", "addSceneVar n 1",
                                           "gotoIf %@sceneVar[n] = 100000 done", "gotoIfCorrect loop",
                                           "msgBox `left the loop`", ":done", "msgBox `%@sceneVar[n] passes`"}));
  player.Start();
  EXPECT_EQ(player.BoxTexts(), Boxes{"100000 passes"});
}

// Each scene starts with a button whose click shows "alive".
struct SceneNestingCase {
  const char* name;
  std::vector<std::string> lines;
  Boxes afterClick;  // every box once the button's place has been clicked
};

void PrintTo(const SceneNestingCase& c, std::ostream* out) { *out << c.name; }

class SceneNestingWithoutEnd : public ::testing::TestWithParam<SceneNestingCase> {};

TEST_P(SceneNestingWithoutEnd, EndsInTheOverflowBox) {
  std::vector<std::string> lines = {"createSpriteEx1 button 10 10 50 50 buttons :clicked"};
  lines.insert(lines.end(), GetParam().lines.begin(), GetParam().lines.end());
  lines.insert(lines.end(), {"END", ":clicked", "msgBox alive"});
  CoursePlayer player(CourseWithMainScene(lines));
  player.Start();
  EXPECT_EQ(player.BoxTexts(), Boxes{kOverflowBox});
  EXPECT_FALSE(player.QuitRequested());
  player.Click(QPoint(30, 30));
  EXPECT_EQ(player.BoxTexts(), GetParam().afterClick);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SceneNestingWithoutEnd,
    ::testing::Values(
        // The slide's end command runs inside the command and resumes the slide's own line.
        SceneNestingCase{"SlideEndCommandResumesItsOwnLine",
                         {"createSpriteEx1 s 100 100 20 20 g \"\"", ":again", "s.slide 101 101 0 1 :again"},
                         {kOverflowBox, "alive"}},
        // The transition to the scene, posted while it is built, runs in the pump at the end of
        // the transition. The innermost build fails after the scene before it has gone: nothing
        // is left to click.
        SceneNestingCase{"SceneEntersItselfWhileItIsBuilt", {"executeCmd main.sce"}, {kOverflowBox}}),
    [](const ::testing::TestParamInfo<SceneNestingCase>& info) { return std::string(info.param.name); });

// Course programs of their own; the posted call "alive" shows that the program goes on.
struct ProgramNestingCase {
  const char* name;
  const char* source;
  Boxes boxes;
};

void PrintTo(const ProgramNestingCase& c, std::ostream* out) { *out << c.name; }

class ProgramNestingWithoutEnd : public ::testing::TestWithParam<ProgramNestingCase> {};

TEST_P(ProgramNestingWithoutEnd, EndsInTheOverflowBox) {
  CoursePlayer player(CourseWithProgram(std::string(GetParam().source) + R"(
proc alive(int value) { sys.msgBox("alive"); }
proc main() {
  sys.postNotify(&nest, 0);
  sys.postNotify(&alive, 0);
}
)"));
  player.Start();
  EXPECT_EQ(player.ExitCode(), std::nullopt);
  EXPECT_EQ(player.BoxTexts(), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramNestingWithoutEnd,
    ::testing::Values(
        // Each level is a native run of the engine's callProc.
        ProgramNestingCase{"CallProcOfItself", "proc nest(int value) { sys.callProc(&nest, value); }",
                           {kOverflowBox, "alive"}},
        // Each level is a message loop that runs the call posted just before it; the first loop
        // runs "alive" too.
        ProgramNestingCase{"MessagePumpRunsItsOwnPostedCall",
                           "proc nest(int value) { sys.postNotify(&nest, 0); sys.processMessages(); }",
                           {"alive", kOverflowBox}}),
    [](const ::testing::TestParamInfo<ProgramNestingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa_test
