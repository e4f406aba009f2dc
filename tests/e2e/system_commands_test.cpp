// The scene scripts' system commands on the built-in application in the real player, where a
// case needs more than a scene fixture can say (tests/e2e/scenes/system_commands holds the
// others): the display's update state, the saved data file, a path outside the course.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form.h"
#include "support/course_player.h"
#include "support/scratch_directory.h"
#include "vexa/res/reg.h"
#include "vexa/view/view.h"

namespace vexa_test {
namespace {

using Boxes = std::vector<std::string>;
using Lines = std::vector<std::string>;

// The course every case runs on: its own "main.sce" and a table.
CourseSetup CourseWithMainScene(const Lines& lines) {
  CourseSetup course;
  course.resources["main.sce"] = SceneScript(lines);
  course.resources["rows.txt"] = "key1\tone\r\nkey2\ttwo\r\n";
  return course;
}

// Tells whether the background is still held inside an update bracket. The tests ask after Start
// or a click has returned, when a bracket left open would still show here.
bool BackgroundUpdating(const CoursePlayer& player) { return player.Form()->View()->Background()->Updating(); }

// A run that fails inside an update bracket leaves the bracket to the engine, which closes it;
// the scene's next bracket, here from a click, is then not refused, and the display paints.
struct FailedBracketCase {
  const char* name;
  // Runs between beginUpdate and endUpdate and has to fail there; only then is the script's own
  // endUpdate skipped and the bracket left open.
  const char* failingLine;
  // Only a part of the box's text, searched for within it, unlike the complete message a
  // CommandCase gives.
  const char* errorPart;
};

class FailedUpdateBracket : public ::testing::TestWithParam<FailedBracketCase> {};

// The failure and the recovery are checked in one player, since the point is that the state left
// by the failed run does not spoil the next one.
TEST_P(FailedUpdateBracket, NeitherFreezesTheDisplayNorBlocksTheNextBracket) {
  // The button is created before the bracket, because nothing after the failing line runs and the
  // click needs a target. END keeps a run that did not fail from falling through into :again; such
  // a run would show no box and be caught by the count below.
  CoursePlayer player(CourseWithMainScene({"createSpriteEx1 button 10 10 50 50 buttons :again", "beginUpdate teFuse",
                                           GetParam().failingLine, "endUpdate", "END", ":again", "beginUpdate",
                                           "endUpdate", "msgBox again"}));
  player.Start();
  // This must be an assertion that ends the test, since the next line reads the first box and
  // would go out of bounds if there were none.
  ASSERT_EQ(player.Boxes().size(), 1u);
  EXPECT_NE(player.Boxes()[0].text.find(GetParam().errorPart), std::string::npos) << player.Boxes()[0].text;
  // Checked before the click, so that it is the failed run's bracket that is found closed and not
  // the one the click opens and closes itself.
  EXPECT_FALSE(BackgroundUpdating(player));
  // The point lies within the button created at 10 10 with 50 50, so the click runs the script
  // from :again.
  player.Click(QPoint(30, 30));
  // Had the first bracket stayed open, beginUpdate would have been refused here, and the last box
  // would be that error instead.
  EXPECT_EQ(player.BoxTexts().back(), "again");
  EXPECT_FALSE(BackgroundUpdating(player));
}

// The two cases fail in different places: one command accepts its parameter but cannot find the
// picture, the other is stopped by a value that is not an integer. The lambda does the work of
// CaseName, which takes only CommandCase parameters.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedUpdateBracket,
    ::testing::Values(FailedBracketCase{"MissingPicture", "loadBackgroundImage missing.img", "missing.img"},
                      FailedBracketCase{"ScriptError", "zeroPrefix v three", "Invalid integer: \"three\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Here nothing fails: the script ends normally with its bracket open, and the change of scene has
// to clear it.
TEST(UpdateBracket, ASceneThatLeavesItOpenIsClosedWhenTheNextSceneIsBuilt) {
  CourseSetup course = CourseWithMainScene({"beginUpdate", "executeCmd next.sce"});
  // The opening beginUpdate is the actual probe. If the bracket of the first scene were still in
  // progress, it would be refused and "next" would not be shown.
  course.resources["next.sce"] = SceneScript({"beginUpdate", "endUpdate", "msgBox next"});
  CoursePlayer player(course);
  player.Start();
  // Comparing the full list also rules out an error box from either scene.
  EXPECT_EQ(player.BoxTexts(), Boxes{"next"});
  EXPECT_FALSE(BackgroundUpdating(player));
}

// Apart from logMsg and setUserVar, the commands in this script are there to show that they run
// through without a box or an error; only the closing msgBox may be seen.
TEST(Services, LogMsgWritesTheSessionLogAndUserVariablesAreSaved) {
  CourseSetup course = CourseWithMainScene({"logMsg Checked `all right`", "setUserVar lesson 3", "stopMedia",
                                           "prefetchRes rows.txt", "debugMsg `for developers`", "spell `a b`", "msgBox done"});
  // Logging is switched on through the course's configuration, which has to be in place before the
  // player is built from the course.
  course.resources["vexa.cfg"] = "setLogging true\r\n";
  CoursePlayer player(course);
  player.Start();
  EXPECT_EQ(player.BoxTexts(), Boxes{"done"});
  // The value is read back from the file through a separate registry object, not from the running
  // player. The player still exists at this point, so the variable must have been saved during the
  // run and not on closing. The empty default makes a missing entry fail the comparison.
  EXPECT_EQ(vx::TVxReg(player.AutomaticUserFile(".vxr")).GetStr("lesson", ""), "3");
  const std::vector<std::string> log = CoursePlayer::FileLines(player.AutomaticUserFile(".log"));
  // Stops the test on an empty log, because taking the last line of an empty list is undefined.
  ASSERT_FALSE(log.empty());
  // Only the end of the line is compared, which leaves whatever precedes the parameters open. The
  // parameters are separated by tabs, and the backquotes keep "all right" together as one. The
  // entry must also be the last in the log, so the commands after logMsg may not add lines.
  EXPECT_TRUE(log.back().ends_with("\tChecked\tall right")) << log.back();
}

TEST(Queries, GetFileExistsLooksAtThePath) {
  // Declared before the player so that it is destroyed after it, and the directory outlasts the
  // whole run.
  ScratchDirectory files;
  const std::string present = files.Write("present.txt", "x");
  // The paths are put in backquotes so that one containing spaces still counts as a single
  // parameter. The slash binds more tightly than the plus, so the path of the absent file is
  // complete before it is joined to the script text.
  CoursePlayer player(CourseWithMainScene({"getFileExists `" + present + "` a", "getFileExists `" + files / "absent.txt" +
                                           "` b", "msgBox `%@sceneVar[a]%@sceneVar[b]`"}));
  player.Start();
  // The two flags stand side by side: 1 for the file just written, 0 for the one that was never
  // created.
  EXPECT_EQ(player.BoxTexts(), Boxes{"10"});
}

}  // namespace
}  // namespace vexa_test
